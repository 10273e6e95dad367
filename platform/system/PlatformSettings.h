#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>

namespace platform {

class DataDirectory;
class Log;

// The platform's settings, read from a file of the data directory whose name the application
// gives. Every field has a default; the file only needs the fields it changes. Keys of the JSON object, all
// optional:
//   "adApplicationId", "interstitialUnitId", "rewardedUnitId"   non-empty strings
//   "standInVideoSeconds", "standInLoadSeconds"                  seconds, numbers from 0 to 3600
//   "standInLoadsFail", "networkReachable"                        booleans
//   "choices"                        an object of booleans: the player's choices by name
// The application writes its player's choices back into the file (StoreChoices); the other keys
// are only read, and kept as they are.
struct Status;

struct PlatformSettings {
    // The advertisement service's application identifier; the defaults are the local stand-in's,
    // and a real service takes its own from the settings file.
    std::string adApplicationId = "stand-in-app";
    // The interstitial advertisement unit identifier.
    std::string interstitialUnitId = "stand-in-interstitial";
    // The rewarded-video advertisement unit identifier.
    std::string rewardedUnitId = "stand-in-rewarded";
    // The local stand-in ad service: length of a video, seconds.
    float standInVideoSeconds = 5.0f;
    // The local stand-in ad service: time a load takes, seconds.
    float standInLoadSeconds = 1.0f;
    // The local stand-in ad service: every load fails when set.
    bool standInLoadsFail = false;
    // Whether the network starts out reachable.
    bool networkReachable = true;
    // Choices the player made (the application names them); one not made is absent.
    std::map<std::string, bool> choices;
    // The settings file's name in the data directory, as Load was given it; empty: none.
    std::string fileName;

    // Reads the settings file `fileName` of `directory`. A missing file gives the defaults; an unreadable or
    // malformed file, or a field of the wrong type or out of range, is logged as an error naming the
    // file and the problem, and the defaults stand for whatever could not be read.
    static PlatformSettings Load(const DataDirectory& directory, const std::string& fileName, Log& log);

    // Reads settings from the JSON text `bytes`, naming `fileName` in the errors logged.
    static PlatformSettings Parse(std::span<const std::uint8_t> bytes, const std::string& fileName, Log& log);

    // Writes `choices` into the settings file of `directory`, replacing it atomically and keeping
    // every other key it holds. Fails, leaving the file as it is, without a file name, when the
    // file cannot be read or is not a JSON object (a hand-edited file is never lost), or when
    // it cannot be written.
    Status StoreChoices(const DataDirectory& directory) const;
};

} // namespace platform
