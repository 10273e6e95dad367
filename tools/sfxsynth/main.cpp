// sfxsynth DESCRIPTION.json OUTDIR: writes OUTDIR/NAME.wav for every sound of the description,
// creating the folders a name such as "Music/Clips/1" asks for.
// Exit status: 0 done, 1 a file could not be read or written, 2 bad usage or a bad description.

#include "tools/sfxsynth/Output.h"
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
        for (const sfxsynth::Sound& sound : description.sounds) {
            const std::vector<std::uint8_t> wav = sfxsynth::SynthesizeWav(sound);
            if (const std::string problem = sfxsynth::WriteClip(outDir, sound.name, wav); !problem.empty()) {
                std::cerr << "sfxsynth: " << problem << "\n";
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
