/*
 * Turns the program's arguments into an Options value, or into the message for the first argument
 * that is refused. ParseCommandLine walks the list once, and an option that needs a value takes
 * the following argument as it goes. Numbers pass through WholeNumber, which holds them to a range
 * before they are narrowed to the fields' types. Checks that need more than the text, such as
 * whether an autopilot level exists, are left to the caller.
 */
#include "app/CommandLine.h"

#include "platform/system/Calendar.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace marlune {

using platform::LocalDateTime;
using platform::Result;

namespace {

// A whole number written in digits only, within [least, most]; nothing otherwise (no sign,
// no spaces, nothing after it, nothing out of range).
std::optional<unsigned long long> WholeNumber(std::string_view text, unsigned long long least,
                                              unsigned long long most) {
    unsigned long long n = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    // from_chars stops at the first character that is not a digit, so comparing end with the end
    // of the text is what refuses "12a". A number too large for 64 bits comes back as an error and
    // is refused as well, not wrapped.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || n < least || n > most)
        return std::nullopt;
    return n;
}

} // namespace

// The same text serves --help and follows the message of a refused command line. The ranges and
// names in it are plain words, so a change to an option in ParseCommandLine has to be made here
// too.
const char* UsageText() {
    return "usage: marlune [options]\n"
           "  --headless              no window and no sound; virtual time (frames of 1/60 s)\n"
           "  --data-dir DIR          where the save file lives (default: the XDG data directory)\n"
           "  --seed N                seed of the random source\n"
           "  --clock YYYY-MM-DDTHH:MM:SS   start the local calendar at this time\n"
           "  --script FILE           run a script of commands (- for standard input)\n"
           "  --size WxH              window size in pixels (default 540x960)\n"
           "  --developer             developer mode\n"
           "  --autopilot[=LEVEL]     a bot plays: beginner, player or expert (the default)\n"
           "  --soak N                plays N bot runs headless and prints their figures\n"
           "  --export-save FILE      writes the progress code of the save to FILE, and ends\n"
           "  --import-save FILE      checks the progress code in FILE and makes it the save (the\n"
           "                          old save becomes the backup), and ends; a refused code\n"
           "                          leaves the save untouched and exits with status 2\n"
           "  --device TRAITS         play on a stand-in device: a comma-separated list of vibrate,\n"
           "                          handheld, reduced-motion (or none)\n"
           "  --help                  this text\n";
}

Result<Options> ParseCommandLine(const std::vector<std::string>& args) {
    Options o;
    auto fail = [](const std::string& why) { return Result<Options>::Fail(why); };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument and moves i past it, so the loop does not read the value as an
        // option. The value is taken whatever it looks like, which lets "-" through for --script.
        // At the end of the list it returns false and leaves out unchanged.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size())
                return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--developer") {
            o.developer = true;
        } else if (arg == "--autopilot") {
            // The bare form does not consume the next argument; a level can be given only with the
            // equals sign.
            o.autopilot = "expert";
        } else if (arg.rfind("--autopilot=", 0) == 0) {
            // The prefix "--autopilot=" is 12 characters long, so "--autopilot=player" leaves
            // "player".
            o.autopilot = arg.substr(12);
            if (o.autopilot.empty())
                return fail("--autopilot= needs a level");
        } else if (arg == "--soak") {
            if (!value(v))
                return fail("--soak needs a number of runs");
            auto n = WholeNumber(v, 1, 1000000);
            if (!n)
                return fail("--soak needs a number of runs from 1 to 1000000, not \"" + v + "\"");
            // The upper limit of 1000000 keeps this cast to int from losing anything.
            o.soak = static_cast<int>(*n);
        } else if (arg == "--device") {
            if (!value(v))
                return fail("--device needs traits: vibrate, handheld, reduced-motion or none");
            o.standInDevice = true;
            std::string_view rest = v;
            while (true) {
                // Each pass cuts one trait off the front. With "vibrate,handheld" the comma is at
                // 7, so the first trait is "vibrate" and 8 characters are dropped; the next find
                // gives npos, substr returns the whole rest, and the loop ends after it.
                size_t comma = rest.find(',');
                std::string_view trait = rest.substr(0, comma);
                if (trait == "vibrate")
                    o.deviceVibrates = true;
                else if (trait == "handheld")
                    o.deviceHandheld = true;
                else if (trait == "reduced-motion")
                    o.deviceReducedMotion = true;
                else if (trait != "none" || v != "none")
                    return fail("--device: unknown trait \"" + std::string(trait) +
                                "\" (vibrate, handheld, reduced-motion or none)");
                if (comma == std::string_view::npos)
                    break;
                rest.remove_prefix(comma + 1);
            }
        } else if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a bad argument later in the list still gives an error
            // instead of the help.
            o.help = true;
        } else if (arg == "--data-dir") {
            if (!value(o.dataDir) || o.dataDir.empty())
                return fail("--data-dir needs a directory");
        } else if (arg == "--export-save" || arg == "--import-save") {
            // The reference picks the field to fill, so both options share one set of checks.
            std::string& file = arg == "--export-save" ? o.exportSave : o.importSave;
            if (!value(file) || file.empty())
                return fail(arg + " needs a file");
        } else if (arg == "--script") {
            if (!value(o.script) || o.script.empty())
                return fail("--script needs a file (or - for standard input)");
        } else if (arg == "--seed") {
            if (!value(v))
                return fail("--seed needs a number");
            auto n = WholeNumber(v, 0, ~0ULL);
            if (!n)
                return fail("--seed needs a whole number, not \"" + v + "\"");
            o.seed = *n;
            // Tells an explicit --seed 0 from no seed at all, since both leave seed at 0.
            o.seedGiven = true;
        } else if (arg == "--clock") {
            if (!value(o.clock))
                return fail("--clock needs YYYY-MM-DDTHH:MM:SS");
            // Parsed here only to refuse bad text early; Options keeps the string, and main parses
            // it again when it sets the calendar.
            auto t = LocalDateTime::Parse(o.clock);
            if (!t.Ok())
                return fail("--clock: " + t.error);
        } else if (arg == "--size") {
            if (!value(v))
                return fail("--size needs WxH");
            size_t x = v.find('x');
            std::string_view whole = v;
            // Without an "x" both halves are nullopt. The test is needed because npos + 1 wraps to
            // 0 and would read the whole text as the height. In "540x960" x is 3, giving "540" and
            // "960"; a second "x" stays in the height and is refused.
            auto w = x == std::string::npos ? std::nullopt : WholeNumber(whole.substr(0, x), 90, 8192);
            auto h = x == std::string::npos ? std::nullopt : WholeNumber(whole.substr(x + 1), 160, 8192);
            if (!w || !h)
                return fail("--size needs WxH between 90x160 and 8192x8192, not \"" + v + "\"");
            o.width = static_cast<int>(*w);
            o.height = static_cast<int>(*h);
        } else {
            return fail("unknown option \"" + arg + "\"");
        }
    }
    // Checked after the loop so that the order of the two options does not matter.
    if (!o.exportSave.empty() && !o.importSave.empty())
        return fail("--export-save and --import-save cannot be used together");
    return Result<Options>::Success(o);
}

} // namespace marlune
