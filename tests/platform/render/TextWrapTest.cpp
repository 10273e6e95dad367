#include "platform/render/TextWrap.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// One unit per character (a UTF-8 sequence counts once).
float Chars(std::string_view line) {
    float n = 0;
    for (char c : line)
        n += (static_cast<unsigned char>(c) & 0xC0) == 0x80 ? 0 : 1;
    return n;
}

TEST(TextWrap, BreaksAtSpacesAndCutsOnlyWordsTooWideForALine) {
    struct Case {
        const char* text;
        float width;
        const char* lines;
    };
    const Case cases[] = {
        {"Collect 500 coins.", 40, "Collect 500 coins."},
        {"Collect 500 coins.", 18, "Collect 500 coins."}, // exactly as wide as the line
        {"Collect 500 coins.", 17, "Collect 500\ncoins."},
        {"a bb ccc dddd", 6, "a bb\nccc\ndddd"},
        {"Hit mud 4 times without crashing in one adventure.", 20,
         "Hit mud 4 times\nwithout crashing in\none adventure."},
        {"abcdefghij", 4, "abcd\nefgh\nij"},
        {"go abcdefghij ok", 4, "go\nabcd\nefgh\nij\nok"},
        {"go abcdefghij k", 4, "go\nabcd\nefgh\nij k"}, // the cut word's last piece takes more
        {"one two\nthree four", 9, "one two\nthree\nfour"},
        {"one\n\ntwo", 9, "one\n\ntwo"},
        {"aaa   bbb", 5, "aaa\nbbb"}, // the spaces at a break go
        {"a  b", 10, "a  b"},         // within a line they stay
        {"  ab cd", 10, "  ab cd"},   // so do a paragraph's leading spaces
        {"ab cd  ", 10, "ab cd"},     // trailing ones go
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 2, "\xC3\xA9\xC3\xA9\n\xC3\xA9\xC3\xA9\n\xC3\xA9"},
        {"wide", 0.5f, "w\ni\nd\ne"}, // at least a character a line
        {"no width at all", 0, "no width at all"},
        {"", 5, ""},
    };
    for (const Case& c : cases) {
        std::string out = "left over";
        WrapText(c.text, c.width, Chars, out);
        EXPECT_EQ(out, c.lines) << '"' << c.text << "\" in " << c.width;
    }
}

TEST(TextWrap, EveryLineFitsWhereTheWordsDo) {
    // A proportional measure: narrow and wide letters, as a real font has.
    auto proportional = [](std::string_view line) {
        float w = 0;
        for (char c : line)
            w += c == 'i' || c == ' ' ? 0.3f : c == 'm' || c == 'W' ? 0.9f : 0.55f;
        return w;
    };
    const std::string text = "Wim swims in the mammoth swimming pool with his mum";
    for (float width : {5.0f, 6.5f, 9.0f, 14.0f}) {
        std::string out;
        WrapText(text, width, proportional, out);
        size_t start = 0, lines = 0;
        std::string joined;
        while (start <= out.size()) {
            size_t end = std::min(out.find('\n', start), out.size());
            std::string_view line = std::string_view(out).substr(start, end - start);
            EXPECT_LE(proportional(line), width) << line;
            joined += (lines++ ? " " : "") + std::string(line);
            start = end + 1;
        }
        EXPECT_EQ(joined, text) << "every word kept, in order, at " << width;
        EXPECT_GT(lines, 1u);
    }
}

// Characters half a line height wide: a measure that follows the size.
float HalfChars(std::string_view line, float fontPixels) {
    return Chars(line) * fontPixels * 0.5f;
}

TEST(TextFit, ShrinksOnlyWhatSpillsOverAndOnlyAsFarAsItMust) {
    struct Case {
        const char* text;
        Vec2 box;
        bool wrap, shrink;
        float fitted; // the line height it is drawn at, of 20
        const char* lines;
    };
    const Case cases[] = {
        {"1234", {100, 20}, false, true, 20, "1234"},                     // 40 wide: fits
        {"12345678", {40, 20}, false, true, 10, "12345678"},              // 80 wide in 40: half the size
        {"12345678", {40, 20}, false, false, 20, "12345678"},             // not asked to shrink: spills over
        {"ab\ncd\nef\ngh", {100, 40}, false, true, 10, "ab\ncd\nef\ngh"}, // four lines in two
        {"aaaa bbbb", {40, 40}, true, true, 20, "aaaa\nbbbb"},            // two wrapped lines fit
        {"aaaa bbbb cccc", {40, 40}, true, true, 40 / 3.0f, "aaaa\nbbbb\ncccc"}, // three do not
        {"aa bb", {20, 10}, true, true, 5, "aa bb"}, // smaller, it is one line again
        {"123456789012345678901234567890",
         {10, 20},
         false,
         true,
         20 * kSmallestFit,
         "123456789012345678901234567890"}, // held at the smallest size
    };
    for (const Case& c : cases) {
        std::string lines = "left over";
        const float fitted = FitText(c.text, c.box, 20, 1, c.wrap, c.shrink, HalfChars, lines);
        EXPECT_NEAR(fitted, c.fitted, 1e-3f) << c.text;
        EXPECT_EQ(lines, c.lines) << c.text;
    }
    // Lines spaced wider take more height: two lines 1.5 sizes apart in 40 fit at 40 / 3.
    std::string lines;
    EXPECT_NEAR(FitText("ab\ncd", {100, 40}, 20, 1.5f, false, true, HalfChars, lines), 40 / 3.0f, 1e-3f);
    EXPECT_EQ(FitText("ab\ncd", {100, 40}, 20, 1, false, true, HalfChars, lines), 20);
}

} // namespace
} // namespace platform
