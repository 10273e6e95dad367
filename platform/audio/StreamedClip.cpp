/*
 * Turns the JSON text of a streamed clip into a clip with a format, a length and a url but no
 * samples. The registered loader hands the file's text to ParseStreamedClip, which checks the
 * values it reads and leaves the url to PlainUrl. A failed check comes back as a message, which
 * the loader passes on with a null clip.
 */
#include "platform/audio/StreamedClip.h"

#include "platform/scene/Json.h"
#include "platform/scene/Resources.h"
#include "platform/system/Result.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <memory>

namespace platform {
namespace {

bool PlainUrl(const std::string& url) {
    if (url.empty() || url.size() > 512)
        return false;
    std::string_view rest = url;
    while (true) {
        const size_t slash = rest.find('/');
        // Without a further slash this takes the whole rest. A leading, trailing or doubled slash
        // gives an empty segment and is refused; "a/../b" fails at its second segment.
        const std::string_view segment = rest.substr(0, slash);
        if (segment.empty() || segment == "." || segment == "..")
            return false;
        for (char c : segment) {
            const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                               c == '_' || c == '-' || c == '.';
            if (!plain)
                return false;
        }
        if (slash == std::string_view::npos)
            return true;
        rest = rest.substr(slash + 1);
    }
}

} // namespace

Result<StreamedClip> ParseStreamedClip(const std::string& text, std::string_view path) {
    using R = Result<StreamedClip>;
    nlohmann::ordered_json json;
    std::string error;
    if (!ParseJson(text, json, error))
        return R::Fail(error);
    if (!json.is_object())
        return R::Fail("a streamed clip is a JSON object");
    const auto url = json.find("url");
    // The type is tested before get, which throws on a value that is not a string.
    if (url == json.end() || !url->is_string() || !PlainUrl(url->get<std::string>()))
        return R::Fail("\"url\" is not a plain relative path");
    // A number with a fraction part, such as 44100.0, is refused as no integer. An unsigned one
    // above the signed 64-bit maximum comes out of get negative and fails the lower bound.
    auto integer = [&json](const char* key, std::int64_t low, std::int64_t high, std::int64_t& out) {
        const auto it = json.find(key);
        if (it == json.end() || !it->is_number_integer())
            return false;
        out = it->get<std::int64_t>();
        return out >= low && out <= high;
    };
    std::int64_t rate = 0, channels = 0, frames = 0;
    if (!integer("sampleRate", 8000, 384000, rate))
        return R::Fail("\"sampleRate\" is not a whole number of 8000 to 384000 Hz");
    if (!integer("channels", 1, 2, channels))
        return R::Fail("\"channels\" is not 1 or 2");
    if (!integer("frames", 1, std::numeric_limits<std::int64_t>::max(), frames))
        return R::Fail("\"frames\" is not a whole number above 0");
    StreamedClip clip;
    clip.name = ClipNameFromPath(path);
    clip.url = url->get<std::string>();
    // The bounds checked above make both narrowing casts exact. At 22050 Hz, 1543500 frames give a
    // length() of 70 seconds.
    clip.sampleRate = static_cast<int>(rate);
    clip.channels = static_cast<int>(channels);
    clip.frames = frames;
    return R::Success(std::move(clip));
}

void RegisterStreamedClipLoader(Resources& resources) {
    resources.RegisterLoader<AudioClip>(
        ".streamed",
        [](Resources&, const AssetFile& file, std::string& error) -> std::shared_ptr<AudioClip> {
            Result<StreamedClip> clip = ParseStreamedClip(file.contents, file.path);
            if (!clip.Ok()) {
                error = clip.error;
                return nullptr;
            }
            return std::make_shared<StreamedClip>(std::move(clip.value));
        },
        "sounds/");
}

} // namespace platform
