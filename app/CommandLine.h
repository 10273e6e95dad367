#pragma once
// The `marlune` command line.

#include "platform/system/Result.h"

#include <cstdint>
#include <string>
#include <vector>

namespace marlune {

struct Options {
    bool headless = false;
    std::string dataDir;    // empty: the default data directory
    std::uint64_t seed = 0; // random seed; 0 picks one from the clock (headless: 0 as given)
    bool seedGiven = false;
    std::string clock;  // YYYY-MM-DDTHH:MM:SS, empty: the system's local clock
    std::string script; // a file, or "-" for standard input
    int width = 540;
    int height = 960;
    bool developer = false;
    std::string autopilot;  // a player bot's level; empty: none
    int soak = 0;           // runs a soak plays headless with the bot; 0: no soak
    std::string exportSave; // a file to write the save's progress code to, instead of playing
    std::string importSave; // a file whose progress code becomes the save, instead of playing
    // --device: a stand-in device with these traits instead of the platform's own (tests)
    bool standInDevice = false;
    bool deviceVibrates = false;
    bool deviceHandheld = false;
    bool deviceReducedMotion = false;
    bool help = false;
};

platform::Result<Options> ParseCommandLine(const std::vector<std::string>& args);

// The text of --help.
const char* UsageText();

} // namespace marlune
