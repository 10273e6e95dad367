// sfxsynth [--jobs N] [--verbose] DESCRIPTION.json OUTDIR: writes OUTDIR/NAME.wav for every sound of the
// description, creating the folders a name such as "Music/Clips/1" asks for, on N threads (default:
// one per core). A clip whose description and synthesiser are unchanged since the last run is kept
// (OUTDIR/sounds.manifest records what was rendered); clips no sound describes any more are removed.
// Quiet on success; --verbose prints each rendered clip's length and levels, and the time taken.
// Exit status: 0 done, 1 a file could not be read or written, 2 bad usage or a bad description.

#include "tools/sfxsynth/Cache.h"
#include "tools/sfxsynth/Output.h"
#include "tools/sfxsynth/Synth.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Upper limits on what is read whole into memory: 16 MiB for a description, 256 MiB for the
// program's own file.
constexpr std::uintmax_t kMaxDescriptionBytes = 16u << 20;
constexpr std::uintmax_t kMaxProgramBytes = 256u << 20;

// Reads a whole file into text, in binary mode so that the bytes arrive unchanged. The size is
// checked before anything is loaded, and a file that is missing or over the limit leaves text as
// it was. An empty file counts as read.
bool ReadFile(const std::filesystem::path& path, std::string& text, std::uintmax_t limit) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > limit)
        return false;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    // Copying through rdbuf() does not touch the state of in, so this tells whether the file could
    // be opened.
    return static_cast<bool>(in);
}

// A hash of this program's own file, so that a changed synthesiser renders everything again.
std::uint64_t ProgramKey(const char* argv0) {
    std::string bytes;
    // On Linux /proc/self/exe is the running program wherever it was started from. argv[0] is
    // tried only when that fails, and as a relative path it depends on the current folder.
    if (!ReadFile("/proc/self/exe", bytes, kMaxProgramBytes) && !ReadFile(argv0, bytes, kMaxProgramBytes))
        return 0; // unknown: keys then follow the description alone
    return sfxsynth::HashBytes(bytes);
}

// Each sound's key: the program, the instruments and the sound's own entry.
std::vector<std::uint64_t> SoundKeys(const std::string& text, std::uint64_t program, std::size_t count) {
    // The last two arguments let parse errors throw and allow comments in the JSON. Keys are
    // hashed from dump(), which drops comments and spacing and sorts object members, so merely
    // reformatting a description renders nothing again.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, true, true);
    // This hash starts from the program's key and is itself the start of every sound's hash below,
    // so a changed instrument affects all sounds, even those that do not use it.
    const std::uint64_t shared =
        sfxsynth::HashBytes(root.contains("instruments") ? root["instruments"].dump() : "", program);
    std::vector<std::uint64_t> keys;
    // Keys are matched to sounds by position: count must not exceed the JSON array, and entry i
    // must be the parsed description's sound i.
    for (std::size_t i = 0; i < count; ++i)
        keys.push_back(sfxsynth::HashBytes(root["sounds"][i].dump(), shared));
    return keys;
}

// Length and levels of a clip as written (full scale = 0 dBFS), for the sounds' README.
struct Levels {
    // Minus infinity is the level of silence in decibels and stays in place when no sample is
    // above zero.
    double seconds = 0, peak = -INFINITY, rms = -INFINITY;
};

// Measures the encoded bytes, so the levels include the rounding to 16 bits. The file must hold at
// least the header, or the unsigned subtraction would wrap round.
Levels Measure(const std::vector<std::uint8_t>& wav) {
    Levels levels;
    const std::size_t count = (wav.size() - sfxsynth::kWavHeaderSize) / 2;
    int loudest = 0;
    double power = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* at = wav.data() + sfxsynth::kWavHeaderSize + 2 * i;
        // Samples are stored low byte first. The cast brings the sign back: FF FF gives 65535,
        // which becomes -1.
        const int sample = static_cast<std::int16_t>(at[0] | (at[1] << 8));
        loudest = std::max(loudest, std::abs(sample));
        power += static_cast<double>(sample) * sample;
    }
    levels.seconds = static_cast<double>(count) / sfxsynth::kSampleRate;
    if (count > 0 && loudest > 0) {
        // A loudest sample of 16384 gives 20 * log10(0.5), about -6 dBFS. The check above keeps
        // log10 away from zero.
        levels.peak = 20 * std::log10(loudest / 32767.0);
        levels.rms = 20 * std::log10(std::sqrt(power / static_cast<double>(count)) / 32767.0);
    }
    return levels;
}

struct Options {
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    bool verbose = false;
    std::filesystem::path description, outDir;
};

bool ParseOptions(int argc, char** argv, Options& options) {
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--jobs" && i + 1 < argc) {
            const int jobs = std::atoi(argv[++i]);
            if (jobs < 1 || jobs > 256)
                return false;
            options.jobs = static_cast<unsigned>(jobs);
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() != 2)
        return false;
    options.description = positional[0];
    options.outDir = positional[1];
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::cerr << "usage: sfxsynth [--jobs N] [--verbose] DESCRIPTION.json OUTDIR\n";
        return 2;
    }
    const auto began = std::chrono::steady_clock::now();
    std::string text;
    if (!ReadFile(options.description, text, kMaxDescriptionBytes)) {
        std::cerr << "sfxsynth: cannot read " << options.description << "\n";
        return 1;
    }
    sfxsynth::Description description;
    try {
        description = sfxsynth::ParseDescription(text);
    } catch (const sfxsynth::DescriptionError& error) {
        std::cerr << "sfxsynth: " << error.what() << "\n";
        return 2;
    }
    const std::vector<std::uint64_t> keys = SoundKeys(text, ProgramKey(argv[0]), description.sounds.size());
    const std::map<std::string, std::uint64_t> previous = sfxsynth::ReadManifest(options.outDir);
    std::error_code madeError;
    std::filesystem::create_directories(options.outDir, madeError);

    // What must be rendered, the songs (the longest) first so the threads finish together.
    std::vector<std::size_t> todo;
    std::map<std::string, std::uint64_t> described;
    for (std::size_t i = 0; i < description.sounds.size(); ++i) {
        const sfxsynth::Sound& sound = description.sounds[i];
        described[sound.name] = keys[i];
        const auto found = previous.find(sound.name);
        std::error_code error;
        if (found == previous.end() || found->second != keys[i] ||
            !std::filesystem::is_regular_file(sfxsynth::ClipPath(options.outDir, sound.name), error))
            todo.push_back(i);
    }
    std::stable_partition(todo.begin(), todo.end(),
                          [&](std::size_t i) { return description.sounds[i].song.has_value(); });

    std::atomic<std::size_t> next{0};
    std::mutex lock;
    int status = 0;
    const auto work = [&] {
        for (std::size_t at = next++; at < todo.size(); at = next++) {
            const sfxsynth::Sound& sound = description.sounds[todo[at]];
            std::string problem;
            std::vector<std::uint8_t> wav;
            try {
                wav = sfxsynth::SynthesizeWav(sound);
                problem = sfxsynth::WriteClip(options.outDir, sound.name, wav);
            } catch (const sfxsynth::DescriptionError& error) {
                problem = error.what();
                wav.clear();
            }
            const std::lock_guard<std::mutex> hold(lock);
            if (!problem.empty()) {
                std::cerr << "sfxsynth: " << problem << "\n";
                status = std::max(status, wav.empty() ? 2 : 1);
                continue;
            }
            if (!options.verbose)
                continue;
            const Levels levels = Measure(wav);
            std::printf("%-16s %6.2f s  peak %5.1f dBFS  RMS %5.1f dBFS%s\n", sound.name.c_str(),
                        levels.seconds, levels.peak, levels.rms, sound.loop ? "  loop" : "");
        }
    };
    std::vector<std::thread> threads;
    for (unsigned i = 1; i < std::min<std::size_t>(options.jobs, todo.size()); ++i)
        threads.emplace_back(work);
    work();
    for (std::thread& thread : threads)
        thread.join();
    if (status != 0)
        return status;

    for (const std::filesystem::path& stale : sfxsynth::StaleClips(options.outDir, described)) {
        std::error_code error;
        std::filesystem::remove(stale, error);
    }
    if (!sfxsynth::WriteManifest(options.outDir, described)) {
        std::cerr << "sfxsynth: cannot write " << (options.outDir / sfxsynth::kManifestName) << "\n";
        return 1;
    }
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    if (!options.verbose)
        return 0;
    std::printf("sfxsynth: %zu of %zu sounds rendered in %.1f s on %u threads\n", todo.size(),
                description.sounds.size(), took,
                std::min<unsigned>(options.jobs, std::max<std::size_t>(1, todo.size())));
    return 0;
}
