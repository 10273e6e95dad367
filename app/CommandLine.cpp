#include "app/CommandLine.h"

#include "platform/system/Calendar.h"

#include <cerrno>
#include <cstdlib>

namespace marlune {

using platform::LocalDateTime;
using platform::Result;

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
           "  --help                  this text\n";
}

Result<Options> ParseCommandLine(const std::vector<std::string>& args) {
    Options o;
    auto fail = [](const std::string& why) { return Result<Options>::Fail(why); };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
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
            o.autopilot = "expert";
        } else if (arg.rfind("--autopilot=", 0) == 0) {
            o.autopilot = arg.substr(12);
            if (o.autopilot.empty())
                return fail("--autopilot= needs a level");
        } else if (arg == "--soak") {
            if (!value(v))
                return fail("--soak needs a number of runs");
            char* end = nullptr;
            errno = 0;
            long n = std::strtol(v.c_str(), &end, 10);
            if (v.empty() || *end != '\0' || errno == ERANGE || n < 1 || n > 1000000)
                return fail("--soak needs a number of runs from 1 to 1000000, not \"" + v + "\"");
            o.soak = static_cast<int>(n);
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--data-dir") {
            if (!value(o.dataDir) || o.dataDir.empty())
                return fail("--data-dir needs a directory");
        } else if (arg == "--script") {
            if (!value(o.script) || o.script.empty())
                return fail("--script needs a file (or - for standard input)");
        } else if (arg == "--seed") {
            if (!value(v))
                return fail("--seed needs a number");
            char* end = nullptr;
            errno = 0;
            unsigned long long n = std::strtoull(v.c_str(), &end, 10);
            if (v.empty() || *end != '\0' || errno == ERANGE || v[0] == '-')
                return fail("--seed needs a whole number, not \"" + v + "\"");
            o.seed = n;
            o.seedGiven = true;
        } else if (arg == "--clock") {
            if (!value(o.clock))
                return fail("--clock needs YYYY-MM-DDTHH:MM:SS");
            auto t = LocalDateTime::Parse(o.clock);
            if (!t.Ok())
                return fail("--clock: " + t.error);
        } else if (arg == "--size") {
            if (!value(v))
                return fail("--size needs WxH");
            size_t x = v.find('x');
            std::string ws = x == std::string::npos ? "" : v.substr(0, x);
            std::string hs = x == std::string::npos ? "" : v.substr(x + 1);
            char* end1 = nullptr;
            char* end2 = nullptr;
            long w = std::strtol(ws.c_str(), &end1, 10);
            long h = std::strtol(hs.c_str(), &end2, 10);
            if (ws.empty() || hs.empty() || *end1 != '\0' || *end2 != '\0' || w < 90 || h < 160 || w > 8192 ||
                h > 8192)
                return fail("--size needs WxH between 90x160 and 8192x8192, not \"" + v + "\"");
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else {
            return fail("unknown option \"" + arg + "\"");
        }
    }
    return Result<Options>::Success(o);
}

} // namespace marlune
