/*
 * Turns the JSON settings file into a PlatformSettings and writes the player's choices back into
 * it. Load resolves the path and reads the bytes, then Parse starts from the defaults and lets a
 * FieldReader overwrite only the fields whose values pass their checks, so one bad field does not
 * cost the others. StoreChoices reads the file afresh and replaces a single key in it, which is
 * how the remaining keys survive. Loading problems go to the log, while storing problems come back
 * as a Status.
 */
#include "platform/system/PlatformSettings.h"

#include "platform/system/DataDirectory.h"
#include "platform/system/Files.h"
#include "platform/system/Log.h"
#include "platform/system/Result.h"

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

namespace platform {

namespace {

using Json = nlohmann::json;

// Reads the fields of one settings object, logging each that cannot be used.
class FieldReader {
public:
    FieldReader(const Json& object, const std::string& fileName, Log& log)
        : object(object), fileName(fileName), log(log) {}

    void Text(const char* key, std::string& field) {
        const Json* value = Find(key);
        if (value == nullptr) {
            return;
        }
        // The type test must come first, because get_ref throws when the value is not a string.
        if (!value->is_string() || value->get_ref<const std::string&>().empty()) {
            Fail(key, "must be a non-empty string");
            return;
        }
        field = value->get<std::string>();
    }

    void Seconds(const char* key, float& field) {
        const Json* value = Find(key);
        if (value == nullptr) {
            return;
        }
        // A value that is not a number becomes -1, so the range check below rejects it too: the
        // string "5" fails just as -1 does, while 0 and 3600 pass.
        const double seconds = value->is_number() ? value->get<double>() : -1.0;
        if (!std::isfinite(seconds) || seconds < 0.0 || seconds > 3600.0) {
            Fail(key, "must be a number of seconds from 0 to 3600");
            return;
        }
        field = static_cast<float>(seconds);
    }

    void Flags(const char* key, std::map<std::string, bool>& field) {
        const Json* value = Find(key);
        if (value == nullptr) {
            return;
        }
        if (!value->is_object()) {
            Fail(key, "must be an object of true or false values");
            return;
        }
        // Entries are judged one by one: {"a": true, "b": 1} sets a and logs b. The map is not
        // cleared first.
        for (const auto& item : value->items()) {
            if (item.value().is_boolean()) {
                field[item.key()] = item.value().get<bool>();
            } else {
                log.Error(fileName + ": \"" + key + "\": \"" + item.key() +
                          "\" must be true or false; ignored");
            }
        }
    }

    void Flag(const char* key, bool& field) {
        const Json* value = Find(key);
        if (value == nullptr) {
            return;
        }
        if (!value->is_boolean()) {
            Fail(key, "must be true or false");
            return;
        }
        field = value->get<bool>();
    }

private:
    const Json* Find(const char* key) const {
        // The pointer returned refers into the parsed object, so it holds only while that object
        // lives unchanged.
        const auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }

    void Fail(const char* key, const char* rule) {
        log.Error(fileName + ": \"" + key + "\" " + rule + "; using the default");
    }

    // References, not copies: the JSON object, the name and the log must outlive the reader.
    const Json& object;
    const std::string& fileName;
    Log& log;
};

// Has to list every key that Parse reads; one left out would still be applied, yet be reported as
// unknown.
constexpr const char* KnownKeys[] = {
    "adApplicationId",    "interstitialUnitId", "rewardedUnitId",   "standInVideoSeconds",
    "standInLoadSeconds", "standInLoadsFail",   "networkReachable", "choices"};

bool IsKnownKey(const std::string& key) {
    for (const char* known : KnownKeys) {
        if (key == known) {
            return true;
        }
    }
    return false;
}

} // namespace

PlatformSettings PlatformSettings::Load(const DataDirectory& directory, const std::string& fileName,
                                        Log& log) {
    // Carries the file name even on the early returns, so StoreChoices can still create a file
    // that was missing.
    PlatformSettings defaults;
    defaults.fileName = fileName;
    Result<std::string> path = directory.Path(fileName);
    if (!path.Ok()) {
        log.Error(fileName + ": " + path.error + "; using the default settings");
        return defaults;
    }
    std::error_code ec;
    if (!std::filesystem::exists(path.value, ec)) {
        return defaults;
    }
    Result<std::vector<std::uint8_t>> bytes = Files::Read(path.value);
    if (!bytes.Ok()) {
        log.Error(bytes.error + "; using the default settings");
        return defaults;
    }
    // Parse is given the full path for its messages and leaves the fileName field empty, so the
    // short name is set afterwards; StoreChoices resolves it against the directory again.
    PlatformSettings settings = Parse(bytes.value, path.value, log);
    settings.fileName = fileName;
    return settings;
}

Status PlatformSettings::StoreChoices(const DataDirectory& directory) const {
    if (fileName.empty()) {
        return Status::Fail("the choices cannot be kept: there is no settings file");
    }
    Result<std::string> path = directory.Path(fileName);
    if (!path.Ok()) {
        return Status::Fail(fileName + ": " + path.error);
    }
    // With no file yet, the store starts from an empty object and writes just the choices.
    Json root = Json::object();
    if (Files::Exists(path.value)) {
        Result<std::vector<std::uint8_t>> bytes = Files::Read(path.value);
        if (!bytes.Ok()) {
            return Status::Fail(bytes.error + "; the choices are not stored");
        }
        // The last argument turns exceptions off: malformed text yields a discarded value, which
        // is not an object either, so one check covers both cases.
        root = Json::parse(bytes.value.begin(), bytes.value.end(), nullptr, false);
        if (!root.is_object()) {
            return Status::Fail(path.value +
                                ": not a JSON object; left as it is, the choices are not stored");
        }
    }
    // Indexing adds the key when it is absent. Emptying it before the loop drops stored choices
    // that are no longer in the map.
    Json& stored = root["choices"];
    stored = Json::object();
    for (const auto& [name, on] : choices) {
        stored[name] = on;
    }
    const std::string text = root.dump(2) + "\n";
    // The span only views the text, which therefore has to stay alive until the call returns.
    return Files::AtomicReplace(path.value,
                                std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

PlatformSettings PlatformSettings::Parse(std::span<const std::uint8_t> bytes, const std::string& fileName,
                                         Log& log) {
    PlatformSettings settings;
    Json root;
    try {
        // Exceptions stay on here, unlike in StoreChoices, so that the parser's own explanation
        // can be logged.
        root = Json::parse(bytes.begin(), bytes.end());
    } catch (const Json::exception& e) { // a syntax error, or a number out of a double's range
        log.Error(fileName + ": not valid JSON (" + e.what() + "); using the default settings");
        return settings;
    }
    if (!root.is_object()) {
        log.Error(fileName + ": the settings must be a JSON object; using the default settings");
        return settings;
    }

    FieldReader read(root, fileName, log);
    read.Text("adApplicationId", settings.adApplicationId);
    read.Text("interstitialUnitId", settings.interstitialUnitId);
    read.Text("rewardedUnitId", settings.rewardedUnitId);
    read.Seconds("standInVideoSeconds", settings.standInVideoSeconds);
    read.Seconds("standInLoadSeconds", settings.standInLoadSeconds);
    read.Flag("standInLoadsFail", settings.standInLoadsFail);
    read.Flag("networkReachable", settings.networkReachable);
    read.Flags("choices", settings.choices);

    // An unknown key, such as a misspelt one, only draws a warning; the fields read above keep
    // their values.
    for (const auto& item : root.items()) {
        if (!IsKnownKey(item.key())) {
            log.Warning(fileName + ": unknown setting \"" + item.key() + "\" ignored");
        }
    }
    return settings;
}

} // namespace platform
