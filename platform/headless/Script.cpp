/*
 * Turns script text into a list of checked commands before a single one runs. ParseScript goes
 * line by line, has SplitWords cut the line into words, looks up the verb's argument pattern in
 * Shapes and sorts the arguments into plain words and one typed literal. Rules for single verbs
 * follow, and frames and wait both end up as a frame count. The first bad line ends the parse, so
 * the caller gets the whole script or an error.
 */
#include "platform/headless/Script.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>

namespace platform {
namespace {

// Splits a line into words; a double-quoted word keeps its spaces and is marked quoted.
struct Word {
    std::string text;
    // Keeps "12" in quotes a string: ParseScript refuses a quoted word as a number or a verb and
    // stores it unparsed as a literal.
    bool quoted = false;
};

// A # opens a comment just where a word would begin, so a#b stays one word. A closing quote ends
// its word even with no space after it, and an empty pair of quotes still counts as an argument.
Result<std::vector<Word>> SplitWords(const std::string& line) {
    std::vector<Word> words;
    size_t i = 0;
    while (i < line.size()) {
        char ch = line[i];
        if (std::isspace(static_cast<unsigned char>(ch))) {
            ++i;
            continue;
        }
        if (ch == '#')
            break;
        Word w;
        if (ch == '"') {
            w.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                // A backslash takes the next character as it is, so an escaped quote does not
                // close the string; an escaped n alone becomes a line break.
                if (c == '\\' && i < line.size()) {
                    char e = line[i++];
                    w.text += e == 'n' ? '\n' : e;
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    w.text += c;
                }
            }
            if (!closed)
                return Result<std::vector<Word>>::Fail("unterminated string");
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
                w.text += line[i++];
        }
        words.push_back(std::move(w));
    }
    return Result<std::vector<Word>>::Success(std::move(words));
}

bool IsInteger(const std::string& s) {
    size_t i = (s.size() > 1 && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
    if (i >= s.size())
        return false;
    for (; i < s.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i])))
            return false;
    return true;
}

bool IsDecimal(const std::string& s) {
    if (s.empty())
        return false;
    char* end = nullptr;
    std::strtod(s.c_str(), &end);
    // strtod must use up the whole word, which rules out 1.5x. It would also read inf and nan to
    // their end; the test of the last character turns those away, while 5. and 1e3 pass.
    return end == s.c_str() + s.size() &&
           (std::isdigit(static_cast<unsigned char>(s.back())) || s.back() == '.');
}

// The value of a number word (IsInteger or IsDecimal); false when it is out of a double's range.
bool NumberOf(const std::string& s, double& value) {
    // strtod does not clear errno on success, so a value left by an earlier call would make a good
    // number fail. For 1e999 it returns infinity and sets ERANGE.
    errno = 0;
    value = std::strtod(s.c_str(), nullptr);
    return errno != ERANGE && std::isfinite(value);
}

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Argument shapes of each verb: n = number, w = word, v = literal; '?' marks the rest optional.
const std::map<std::string, std::string>& Shapes() {
    // In w?n the word is required and the number optional, so swipe takes 1 or 2 arguments. A new
    // verb needs an entry here and a branch in ScriptRunner::Execute, which returns 0 without
    // acting on a verb it does not know.
    static const std::map<std::string, std::string> shapes = {
        {"frames", "n"},     {"wait", "n"},     {"tap", "?nn"},    {"swipe", "w?n"}, {"press", "nn"},
        {"drag", "nn"},      {"release", ""},   {"key", "w"},      {"call", "w?v"},  {"set", "wv"},
        {"get", "w"},        {"expect", "wwv"}, {"clock", "w"},    {"app", "w"},     {"dump", ""},
        {"screenshot", "w"}, {"network", "w"},  {"autopilot", "w"}};
    return shapes;
}

} // namespace

Result<Value> ParseLiteral(const std::string& word) {
    if (word == "true" || word == "false")
        return Result<Value>::Success(Value::Bool(word == "true"));
    if (word == "null")
        return Result<Value>::Success(Value{});
    // Integers are tried before decimals because IsDecimal accepts them too: 5 becomes an Int and
    // 5.0 a Float. An integer outside 32 bits, such as 3000000000, is an error and does not fall
    // through to Float.
    if (IsInteger(word)) {
        errno = 0;
        long long n = std::strtoll(word.c_str(), nullptr, 10);
        if (errno == ERANGE || n < -2147483648LL || n > 2147483647LL)
            return Result<Value>::Fail("integer out of range: " + word);
        return Result<Value>::Success(Value::Int(static_cast<int>(n)));
    }
    if (IsDecimal(word)) {
        double d = 0;
        if (!NumberOf(word, d) || std::fabs(d) > 3.4e38)
            return Result<Value>::Fail("number out of range: " + word);
        return Result<Value>::Success(Value::Float(static_cast<float>(d)));
    }
    return Result<Value>::Fail("not a value: " + word + " (strings are written in double quotes)");
}

Result<std::vector<ScriptCommand>> ParseScript(const std::string& text) {
    std::vector<ScriptCommand> commands;
    int lineNumber = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        start = end + 1;
        ++lineNumber;
        // Captures by reference, so each message carries the line in hand. Blank lines are counted
        // too, which keeps the numbers in step with the file.
        auto fail = [&](const std::string& why) {
            return Result<std::vector<ScriptCommand>>::Fail("line " + std::to_string(lineNumber) + ": " +
                                                            why + "\n  " + line);
        };
        auto split = SplitWords(line);
        if (!split.Ok())
            return fail(split.error);
        if (split.value.empty())
            continue;
        ScriptCommand cmd;
        cmd.line = lineNumber;
        cmd.text = line;
        cmd.verb = split.value[0].text;
        auto shape = Shapes().find(cmd.verb);
        if (shape == Shapes().end() || split.value[0].quoted)
            return fail("unknown command \"" + cmd.verb + "\"");
        const std::string& pattern = shape->second;
        // The place of ? equals the number of required arguments: for w?n it is 1, kinds becomes
        // wn, and 1 or 2 arguments pass. The count check is also what keeps kinds[i] and the a[0]
        // and a[1] below within bounds.
        size_t required = pattern.find('?') == std::string::npos ? pattern.size() : pattern.find('?');
        std::string kinds;
        for (char k : pattern)
            if (k != '?')
                kinds += k;
        size_t given = split.value.size() - 1;
        if (given < required || given > kinds.size())
            return fail(cmd.verb + " takes " +
                        (required == kinds.size()
                             ? std::to_string(required)
                             : std::to_string(required) + " to " + std::to_string(kinds.size())) +
                        " arguments, not " + std::to_string(given));
        // The pattern ?nn lets 0 to 2 arguments through, so a lone X has to be caught here.
        if (cmd.verb == "tap" && given == 1)
            return fail("tap takes both X and Y, or neither");
        for (size_t i = 0; i < given; ++i) {
            const Word& w = split.value[i + 1];
            switch (kinds[i]) {
            case 'n': {
                double number = 0;
                if (w.quoted || (!IsInteger(w.text) && !IsDecimal(w.text)))
                    return fail("not a number: " + w.text);
                const bool duration = cmd.verb == "frames" || cmd.verb == "wait";
                if (!NumberOf(w.text, number) || (!duration && std::fabs(number) > kMaxCoordinate))
                    return fail("number out of range: " + w.text);
                cmd.words.push_back(w.text);
                break;
            }
            case 'w':
                cmd.words.push_back(w.text);
                break;
            case 'v': {
                if (w.quoted) {
                    cmd.literal = Value::String(w.text);
                } else {
                    auto v = ParseLiteral(w.text);
                    if (!v.Ok())
                        return fail(v.error);
                    cmd.literal = v.value;
                }
                cmd.hasLiteral = true;
                break;
            }
            }
        }
        // Paths, the clock's date and the autopilot's level stay unchecked text until the command
        // runs. ScriptRunner relies on the lists below: its last choice for a direction, a key or
        // a comparison is taken without a test.
        const std::string& verb = cmd.verb;
        const auto& a = cmd.words;
        if (verb == "swipe" && a[0] != "left" && a[0] != "right" && a[0] != "up" && a[0] != "down")
            return fail("swipe goes left, right, up or down");
        if (verb == "key" && a[0] != "escape" && a[0] != "left" && a[0] != "right" && a[0] != "up" &&
            a[0] != "down" && a[0] != "a" && a[0] != "d" && a[0] != "backquote")
            return fail("unknown key " + a[0]);
        if (verb == "app" && a[0] != "pause" && a[0] != "resume" && a[0] != "quit")
            return fail("app takes pause, resume or quit");
        if (verb == "network" && a[0] != "on" && a[0] != "off")
            return fail("network takes on or off");
        if (verb == "expect" && a[1] != "==" && a[1] != "!=" && a[1] != "<" && a[1] != "<=" && a[1] != ">" &&
            a[1] != ">=")
            return fail("unknown comparison " + a[1]);
        if (verb == "frames") {
            double n = 0;
            // The range is checked on the double, before the cast, so a huge count cannot
            // overflow. IsInteger refuses 10.0 as well as 1.5.
            if (!IsInteger(a[0]) || !NumberOf(a[0], n) || n < 0 || n > kMaxScriptFrames)
                return fail("frames takes a whole number from 0 to " + std::to_string(kMaxScriptFrames) +
                            " (an hour)");
            cmd.frames = static_cast<long long>(n);
        }
        if (verb == "wait") {
            double seconds = 0;
            if (!NumberOf(a[0], seconds) || seconds < 0 || seconds > kMaxScriptWait)
                return fail("wait takes 0 to " + std::to_string(static_cast<int>(kMaxScriptWait)) +
                            " seconds (an hour)");
            // Rounds up to whole frames: 0.51 s is 30.6 frames and becomes 31. Taking off 1e-4
            // first keeps a product that lands a hair above a whole number from costing an extra
            // frame; 0.5 s gives 29.9999 and so 30, and 0 stays 0.
            cmd.frames = static_cast<long long>(std::ceil(seconds * 60 - 1e-4));
        }
        if (verb == "screenshot" && !EndsWith(a[0], ".png"))
            return fail("screenshot takes a file name ending in .png");
        if (verb == "call" && a[0].find('.') == std::string::npos)
            return fail("call takes Component.Operation");
        commands.push_back(std::move(cmd));
    }
    return Result<std::vector<ScriptCommand>>::Success(std::move(commands));
}

} // namespace platform
