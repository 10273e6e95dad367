/*
 * Carries out parsed script commands one by one against a running engine and turns each outcome
 * into an exit status. Both Run overloads hand a command to Step, which has Execute do the work
 * and then checks whether the game failed or quit. Input commands queue an event and then run
 * frames, because Input takes up queued events only when a frame begins. Value expectations read
 * through ObjectPaths and are judged by Compare; sound expectations ask sounds_, whose mark moves
 * only on `sounds`. The host's engine and frame function must be set before a run.
 */
#include "platform/headless/ScriptRunner.h"

#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/engine/Engine.h"
#include "platform/headless/ObjectPath.h"
#include "platform/input/Input.h"
#include "platform/system/Calendar.h"
#include "platform/system/Network.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ostream>

namespace platform {
namespace {

// Moves per swipe; the press and the release take one frame each, so a swipe lasts 6 + 2 = 8
// frames.
constexpr int kSwipeFrames = 6;
// Pixels a swipe covers when the script gives no length.
constexpr float kDefaultSwipe = 120;

// Text that does not begin with a number gives 0 and trailing characters are ignored, so no error
// can come from here.
float Number(const std::string& s) {
    return std::strtof(s.c_str(), nullptr);
}

// A pixel measure to six digits, as a screen shows no finer.
std::string Decimal(float f) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", static_cast<double>(f));
    return text;
}

// A value in a failed expectation; a colour also as a script writes it.
std::string Shown(const Value& v) {
    if (v.kind != ValueKind::Color)
        return ToString(v);
    // Clamping keeps a channel at two hex digits, so the text always fits `hex`; 0.5 becomes
    // 127.5, rounds to 128 and shows as 80.
    auto byte = [](float channel) {
        return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255));
    };
    char hex[16];
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X%02X", byte(v.c.r), byte(v.c.g), byte(v.c.b), byte(v.c.a));
    return std::string(hex) + " " + ToString(v);
}

// "x 200 y 100 width 140 height 60": pixels, y upward.
std::string RectText(const PixelRect& r) {
    return "x " + Decimal(r.min.x) + " y " + Decimal(r.min.y) + " width " + Decimal(r.size.x) + " height " +
           Decimal(r.size.y);
}

// "Button_2 on UI volume 0.8 once heard", the volume to three digits.
std::string SoundText(const ScriptSound& s) {
    char volume[32];
    std::snprintf(volume, sizeof volume, "%.3g", static_cast<double>(s.volume));
    return s.clip + " on " + s.channel + " volume " + volume + (s.loop ? " loop " : " once ") + s.start;
}

// The tolerance grows with the larger magnitude but never drops below 1e-4: 1000 and 1000.05 are
// near (0.05 against 0.1), and so are 0 and 0.00005. A NaN is near nothing.
bool Near(double a, double b) {
    return std::fabs(a - b) <= 1e-4 * std::max(1.0, std::max(std::fabs(a), std::fabs(b)));
}

// Equality of a vector, a colour or a list with what a script wrote: a vector against a list
// of two (x, y) or three numbers, a colour against #RRGGBBAA to the nearest of 255 steps, lists
// item by item. False in `comparable` when the kinds do not meet this way.
bool StructureEqual(const Value& found, const Value& want, bool& comparable);

// Calls StructureEqual first and is called by it for list items, so lists may nest. What is no
// structure compares as numbers, then as strings, and in the last resort by its printed text.
bool ItemEqual(const Value& found, const Value& want) {
    bool comparable = false;
    const bool equal = StructureEqual(found, want, comparable);
    if (comparable)
        return equal;
    if (found.IsNumber() && want.IsNumber())
        return found.kind == ValueKind::Int && want.kind == ValueKind::Int
                   ? found.i == want.i
                   : Near(found.AsFloat(), want.AsFloat());
    if ((found.kind == ValueKind::String || found.kind == ValueKind::Asset) && want.kind == ValueKind::String)
        return found.s == want.s;
    return ToString(found) == ToString(want);
}

// `comparable` tells two kinds of false apart: true with a false result means the values differ,
// false means the caller must compare them some other way.
bool StructureEqual(const Value& found, const Value& want, bool& comparable) {
    comparable = true;
    if (found.kind == ValueKind::Color && want.kind == ValueKind::Color) {
        // Half a step of 1/255, plus a little for float rounding: 0.5 against 128/255 differs by
        // just half a step and must still count as equal.
        const float step = 0.5f / 255 + 1e-6f;
        return std::fabs(found.c.r - want.c.r) <= step && std::fabs(found.c.g - want.c.g) <= step &&
               std::fabs(found.c.b - want.c.b) <= step && std::fabs(found.c.a - want.c.a) <= step;
    }
    // A list of two leaves z unchecked, so (1, 2, 9) equals the list 1 2. A list of any other
    // length falls through as not comparable.
    if (found.kind == ValueKind::Vec3 && want.kind == ValueKind::List &&
        (want.list.size() == 2 || want.list.size() == 3)) {
        const float xyz[3] = {found.v.x, found.v.y, found.v.z};
        for (size_t k = 0; k < want.list.size(); ++k)
            if (!want.list[k].IsNumber() || !Near(xyz[k], want.list[k].AsFloat()))
                return false;
        return true;
    }
    if (found.kind == ValueKind::List && want.kind == ValueKind::List) {
        if (found.list.size() != want.list.size())
            return false;
        for (size_t k = 0; k < found.list.size(); ++k)
            if (!ItemEqual(found.list[k], want.list[k]))
                return false;
        return true;
    }
    comparable = false;
    return false;
}

// Numbers compare with a small tolerance so decimals written in a script match floats.
bool Compare(const Value& found, const std::string& op, const Value& want, std::string& why) {
    // -1, 0 or 1 as `found` lies below, at or above `want`; 2 means different with no order
    // between them.
    int order = 0;
    bool structured = false;
    const bool equal = StructureEqual(found, want, structured);
    if (structured) {
        order = equal ? 0 : 2;
    } else if (want.kind == ValueKind::Color || want.kind == ValueKind::List) {
        why = std::string("a ") + (want.kind == ValueKind::Color ? "colour" : "list") + " is compared with " +
              KindName(found.kind);
        // This returns before the operator is looked at, so != fails on such a mismatch just as ==
        // does.
        return false;
    } else if (found.IsNumber() && want.IsNumber()) {
        double a = found.AsFloat(), b = want.AsFloat();
        if (found.kind == ValueKind::Int && want.kind == ValueKind::Int) {
            a = found.i;
            b = want.i;
        }
        // Numbers within the tolerance count as equal for every operator: with 1000.05 found and
        // 1000 wanted, ==, <= and >= hold while < and > do not.
        double tolerance = 1e-4 * std::max(1.0, std::max(std::fabs(a), std::fabs(b)));
        order = std::fabs(a - b) <= tolerance ? 0 : (a < b ? -1 : 1);
    } else if (found.kind == ValueKind::Bool && want.kind == ValueKind::Bool) {
        order = found.b == want.b ? 0 : 2;
    } else if ((found.kind == ValueKind::String || found.kind == ValueKind::Asset) &&
               want.kind == ValueKind::String) {
        // Strings are ordered by character code, so "Zoo" comes before "apple".
        int c = found.s.compare(want.s);
        order = c == 0 ? 0 : (c < 0 ? -1 : 1);
    } else if (want.kind == ValueKind::None) {
        // A reference whose object cannot be found counts as null, as an empty value does.
        bool isNull =
            found.kind == ValueKind::None || (found.kind == ValueKind::Object && !Object::Find(found.object));
        order = isNull ? 0 : 2;
    } else {
        // Kinds with no rule of their own are equal when they print the same.
        order = ToString(found) == ToString(want) ? 0 : 2;
    }
    // Only unequal values are turned away here; equal ones have order 0 and pass, so true <= true
    // holds. Structures get their own message below.
    if (order == 2 && op != "==" && op != "!=" && !structured) {
        why = "values of these kinds cannot be ordered";
        return false;
    }
    if (structured && op != "==" && op != "!=") {
        why = "vectors, colours and lists compare with == and != (their parts: .x .y, .r .g .b .a)";
        return false;
    }
    if (op == "==")
        return order == 0;
    if (op == "!=")
        return order != 0;
    if (op == "<")
        return order == -1;
    if (op == "<=")
        return order <= 0;
    if (op == ">")
        return order == 1;
    // Taken for >= and for any operator not named above.
    return order >= 0 && order != 2;
}

} // namespace

// Stops early once the game asks to quit or its content fails, so a long `frames` does not run on;
// Step then finds the reason and ends the run.
void ScriptRunner::Frames(long long n) {
    for (long long i = 0; i < n && !host_.engine->quitRequested() && host_.engine->contentFailure().empty();
         ++i)
        host_.frame();
}

// Execute's 0 means only that the command worked; here 0 ends the run, so success becomes -1
// unless the game has quit. A failed command is reported ahead of failed content, and failed
// content ahead of a quit.
int ScriptRunner::Step(const ScriptCommand& cmd, std::ostream& out, std::ostream& err) {
    int status = Execute(cmd, out, err);
    if (status != 0)
        return status;
    // Content that failed to load leaves the game nowhere to go: the run ends on it.
    if (const std::string& failure = host_.engine->contentFailure(); !failure.empty()) {
        err << host_.scriptName << ": line " << cmd.line << ": the game cannot go on: " << failure << "\n";
        return 2;
    }
    return host_.engine->quitRequested() ? 0 : -1;
}

namespace {

// Null when the engine plays through another backend; SoundWatch then has nothing to hear.
const RecordingAudioBackend* Recorder(Engine& engine) {
    return dynamic_cast<const RecordingAudioBackend*>(&engine.audio().backend());
}

} // namespace

// The recorder is looked up through host_, since `host` has been moved from by then; host_ must
// therefore stay declared before sounds_. The backend is looked up only once and has to outlive
// the runner.
ScriptRunner::ScriptRunner(ScriptHost host)
    : host_(std::move(host)), sounds_(host_.engine ? Recorder(*host_.engine) : nullptr) {}

int ScriptRunner::Run(const std::vector<ScriptCommand>& commands, std::ostream& out, std::ostream& err) {
    for (const ScriptCommand& cmd : commands)
        if (int status = Step(cmd, out, err); status >= 0)
            return status;
    return 0;
}

// A line is read only after the one before it has run, so commands ahead of a malformed line have
// already taken effect when the run ends with 2.
int ScriptRunner::Run(ScriptReader& reader, std::ostream& out, std::ostream& err) {
    ScriptCommand cmd;
    for (;;) {
        auto next = reader.Next(cmd);
        if (!next.Ok()) {
            err << host_.scriptName << ": " << next.error << "\n";
            return 2;
        }
        if (!next.value)
            return 0;
        if (int status = Step(cmd, out, err); status >= 0)
            return status;
    }
}

// Taps the middle of the screen with no words, a pixel position with two, or an object given by
// its path with one.
int ScriptRunner::Tap(const ScriptCommand& cmd, std::ostream& err) {
    Input& input = host_.engine->input();
    const auto& a = cmd.words;
    auto fail = [&](int status, const std::string& why) {
        err << host_.scriptName << ": line " << cmd.line << ": " << why << "\n  " << cmd.text << "\n";
        return status;
    };
    Vec2 at{input.screenWidth() / 2.0f, input.screenHeight() / 2.0f};
    if (a.size() == 2) {
        at = {Number(a[0]), Number(a[1])};
    } else if (a.size() == 1) {
        ObjectPaths paths(*host_.engine, host_.sceneName);
        auto place = paths.ScreenPlaceOf(a[0]);
        if (!place.Ok())
            return fail(2, place.error);
        const PixelRect screen{
            {0, 0}, {static_cast<float>(input.screenWidth()), static_cast<float>(input.screenHeight())}};
        // The tap goes to the middle of the visible part: an object from x -40 with width 100
        // shows 0 to 60 and is tapped at x 30.
        const PixelRect seen = place.value.rect.Intersect(screen);
        if (!place.value.shown)
            return fail(1, "tap: " + a[0] + " is hidden (it or an object above it is inactive)");
        if (seen.empty())
            return fail(1, "tap: " + a[0] + " is not on the screen (" + RectText(place.value.rect) + ")");
        at = seen.center();
    }
    input.QueuePointer(PointerAction::Down, at);
    // The frame between press and release matters: with both events in one frame, pointerHeld()
    // would already be false when game code looks.
    Frames(1);
    input.QueuePointer(PointerAction::Up, at);
    Frames(1);
    return 0;
}

// Picks the action by verb and returns 0 when it worked, 1 for a failed expectation or tap, 2 for
// a command that could not be done. Words are indexed without checking their number, so commands
// must arrive with the words their verb needs.
int ScriptRunner::Execute(const ScriptCommand& cmd, std::ostream& out, std::ostream& err) {
    Engine& engine = *host_.engine;
    Input& input = engine.input();
    ObjectPaths paths(engine, host_.sceneName);
    const auto& a = cmd.words;
    auto fail = [&](int status, const std::string& why) {
        err << host_.scriptName << ": line " << cmd.line << ": " << why << "\n  " << cmd.text << "\n";
        return status;
    };
    Vec2 centre{input.screenWidth() / 2.0f, input.screenHeight() / 2.0f};
    if (cmd.verb == "frames" || cmd.verb == "wait") {
        Frames(cmd.frames);
    } else if (cmd.verb == "tap") {
        return Tap(cmd, err);
    } else if (cmd.verb == "swipe") {
        float length = a.size() > 1 ? Number(a[1]) : kDefaultSwipe;
        // Any word other than left, right and up swipes down; y points upward, so up is +1.
        Vec2 dir = a[0] == "left"    ? Vec2{-1, 0}
                   : a[0] == "right" ? Vec2{1, 0}
                   : a[0] == "up"    ? Vec2{0, 1}
                                     : Vec2{0, -1};
        input.QueuePointer(PointerAction::Down, centre);
        Frames(1);
        // The default 120 pixels are covered in moves to 20, 40 and so on to 120, one per frame,
        // so the release happens where the last move ended.
        for (int i = 1; i <= kSwipeFrames; ++i) {
            input.QueuePointer(PointerAction::Move, centre + dir * (length * i / kSwipeFrames));
            Frames(1);
        }
        input.QueuePointer(PointerAction::Up, centre + dir * length);
        Frames(1);
    } else if (cmd.verb == "press" || cmd.verb == "drag") {
        // The pointer stays down after `press`, through whatever commands follow, until a
        // `release`.
        input.QueuePointer(cmd.verb == "press" ? PointerAction::Down : PointerAction::Move,
                           {Number(a[0]), Number(a[1])});
        Frames(1);
    } else if (cmd.verb == "release") {
        // The release takes the position of the last pointer event a frame has taken up.
        input.QueuePointer(PointerAction::Up, input.pointerPosition());
        Frames(1);
    } else if (cmd.verb == "key") {
        const std::string& k = a[0];
        Key key = k == "escape"  ? Key::Escape
                  : k == "left"  ? Key::Left
                  : k == "right" ? Key::Right
                  : k == "up"    ? Key::Up
                  : k == "down"  ? Key::Down
                  : k == "a"     ? Key::A
                  : k == "d"     ? Key::D
                                 : Key::Backquote;
        // There is no key-up event: the key counts as down for this one frame.
        input.QueueKeyDown(key);
        Frames(1);
    } else if (cmd.verb == "call") {
        // No argument passes an empty value, one passes as it is, and several are packed into one
        // list.
        const Value argument = cmd.arguments.size() > 1 ? Value::List(cmd.arguments)
                               : cmd.arguments.empty()  ? Value{}
                                                        : cmd.arguments[0];
        Status s = paths.Call(a[0], argument);
        if (!s.Ok())
            return fail(2, s.error);
    } else if (cmd.verb == "set") {
        Status s = paths.Set(a[0], cmd.literal);
        if (!s.Ok())
            return fail(2, s.error);
    } else if (cmd.verb == "get") {
        auto v = paths.Get(a[0]);
        if (!v.Ok())
            return fail(2, v.error);
        out << a[0] << " = " << ToString(v.value) << "\n";
    } else if (cmd.verb == "expect") {
        // A path that cannot be read is status 2; only a value that was read and does not match is
        // status 1.
        auto v = paths.Get(a[0]);
        if (!v.Ok())
            return fail(2, v.error);
        std::string why;
        if (!Compare(v.value, a[1], cmd.literal, why))
            return fail(1, "expect failed: " + a[0] + " is " + Shown(v.value) + ", expected " + a[1] + " " +
                               Shown(cmd.literal) + (why.empty() ? "" : " (" + why + ")"));
    } else if (cmd.verb == "expect sound" || cmd.verb == "expect no sound") {
        std::string channel;
        if (a.size() > 1) {
            channel = a[1];
            // A word with a dot is taken as an object path and replaced by that object's name, as
            // voices are logged under names; a word without one is the channel name itself.
            if (a[1].find('.') != std::string::npos) {
                auto object = paths.ObjectAt(a[1]);
                if (!object.Ok())
                    return fail(2, object.error);
                channel = object.value->name();
            }
        }
        auto heard = sounds_.Heard(a[0], channel);
        if (!heard.Ok())
            return fail(2, heard.error);
        const bool wanted = cmd.verb == "expect sound";
        if (heard.value != wanted) {
            // Lists only voices started since the mark. A loop begun earlier and still audible can
            // fail `expect no sound` without appearing here.
            std::string started;
            for (const ScriptSound& sound : sounds_.Started())
                started += "\n    " + SoundText(sound);
            return fail(1, "expect failed: " + a[0] + (channel.empty() ? "" : " on " + channel) +
                               (wanted ? " was not heard since the last sounds"
                                       : " was heard since the last sounds, expected none") +
                               "; started since then:" + (started.empty() ? std::string(" none") : started));
        }
    } else if (cmd.verb == "sounds") {
        if (!sounds_.recording())
            return fail(2, "this backend records no sounds (only the headless one does)");
        const auto started = sounds_.Started();
        if (size_t lost = sounds_.Lost(); lost > 0)
            out << "(" << lost << " earlier voices are no longer kept)\n";
        for (const ScriptSound& sound : started)
            out << SoundText(sound) << "\n";
        if (started.empty())
            out << "no sound\n";
        // The mark moves only after the listing, or the voices just printed would not have been
        // found.
        sounds_.Mark();
    } else if (cmd.verb == "rect") {
        auto place = paths.ScreenPlaceOf(a[0]);
        if (!place.Ok())
            return fail(2, place.error);
        // The whole rectangle is printed, even the part off the screen, and a hidden object is
        // noted rather than failed.
        out << a[0] << " = " << RectText(place.value.rect) << (place.value.shown ? "" : " (hidden)") << "\n";
    } else if (cmd.verb == "clock") {
        auto t = LocalDateTime::Parse(a[0]);
        if (!t.Ok())
            return fail(2, t.error);
        engine.calendar().Set(t.value);
    } else if (cmd.verb == "network") {
        engine.network().SetReachable(a[0] == "on");
    } else if (cmd.verb == "app") {
        if (a[0] == "quit") {
            engine.ApplicationQuit();
        } else if (a[0] == "kill") {
            // As a kill -9 ends a process: at once, with no notification and nothing flushed.
            std::raise(SIGKILL);
            // Reached only if the signal could not be raised, as SIGKILL cannot be caught.
            return fail(2, "app kill: this platform cannot end the process");
        } else {
            engine.ApplicationPause(a[0] == "pause");
        }
    } else if (cmd.verb == "dump") {
        // Dumping leaves the mark where it is, and without a hook the output is still an empty
        // JSON object.
        out << (host_.dump ? host_.dump(sounds_.Started()) : std::string("{}")) << "\n";
    } else if (cmd.verb == "autopilot") {
        if (!host_.autopilot)
            return fail(2, "this build has no autopilot");
        Status s = host_.autopilot(a[0]);
        if (!s.Ok())
            return fail(2, s.error);
    } else if (cmd.verb == "screenshot") {
        if (!host_.screenshot)
            return fail(2, "screenshots need the renderer, which this build does not have");
        Status s = host_.screenshot(a[0]);
        if (!s.Ok())
            return fail(2, s.error);
    }
    return 0;
}

} // namespace platform
