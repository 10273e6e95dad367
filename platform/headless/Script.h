#pragma once
// The script language of the headless driver: one command per line, '#' starts a comment.
//
//   frames N | wait SECONDS                  advance the game (frames of 1/60 s), at most an hour
//   tap [X Y]                                a finger down, and up on the next frame
//   swipe left|right|up|down [PIXELS]        down, a drag over 6 frames (default 120 px), up
//   press X Y | drag X Y | release           the finger step by step
//   key escape|left|right|up|down|a|d|backquote   a key going down this frame
//   call Component.Operation [ARG]           invoke an operation by name
//   set PATH VALUE | get PATH                write or print a value
//   expect PATH OP VALUE                     OP is == != < <= > >=
//   clock YYYY-MM-DDTHH:MM:SS                move the local calendar
//   network on|off                           network reachability
//   app pause | app resume | app quit        the platform's notifications
//   dump                                     the game's state as JSON on stdout
//   screenshot FILE.png
//   autopilot LEVEL|off                      a bot plays on from here (or stops)
//
// Parsing checks the syntax of every line before anything runs: the arguments' shapes, numbers
// that are finite and within kMaxCoordinate, the bounds of frames and wait, a screenshot's
// ".png".

#include "platform/object/Value.h"
#include "platform/system/Result.h"

#include <string>
#include <vector>

namespace platform {

// The longest advance one frames or wait command may ask for: an hour of game time.
inline constexpr long long kMaxScriptFrames = 60LL * 60 * 60;
inline constexpr double kMaxScriptWait = 60.0 * 60;
// The largest magnitude of a number argument (pixels of tap, swipe, press, drag).
inline constexpr double kMaxCoordinate = 1e6;

struct ScriptCommand {
    int line = 0;
    std::string text; // the line as written, for messages
    std::string verb;
    std::vector<std::string> words; // arguments after the verb, strings unquoted
    Value literal;                  // the VALUE of set / expect, or the ARG of call
    bool hasLiteral = false;
    long long frames = 0; // the frames of frames and wait, checked against kMaxScriptFrames
};

// Parses a whole script; the error names the first bad line ("line 3: ...").
Result<std::vector<ScriptCommand>> ParseScript(const std::string& text);

// A literal as scripts write it: integer, decimal, true, false, null or "string".
Result<Value> ParseLiteral(const std::string& word);

} // namespace platform
