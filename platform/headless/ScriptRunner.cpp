/*
 * Carries out parsed commands one after another against the engine. Run hands each to Execute,
 * which queues input, reads or writes object paths or calls a host hook, and advances the game
 * through Frames where the verb needs time to pass. A status other than 0 ends the script at once:
 * 1 for an expect that does not hold, 2 for a command that cannot be carried out. Argument counts
 * and number forms are not tested again, since ParseScript has settled them.
 */
#include "platform/headless/ScriptRunner.h"

#include "platform/engine/Engine.h"
#include "platform/headless/ObjectPath.h"
#include "platform/input/Input.h"
#include "platform/system/Calendar.h"
#include "platform/system/Network.h"

#include <cmath>
#include <cstdlib>
#include <ostream>

namespace platform {
namespace {

constexpr int kSwipeFrames = 6;
constexpr float kDefaultSwipe = 120;

float Number(const std::string& s) {
    return std::strtof(s.c_str(), nullptr);
}

// Numbers compare with a small tolerance so decimals written in a script match floats.
bool Compare(const Value& found, const std::string& op, const Value& want, std::string& why) {
    // -1, 0 and 1 place the found value below, at or above the wanted one; 2 means different with
    // no order between them, which satisfies != alone.
    int order = 0;
    if (found.IsNumber() && want.IsNumber()) {
        double a = found.AsFloat(), b = want.AsFloat();
        if (found.kind == ValueKind::Int && want.kind == ValueKind::Int) {
            a = found.i;
            b = want.i;
        }
        // The margin is 1e-4 up to magnitude 1 and grows in proportion above it: 2.5 against
        // 2.5002 allows 0.00025, so the two count as equal and < fails while <= holds.
        double tolerance = 1e-4 * std::max(1.0, std::max(std::fabs(a), std::fabs(b)));
        order = std::fabs(a - b) <= tolerance ? 0 : (a < b ? -1 : 1);
    } else if (found.kind == ValueKind::Bool && want.kind == ValueKind::Bool) {
        order = found.b == want.b ? 0 : 2;
    } else if ((found.kind == ValueKind::String || found.kind == ValueKind::Asset) &&
               want.kind == ValueKind::String) {
        int c = found.s.compare(want.s);
        order = c == 0 ? 0 : (c < 0 ? -1 : 1);
    } else if (want.kind == ValueKind::None) {
        // An Object value whose object can no longer be found counts as null, so a comparison with
        // null also holds once the object is gone.
        bool isNull =
            found.kind == ValueKind::None || (found.kind == ValueKind::Object && !Object::Find(found.object));
        order = isNull ? 0 : 2;
    } else {
        order = ToString(found) == ToString(want) ? 0 : 2;
    }
    if (order == 2 && op != "==" && op != "!=") {
        why = "values of these kinds cannot be ordered";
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
    // Just >= is left here, as ParseScript lets no other operator through.
    return order >= 0 && order != 2;
}

} // namespace

void ScriptRunner::Frames(long long n) {
    // Both conditions are tested before each frame, so a quit or a content failure drops the rest
    // of a long wait, and a later call in the same command runs no frame.
    for (long long i = 0; i < n && !host_.engine->quitRequested() && host_.engine->contentFailure().empty();
         ++i)
        host_.frame();
}

int ScriptRunner::Run(const std::vector<ScriptCommand>& commands, std::ostream& out, std::ostream& err) {
    for (const ScriptCommand& cmd : commands) {
        int status = Execute(cmd, out, err);
        if (status != 0)
            return status;
        // Content that failed to load leaves the game nowhere to go: the run ends on it.
        if (const std::string& failure = host_.engine->contentFailure(); !failure.empty()) {
            err << host_.scriptName << ": line " << cmd.line << ": the game cannot go on: " << failure
                << "\n";
            return 2;
        }
        // Tested after the content failure, so a quit in the same command cannot hide one. A quit
        // ends the run as a success, and the commands after it, expects included, are not run.
        if (host_.engine->quitRequested())
            return 0;
    }
    return 0;
}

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
        Vec2 at = a.empty() ? centre : Vec2{Number(a[0]), Number(a[1])};
        // Down and up get a frame each, so the game runs one frame with the finger down before it
        // lifts.
        input.QueuePointer(PointerAction::Down, at);
        Frames(1);
        input.QueuePointer(PointerAction::Up, at);
        Frames(1);
    } else if (cmd.verb == "swipe") {
        float length = a.size() > 1 ? Number(a[1]) : kDefaultSwipe;
        Vec2 dir = a[0] == "left"    ? Vec2{-1, 0}
                   : a[0] == "right" ? Vec2{1, 0}
                   : a[0] == "up"    ? Vec2{0, 1}
                                     : Vec2{0, -1};
        input.QueuePointer(PointerAction::Down, centre);
        Frames(1);
        // The moves are spread evenly: with 120 pixels they land 20, 40 and so on to 120 from the
        // centre. With the frames for down and up, a full swipe takes 8 frames.
        for (int i = 1; i <= kSwipeFrames; ++i) {
            input.QueuePointer(PointerAction::Move, centre + dir * (length * i / kSwipeFrames));
            Frames(1);
        }
        input.QueuePointer(PointerAction::Up, centre + dir * length);
        Frames(1);
    } else if (cmd.verb == "press" || cmd.verb == "drag") {
        // No up is queued here, so other commands can run between press, drag and release.
        input.QueuePointer(cmd.verb == "press" ? PointerAction::Down : PointerAction::Move,
                           {Number(a[0]), Number(a[1])});
        Frames(1);
    } else if (cmd.verb == "release") {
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
        input.QueueKeyDown(key);
        Frames(1);
    } else if (cmd.verb == "call") {
        Status s = paths.Call(a[0], cmd.hasLiteral ? cmd.literal : Value{});
        if (!s.Ok())
            return fail(2, s.error);
    } else if (cmd.verb == "set") {
        // Like call, get and expect, this branch runs no frame itself; a script that needs the
        // game to react must advance it with frames or wait.
        Status s = paths.Set(a[0], cmd.literal);
        if (!s.Ok())
            return fail(2, s.error);
    } else if (cmd.verb == "get") {
        auto v = paths.Get(a[0]);
        if (!v.Ok())
            return fail(2, v.error);
        out << a[0] << " = " << ToString(v.value) << "\n";
    } else if (cmd.verb == "expect") {
        auto v = paths.Get(a[0]);
        if (!v.Ok())
            return fail(2, v.error);
        std::string why;
        // A mismatch is status 1, while a path that cannot be read is 2, so a caller can tell a
        // failed check from a broken script.
        if (!Compare(v.value, a[1], cmd.literal, why))
            return fail(1, "expect failed: " + a[0] + " is " + ToString(v.value) + ", expected " + a[1] +
                               " " + ToString(cmd.literal) + (why.empty() ? "" : " (" + why + ")"));
    } else if (cmd.verb == "clock") {
        auto t = LocalDateTime::Parse(a[0]);
        if (!t.Ok())
            return fail(2, t.error);
        engine.calendar().Set(t.value);
    } else if (cmd.verb == "network") {
        engine.network().SetReachable(a[0] == "on");
    } else if (cmd.verb == "app") {
        if (a[0] == "quit")
            engine.ApplicationQuit();
        else
            engine.ApplicationPause(a[0] == "pause");
    } else if (cmd.verb == "dump") {
        // Without a dump hook an empty object keeps the output valid JSON; a missing autopilot or
        // screenshot hook is an error instead.
        out << (host_.dump ? host_.dump() : std::string("{}")) << "\n";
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
