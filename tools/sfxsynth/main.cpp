// sfxsynth DESCRIPTION.json OUTDIR: writes OUTDIR/NAME.wav for every sound of the description.
// Exit status: 0 done, 1 a file could not be read or written, 2 bad usage or a bad description.

#include "tools/sfxsynth/Synth.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

constexpr std::uintmax_t kMaxDescriptionBytes = 16u << 20;

bool ReadFile(const std::filesystem::path& path, std::string& text) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > kMaxDescriptionBytes)
        return false;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return static_cast<bool>(in);
}

// Writes beside the target and renames over it, so a reader never sees half a file.
bool WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::path temporary = path;
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush())
            return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    return !error;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: sfxsynth DESCRIPTION.json OUTDIR\n";
        return 2;
    }
    const std::filesystem::path descriptionPath = argv[1];
    const std::filesystem::path outDir = argv[2];
    std::string text;
    if (!ReadFile(descriptionPath, text)) {
        std::cerr << "sfxsynth: cannot read " << descriptionPath << "\n";
        return 1;
    }
    try {
        const sfxsynth::Description description = sfxsynth::ParseDescription(text);
        std::error_code error;
        std::filesystem::create_directories(outDir, error);
        if (error) {
            std::cerr << "sfxsynth: cannot create " << outDir << ": " << error.message() << "\n";
            return 1;
        }
        for (const sfxsynth::Sound& sound : description.sounds) {
            const std::vector<std::uint8_t> wav = sfxsynth::SynthesizeWav(sound);
            const std::filesystem::path path = outDir / (sound.name + ".wav");
            if (!WriteFile(path, wav)) {
                std::cerr << "sfxsynth: cannot write " << path << "\n";
                return 1;
            }
            const double seconds =
                static_cast<double>(wav.size() - sfxsynth::kWavHeaderSize) / 2 / sfxsynth::kSampleRate;
            std::printf("%-16s %6.2f s%s\n", sound.name.c_str(), seconds, sound.loop ? "  loop" : "");
        }
    } catch (const sfxsynth::DescriptionError& error) {
        std::cerr << "sfxsynth: " << error.what() << "\n";
        return 2;
    }
    return 0;
}
