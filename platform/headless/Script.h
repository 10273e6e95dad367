#pragma once
// The script language of the headless driver: one command per line, '#' starts a comment
// (docs/scripts.md describes it in full).
//
//   frames N | wait SECONDS                  advance the game (frames of 1/60 s), at most an hour
//   tap [X Y] | tap PATH                     a finger down, and up on the next frame (default: the
//                                            centre; PATH: the centre of that element or sprite)
//   swipe left|right|up|down [PIXELS]        down, a drag over 6 frames (default 120 px), up
//   press X Y | drag X Y | release           the finger step by step
//   key escape|left|right|up|down|a|d|backquote   a key going down this frame
//   call Component.Operation [ARG ...]       invoke an operation by name
//   set PATH VALUE | get PATH                write or print a value
//   expect PATH OP VALUE                     OP is == != < <= > >=
//   expect [no] sound CLIP [on CHANNEL]      CLIP (or * for any) was heard since the last sounds
//   sounds                                   print the voices started since the last sounds
//   rect PATH                                print an element's or sprite's rectangle on screen
//   clock YYYY-MM-DDTHH:MM:SS                move the local calendar
//   network on|off                           network reachability
//   app pause | app resume | app quit        the platform's notifications
//   dump                                     the game's state as JSON on stdout
//   screenshot FILE.png
//   autopilot LEVEL|off                      a bot plays on from here (or stops)
//
// A VALUE is an integer, a decimal, true, false, null, a "string", a colour #RRGGBB or
// #RRGGBBAA, or a list [V, V, ...] (a vector is a list of two or three numbers).
//
// Parsing checks the syntax of every line before anything runs: the arguments' shapes, numbers
// that are finite and within kMaxCoordinate, the bounds of frames and wait, a screenshot's
// ".png". A script is read as a stream, a line at a time, so a long script costs no more memory
// than a short one.

#include "platform/object/Value.h"
#include "platform/system/Result.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace platform {

// The longest advance one frames or wait command may ask for: an hour of game time.
inline constexpr long long kMaxScriptFrames = 60LL * 60 * 60;
inline constexpr double kMaxScriptWait = 60.0 * 60;
// The largest magnitude of a number argument (pixels of tap, swipe, press, drag).
inline constexpr double kMaxCoordinate = 1e6;
// The longest line a script may hold, in bytes; a longer one is refused as malformed.
inline constexpr size_t kMaxScriptLine = 64 * 1024;
// The most arguments a call may pass.
inline constexpr size_t kMaxCallArguments = 8;

struct ScriptCommand {
    int line = 0;
    std::string text; // the line as written, for messages
    std::string verb;
    std::vector<std::string> words; // arguments after the verb, strings unquoted
    Value literal;                  // the VALUE of set / expect, or the first ARG of call
    bool hasLiteral = false;
    std::vector<Value> arguments; // every ARG of call, in order
    long long frames = 0;         // the frames of frames and wait, checked against kMaxScriptFrames
};

// Reads a script a line at a time from a stream. Each Next gives the next command, skipping
// blank and comment lines; a malformed line is refused naming it ("line 3: ...").
class ScriptReader {
public:
    explicit ScriptReader(std::istream& in) : in_(in) {}

    // True with the next command in `out`, false at the end of the script, or an error.
    Result<bool> Next(ScriptCommand& out);

private:
    std::istream& in_;
    int line_ = 0;
};

// Parses a whole script; the error names the first bad line ("line 3: ...").
Result<std::vector<ScriptCommand>> ParseScript(const std::string& text);

// A literal as scripts write it: integer, decimal, true, false, null, "string", #RRGGBB[AA] or
// a list [V, V, ...].
Result<Value> ParseLiteral(const std::string& word);

} // namespace platform
