#pragma once
// What the last run wrote, so that a run renders only the sounds whose description (or the
// synthesiser itself) changed. The record is OUTDIR/sounds.manifest, one "KEY NAME" line per clip;
// a sound's key is a hash of the synthesiser's own program, the instruments and the sound's entry.

#include "tools/sfxsynth/Output.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace sfxsynth {

inline constexpr const char* kManifestName = "sounds.manifest";

// FNV-1a, continued from `hash`.
inline std::uint64_t HashBytes(std::string_view bytes, std::uint64_t hash = 14695981039346656037ull) {
    for (const unsigned char c : bytes)
        hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

// Clip name -> key of the description it was rendered from. Missing or unreadable: empty.
inline std::map<std::string, std::uint64_t> ReadManifest(const std::filesystem::path& outDir) {
    std::map<std::string, std::uint64_t> keys;
    std::ifstream in(outDir / kManifestName);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::uint64_t key = 0;
        std::string name;
        if (fields >> std::hex >> key >> name && IsSoundPath(name))
            keys[name] = key;
    }
    return keys;
}

// Replaces the manifest (through a ".part" file, so a reader sees the old one or the new one).
inline bool WriteManifest(const std::filesystem::path& outDir,
                          const std::map<std::string, std::uint64_t>& keys) {
    const std::filesystem::path path = outDir / kManifestName;
    std::filesystem::path temporary = path;
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::trunc);
        for (const auto& [name, key] : keys)
            out << std::hex << key << ' ' << name << '\n';
        if (!out.flush())
            return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    return !error;
}

// The clips under outDir that no name in `described` accounts for (left from sounds since removed
// or renamed), as paths.
inline std::vector<std::filesystem::path> StaleClips(const std::filesystem::path& outDir,
                                                     const std::map<std::string, std::uint64_t>& described) {
    std::vector<std::filesystem::path> stale;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(outDir, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        const std::filesystem::path& path = it->path();
        if (path.extension() != ".wav")
            continue;
        std::string name = path.lexically_relative(outDir).generic_string();
        name.resize(name.size() - 4);
        if (described.count(name) == 0)
            stale.push_back(path);
    }
    return stale;
}

} // namespace sfxsynth
