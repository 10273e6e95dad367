/*
 * Turns script text into commands whose form has been checked, without running anything.
 * ScriptReader::Next takes one line from the stream; ParseLine splits it into words, looks the
 * verb up in Shapes and fits the arguments to that verb's shape, or hands them to ParseSpecial.
 * Values go through ParseLiteralAt, which calls itself through ParseList for nested lists. A
 * failure travels back up as text, and Next puts the line number in front of it. Between lines the
 * reader carries just the stream position and its line count.
 */
#include "platform/headless/Script.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

namespace platform {
namespace {

// Splits a line into words. A double-quoted word keeps its spaces and is marked quoted; a
// word starting with [ runs to its matching ], spaces included; a quoted part inside a word
// (child("Close Button")) keeps its spaces and quotes. '#' starts a comment unless it starts a
// colour (#RRGGBB or #RRGGBBAA) after the first word.
struct Word {
    std::string text;
    // Tells the string "5" from the number 5 and the string "true" from the boolean, since the
    // text no longer has its quotes.
    bool quoted = false;
};

// The cast matters for bytes above 127: passing a negative char to isxdigit is undefined
// behaviour.
bool IsHex(char ch) {
    return std::isxdigit(static_cast<unsigned char>(ch)) != 0;
}

bool IsSpace(char ch) {
    return std::isspace(static_cast<unsigned char>(ch)) != 0;
}

// The length of the colour word at `i` (a '#'), or 0 when it is not one.
size_t ColourWordAt(const std::string& line, size_t i) {
    size_t n = 1;
    while (i + n < line.size() && IsHex(line[i + n]))
        ++n;
    // n counts the '#', so #FF8000 gives 7 and #FF800080 gives 9. The word must also end there:
    // #FF8000x and #FFF both give 0.
    bool ends = i + n == line.size() || IsSpace(line[i + n]);
    return ends && (n == 7 || n == 9) ? n : 0;
}

// Reads a quoted string starting after its opening quote; `raw` keeps the quotes and escapes.
bool ReadQuoted(const std::string& line, size_t& i, std::string& out, bool raw) {
    // A list is read raw and decoded once, when ParseList reads its items. Decoding in both places
    // would turn an escaped quote into the end of its string.
    if (raw)
        out += '"';
    while (i < line.size()) {
        char c = line[i++];
        // A backslash shields the next character, so \" does not close the string. One at the very
        // end of the line is kept as an ordinary character, and the string then counts as
        // unterminated.
        if (c == '\\' && i < line.size()) {
            char e = line[i++];
            if (raw)
                out += {c, e};
            else
                out += e == 'n' ? '\n' : e;
        } else if (c == '"') {
            if (raw)
                out += c;
            return true;
        } else {
            out += c;
        }
    }
    return false;
}

// Walks the line once and picks the kind of word by its first character. A quoted or bracketed
// word ends at its closing mark, so text that follows directly, as b in "a"b, starts a word of its
// own.
Result<std::vector<Word>> SplitWords(const std::string& line) {
    using Words = Result<std::vector<Word>>;
    std::vector<Word> words;
    size_t i = 0;
    while (i < line.size()) {
        char ch = line[i];
        if (IsSpace(ch)) {
            ++i;
            continue;
        }
        Word w;
        if (ch == '#') {
            // This branch sees a '#' just at the start of a word, so a#b stays whole. In `set P
            // #FF0000 # red` the first '#' gives a value of 7 characters and the second ends the
            // line. A comment whose first word is itself six or eight hex digits, like #facade, is
            // taken as a colour.
            size_t n = words.empty() ? 0 : ColourWordAt(line, i); // a line never starts with a value
            if (n == 0)
                break;
            w.text = line.substr(i, n);
            i += n;
        } else if (ch == '"') {
            w.quoted = true;
            ++i;
            if (!ReadQuoted(line, i, w.text, false))
                return Words::Fail("unterminated string");
        } else if (ch == '[') {
            int depth = 0;
            while (i < line.size()) {
                char c = line[i++];
                // Quoted text is copied without touching depth, so a bracket inside a string, as
                // in ["]"], does not close the list.
                if (c == '"') {
                    if (!ReadQuoted(line, i, w.text, true))
                        return Words::Fail("unterminated string");
                    continue;
                }
                w.text += c;
                depth += c == '[' ? 1 : c == ']' ? -1 : 0;
                if (depth == 0)
                    break;
            }
            if (depth != 0)
                return Words::Fail("missing ] in " + w.text);
        } else {
            while (i < line.size() && !IsSpace(line[i])) {
                char c = line[i++];
                if (c != '"') {
                    w.text += c;
                } else if (!ReadQuoted(line, i, w.text, true)) {
                    return Words::Fail("unterminated string");
                }
            }
        }
        words.push_back(std::move(w));
    }
    return Words::Success(std::move(words));
}

// A sign counts as one just when something follows it, so -5 and +5 pass while a lone - and an
// empty word fail. The size of the number is not checked here; that happens when it is converted.
bool IsInteger(const std::string& s) {
    size_t i = (s.size() > 1 && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
    if (i >= s.size())
        return false;
    for (; i < s.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i])))
            return false;
    return true;
}

// A decimal as scripts write it: digits, a sign, a point and an exponent (no spaces, no hex).
bool IsDecimal(const std::string& s) {
    // The character filter keeps out forms that strtod would accept, such as inf, nan, 0x1F and
    // leading spaces. The end check then refuses a half-read word such as 1e or 1.2.3.
    if (s.empty() || s.find_first_not_of("0123456789+-.eE") != std::string::npos)
        return false;
    char* end = nullptr;
    std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size() &&
           (std::isdigit(static_cast<unsigned char>(s.back())) || s.back() == '.');
}

// The value of a number word (IsInteger or IsDecimal); false when it is out of a double's range.
bool NumberOf(const std::string& s, double& value) {
    // strtod reports overflow through errno but does not clear it, so an ERANGE left by an earlier
    // call would make a good number fail.
    errno = 0;
    value = std::strtod(s.c_str(), nullptr);
    return errno != ERANGE && std::isfinite(value);
}

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Argument shapes of each verb: n = number, w = word, v = literal; '?' marks the rest optional.
// tap, call and expect have forms of their own (ParseSpecial).
const std::map<std::string, std::string>& Shapes() {
    // The empty shapes of tap, call and expect are there so that the lookup in ParseLine knows
    // these verbs; it hands them to ParseSpecial before reading a shape.
    static const std::map<std::string, std::string> shapes = {
        {"frames", "n"}, {"wait", "n"},       {"tap", ""},      {"swipe", "w?n"},   {"press", "nn"},
        {"drag", "nn"},  {"release", ""},     {"key", "w"},     {"call", ""},       {"set", "wv"},
        {"get", "w"},    {"expect", ""},      {"clock", "w"},   {"app", "w"},       {"dump", ""},
        {"sounds", ""},  {"screenshot", "w"}, {"network", "w"}, {"autopilot", "w"}, {"rect", "w"}};
    return shapes;
}

// The nesting of lists a literal may hold.
constexpr int kMaxListDepth = 8;

Result<Value> ParseLiteralAt(const std::string& word, int depth);

// Splits the inside of a list literal at its top-level commas.
Result<std::vector<std::string>> ListItems(const std::string& inside) {
    std::vector<std::string> items;
    std::string item;
    int depth = 0;
    bool quoted = false;
    for (size_t i = 0; i < inside.size(); ++i) {
        char c = inside[i];
        if (quoted) {
            item += c;
            if (c == '\\' && i + 1 < inside.size())
                item += inside[++i];
            else if (c == '"')
                quoted = false;
            continue;
        }
        if (c == '"')
            quoted = true;
        // Commas inside an inner list are met at a depth above 0 and stay in the item: 1, [2, 3]
        // gives the two items 1 and [2, 3].
        depth += c == '[' ? 1 : c == ']' ? -1 : 0;
        if (c == ',' && depth == 0) {
            items.push_back(item);
            item.clear();
            continue;
        }
        item += c;
    }
    items.push_back(item);
    for (std::string& it : items) {
        size_t first = it.find_first_not_of(" \t");
        size_t last = it.find_last_not_of(" \t");
        it = first == std::string::npos ? std::string{} : it.substr(first, last - first + 1);
    }
    // Splitting an empty inside still yields one empty item, which here means an empty list. Other
    // empty items are errors, so [1,] and [,] are refused.
    if (items.size() == 1 && items[0].empty())
        items.clear(); // []
    for (const std::string& it : items)
        if (it.empty())
            return Result<std::vector<std::string>>::Fail("empty item in a list");
    return Result<std::vector<std::string>>::Success(std::move(items));
}

Result<Value> ParseList(const std::string& word, int depth) {
    // The outermost list has depth 0 and each level adds one, so lists at depths 0 to 8 pass and
    // one at depth 9 is refused. This bounds the recursion for a line full of opening brackets.
    if (depth > kMaxListDepth)
        return Result<Value>::Fail("lists nested too deep: " + word);
    if (word.size() < 2 || word.back() != ']')
        return Result<Value>::Fail("not a list: " + word);
    auto items = ListItems(word.substr(1, word.size() - 2));
    if (!items.Ok())
        return Result<Value>::Fail(items.error + ": " + word);
    Value list = Value::List({});
    for (const std::string& item : items.value) {
        // front() is valid because ListItems returns no empty item. A string item must end at its
        // closing quote, so "a"b is refused.
        if (item.front() == '"') {
            size_t i = 1;
            std::string text;
            if (!ReadQuoted(item, i, text, false) || i != item.size())
                return Result<Value>::Fail("bad string in a list: " + item);
            list.list.push_back(Value::String(std::move(text)));
            continue;
        }
        auto v = ParseLiteralAt(item, depth + 1);
        if (!v.Ok())
            return v;
        list.list.push_back(std::move(v.value));
    }
    return Result<Value>::Success(std::move(list));
}

// Checking the whole word first means that std::stoi meets hex digits alone and cannot throw.
// #FF8000 gives red 255/255 = 1, green 128/255 (about 0.502), blue 0 and, with no fourth pair,
// alpha 1.
Result<Value> ParseColour(const std::string& word) {
    if (ColourWordAt(word, 0) != word.size())
        return Result<Value>::Fail("not a colour: " + word + " (colours are #RRGGBB or #RRGGBBAA)");
    auto channel = [&](size_t at) {
        return static_cast<float>(std::stoi(word.substr(at, 2), nullptr, 16)) / 255;
    };
    Color c{channel(1), channel(3), channel(5), word.size() == 9 ? channel(7) : 1.0f};
    return Result<Value>::Success(Value::Colour(c));
}

// The order of the tests decides the type. An integer word would also pass IsDecimal, so it is
// tested first: 3 becomes an Int and 3.0 a Float. A word that fits no form is an error, which
// catches strings written without quotes.
Result<Value> ParseLiteralAt(const std::string& word, int depth) {
    if (word == "true" || word == "false")
        return Result<Value>::Success(Value::Bool(word == "true"));
    if (word == "null")
        return Result<Value>::Success(Value{});
    if (!word.empty() && word[0] == '#')
        return ParseColour(word);
    if (!word.empty() && word[0] == '[')
        return ParseList(word, depth);
    if (IsInteger(word)) {
        errno = 0;
        long long n = std::strtoll(word.c_str(), nullptr, 10);
        // strtoll clamps a value too large for long long and sets ERANGE; the other two tests hold
        // the result to 32 bits. 2147483647 passes, while 2147483648 is refused and does not fall
        // through to the decimals.
        if (errno == ERANGE || n < -2147483648LL || n > 2147483647LL)
            return Result<Value>::Fail("integer out of range: " + word);
        return Result<Value>::Success(Value::Int(static_cast<int>(n)));
    }
    if (IsDecimal(word)) {
        double d = 0;
        // The limit lies just below the largest float, about 3.4028e38, so the narrowing to float
        // cannot overflow.
        if (!NumberOf(word, d) || std::fabs(d) > 3.4e38)
            return Result<Value>::Fail("number out of range: " + word);
        return Result<Value>::Success(Value::Float(static_cast<float>(d)));
    }
    return Result<Value>::Fail("not a value: " + word + " (strings are written in double quotes)");
}

Result<Value> LiteralOf(const Word& w) {
    if (w.quoted)
        return Result<Value>::Success(Value::String(w.text));
    return ParseLiteralAt(w.text, 0);
}

bool IsNumberWord(const Word& w) {
    return !w.quoted && (IsInteger(w.text) || IsDecimal(w.text));
}

// The forms of tap, call and expect, whose arguments vary more than a shape says. Returns an
// empty string when the command is well formed, else why not.
std::string ParseSpecial(ScriptCommand& cmd, const std::vector<Word>& args) {
    const size_t given = args.size();
    if (cmd.verb == "tap") {
        // A single bare number is refused so that a tap with its Y forgotten is not taken for a
        // path.
        if (given == 1) {
            if (IsNumberWord(args[0]))
                return "tap takes both X and Y, a PATH, or nothing";
            cmd.words.push_back(args[0].text);
            return {};
        }
        if (given > 2)
            return "tap takes 0 to 2 arguments, not " + std::to_string(given);
        // With no arguments the loop does nothing and words stays empty. With two, X and Y are
        // kept as text once their range is checked.
        for (const Word& w : args) {
            double number = 0;
            if (!IsNumberWord(w))
                return "not a number: " + w.text;
            if (!NumberOf(w.text, number) || std::fabs(number) > kMaxCoordinate)
                return "number out of range: " + w.text;
            cmd.words.push_back(w.text);
        }
        return {};
    }
    if (cmd.verb == "call") {
        // The limit counts the operation's name as well: with kMaxCallArguments at 8, up to 9
        // words pass.
        if (given < 1 || given > kMaxCallArguments + 1)
            return "call takes Component.Operation and up to " + std::to_string(kMaxCallArguments) +
                   " arguments";
        if (args[0].quoted || args[0].text.find('.') == std::string::npos)
            return "call takes Component.Operation";
        cmd.words.push_back(args[0].text);
        for (size_t i = 1; i < given; ++i) {
            auto v = LiteralOf(args[i]);
            if (!v.Ok())
                return v.error;
            cmd.arguments.push_back(std::move(v.value));
        }
        if (!cmd.arguments.empty()) {
            cmd.literal = cmd.arguments[0];
            cmd.hasLiteral = true;
        }
        return {};
    }
    // expect: PATH OP VALUE, or [no] sound CLIP [on CHANNEL]
    const bool no = given > 0 && !args[0].quoted && args[0].text == "no";
    // The index where sound would stand. `expect no sound click on music` has 5 arguments, so at
    // is 1 and rest is 3: the clip is args[2], the word on is args[3] and the channel is args[4].
    // When sound does not follow, no is read as an ordinary path.
    const size_t at = no ? 1 : 0;
    if (given > at && !args[at].quoted && args[at].text == "sound") {
        const size_t rest = given - at - 1;
        if (rest != 1 && !(rest == 3 && !args[at + 2].quoted && args[at + 2].text == "on"))
            return std::string("expect ") + (no ? "no " : "") + "sound takes CLIP [on CHANNEL]";
        // The rewritten verb records which form was given; words then holds the clip and, with
        // `on`, the channel.
        cmd.verb = no ? "expect no sound" : "expect sound";
        cmd.words.push_back(args[at + 1].text);
        if (rest == 3)
            cmd.words.push_back(args[at + 3].text);
        return {};
    }
    if (given != 3)
        return "expect takes PATH OP VALUE, or [no] sound CLIP [on CHANNEL]";
    const std::string& op = args[1].text;
    if (op != "==" && op != "!=" && op != "<" && op != "<=" && op != ">" && op != ">=")
        return "unknown comparison " + op;
    cmd.words = {args[0].text, op};
    auto v = LiteralOf(args[2]);
    if (!v.Ok())
        return v.error;
    cmd.literal = std::move(v.value);
    cmd.hasLiteral = true;
    return {};
}

// One line as a command; false in `isCommand` for a blank or comment line. The error is why.
std::string ParseLine(const std::string& line, int lineNumber, ScriptCommand& cmd, bool& isCommand) {
    // Cleared first so that an early return, for an error or a blank line, leaves it false. It
    // turns true only once the command has passed its checks.
    isCommand = false;
    auto split = SplitWords(line);
    if (!split.Ok())
        return split.error;
    if (split.value.empty())
        return {};
    // Callers reuse one command for line after line; without this reset, words and arguments of
    // the previous line would stay in it.
    cmd = ScriptCommand{};
    cmd.line = lineNumber;
    cmd.text = line;
    cmd.verb = split.value[0].text;
    auto shape = Shapes().find(cmd.verb);
    if (shape == Shapes().end() || split.value[0].quoted)
        return "unknown command \"" + cmd.verb + "\"";
    const std::vector<Word> args(split.value.begin() + 1, split.value.end());
    if (cmd.verb == "tap" || cmd.verb == "call" || cmd.verb == "expect") {
        std::string why = ParseSpecial(cmd, args);
        isCommand = why.empty();
        return why;
    }
    const std::string& pattern = shape->second;
    // The position of '?' is the number of required arguments. For swipe, w?n gives required 1 and
    // kinds wn, so 1 or 2 arguments pass; for set, wv has no '?' and both are needed.
    size_t required = pattern.find('?') == std::string::npos ? pattern.size() : pattern.find('?');
    std::string kinds;
    for (char k : pattern)
        if (k != '?')
            kinds += k;
    size_t given = args.size();
    if (given < required || given > kinds.size())
        return cmd.verb + " takes " +
               (required == kinds.size() ? std::to_string(required)
                                         : std::to_string(required) + " to " + std::to_string(kinds.size())) +
               " arguments, not " + std::to_string(given);
    for (size_t i = 0; i < given; ++i) {
        const Word& w = args[i];
        switch (kinds[i]) {
        case 'n': {
            double number = 0;
            if (!IsNumberWord(w))
                return "not a number: " + w.text;
            // frames and wait are held to tighter bounds further down, with messages that name
            // their range, so the coordinate limit is not applied to them.
            const bool duration = cmd.verb == "frames" || cmd.verb == "wait";
            if (!NumberOf(w.text, number) || (!duration && std::fabs(number) > kMaxCoordinate))
                return "number out of range: " + w.text;
            cmd.words.push_back(w.text);
            break;
        }
        case 'w':
            cmd.words.push_back(w.text);
            break;
        case 'v': {
            auto v = LiteralOf(w);
            if (!v.Ok())
                return v.error;
            cmd.literal = std::move(v.value);
            cmd.hasLiteral = true;
            break;
        }
        }
    }
    const std::string& verb = cmd.verb;
    // Holds the n and w arguments but not a v. Each verb tested below has a required n or w first,
    // so a[0] exists wherever it is read.
    const auto& a = cmd.words;
    if (verb == "swipe" && a[0] != "left" && a[0] != "right" && a[0] != "up" && a[0] != "down")
        return "swipe goes left, right, up or down";
    if (verb == "key" && a[0] != "escape" && a[0] != "left" && a[0] != "right" && a[0] != "up" &&
        a[0] != "down" && a[0] != "a" && a[0] != "d" && a[0] != "backquote")
        return "unknown key " + a[0];
    if (verb == "app" && a[0] != "pause" && a[0] != "resume" && a[0] != "quit" && a[0] != "kill")
        return "app takes pause, resume, quit or kill";
    if (verb == "network" && a[0] != "on" && a[0] != "off")
        return "network takes on or off";
    if (verb == "frames") {
        double n = 0;
        // The highest count is 60 * 60 * 60 = 216000. IsInteger refuses 1.5, which the cast below
        // would otherwise cut to 1.
        if (!IsInteger(a[0]) || !NumberOf(a[0], n) || n < 0 || n > kMaxScriptFrames)
            return "frames takes a whole number from 0 to " + std::to_string(kMaxScriptFrames) + " (an hour)";
        cmd.frames = static_cast<long long>(n);
    }
    if (verb == "wait") {
        double seconds = 0;
        if (!NumberOf(a[0], seconds) || seconds < 0 || seconds > kMaxScriptWait)
            return "wait takes 0 to " + std::to_string(static_cast<int>(kMaxScriptWait)) +
                   " seconds (an hour)";
        // Rounds up to whole frames, less a small allowance so that a tiny excess adds no frame:
        // 0.016667 s is 1.00002 frames and gives 1, while 0.51 s is 30.6 frames and gives 31. A
        // wait of 0 gives 0.
        cmd.frames = static_cast<long long>(std::ceil(seconds * 60 - 1e-4));
    }
    if (verb == "screenshot" && !EndsWith(a[0], ".png"))
        return "screenshot takes a file name ending in .png";
    isCommand = true;
    return {};
}

} // namespace

Result<Value> ParseLiteral(const std::string& word) {
    return ParseLiteralAt(word, 0);
}

// Loops past blank and comment lines until it has a command, an error or the end. After the error
// for an overlong line the stream still stands inside that line, so reading on would parse its
// tail as a new one.
Result<bool> ScriptReader::Next(ScriptCommand& out) {
    std::string line;
    while (in_.good()) {
        // A line is read up to kMaxScriptLine bytes; the rest of a longer one is refused unread.
        line.clear();
        bool ended = false, tooLong = false;
        for (int c; (c = in_.get()) != std::char_traits<char>::eof();) {
            if (c == '\n') {
                ended = true;
                break;
            }
            // Tested before the append, so a line of exactly kMaxScriptLine bytes passes if its
            // newline comes next, and one more byte is refused.
            if (line.size() == kMaxScriptLine) {
                tooLong = true;
                break;
            }
            line += static_cast<char>(c);
        }
        // Nothing after the final newline is not a line, so it is not counted. A last line without
        // a newline has text and is still parsed.
        if (!ended && !tooLong && line.empty() && !in_.good())
            return Result<bool>::Success(false);
        ++line_;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        auto fail = [&](const std::string& why) {
            return Result<bool>::Fail("line " + std::to_string(line_) + ": " + why + "\n  " + line);
        };
        if (tooLong) {
            // The message quotes the line, so it is cut to 40 bytes first; fail holds a reference
            // and sees the short form.
            line.resize(40);
            return fail("longer than " + std::to_string(kMaxScriptLine) + " bytes");
        }
        bool isCommand = false;
        std::string why = ParseLine(line, line_, out, isCommand);
        if (!why.empty())
            return fail(why);
        if (isCommand)
            return Result<bool>::Success(true);
    }
    return Result<bool>::Success(false);
}

Result<std::vector<ScriptCommand>> ParseScript(const std::string& text) {
    std::istringstream in(text);
    ScriptReader reader(in);
    std::vector<ScriptCommand> commands;
    ScriptCommand cmd;
    for (;;) {
        auto next = reader.Next(cmd);
        if (!next.Ok())
            return Result<std::vector<ScriptCommand>>::Fail(next.error);
        if (!next.value)
            break;
        // cmd may be moved from because ParseLine assigns it a fresh ScriptCommand before filling
        // it again.
        commands.push_back(std::move(cmd));
    }
    return Result<std::vector<ScriptCommand>>::Success(std::move(commands));
}

} // namespace platform
