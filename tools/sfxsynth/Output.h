#pragma once
// Writing rendered clips: the sound named NAME goes to OUTDIR/NAME.wav, in the folders NAME names.

#include "tools/sfxsynth/Parser.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace sfxsynth {

// The clip file of the sound NAME (a name IsSoundPath accepts) under OUTDIR.
inline std::filesystem::path ClipPath(const std::filesystem::path& outDir, const std::string& name) {
    return outDir / std::filesystem::path(name + ".wav").make_preferred();
}

// Writes BYTES to ClipPath(outDir, name), creating the folders it needs inside OUTDIR. The bytes go
// to a ".part" file beside the clip that is then renamed over it, so a reader never sees half a
// clip. Returns "" when done, else what went wrong, naming the path.
inline std::string WriteClip(const std::filesystem::path& outDir, const std::string& name,
                             const std::vector<std::uint8_t>& bytes) {
    if (!IsSoundPath(name))
        return "\"" + name + "\" is not a sound name";
    const std::filesystem::path path = ClipPath(outDir, name);
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error)
        return "cannot create " + path.parent_path().string() + ": " + error.message();
    std::filesystem::path temporary = path;
    temporary += ".part";
    bool written = false;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        written = static_cast<bool>(out.flush());
    }
    if (written)
        std::filesystem::rename(temporary, path, error);
    if (!written || error) {
        std::filesystem::remove(temporary, error);
        return "cannot write " + path.string();
    }
    return "";
}

} // namespace sfxsynth
