#include "platform/render/TextWrap.h"

#include <algorithm>

namespace platform {
namespace {

// The length of the UTF-8 character that starts at `at` (a stray continuation byte counts as one).
size_t CharLength(std::string_view s, size_t at) {
    size_t end = at + 1;
    while (end < s.size() && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80)
        ++end;
    return end - at;
}

// Appends `word`, which does not fit a line of its own, as lines of as many characters as fit;
// the last piece stays open on the current line (which starts at `lineStart`).
void CutWord(std::string_view word, float maxWidth, const LineWidth& width, std::string& out,
             size_t& lineStart) {
    size_t at = 0;
    while (at < word.size()) {
        size_t n = CharLength(word, at);
        out.append(word.substr(at, n));
        at += n;
        while (at < word.size()) {
            n = CharLength(word, at);
            out.append(word.substr(at, n));
            if (width(std::string_view(out).substr(lineStart)) > maxWidth) {
                out.resize(out.size() - n);
                break;
            }
            at += n;
        }
        if (at < word.size()) {
            out += '\n';
            lineStart = out.size();
        }
    }
}

void WrapParagraph(std::string_view text, float maxWidth, const LineWidth& width, std::string& out) {
    size_t lineStart = out.size();
    size_t at = 0;
    while (at < text.size()) {
        size_t wordStart = text.find_first_not_of(' ', at);
        if (wordStart == std::string_view::npos) {
            // Spaces at the end of a line that holds words are dropped, as at any break.
            if (out.size() == lineStart)
                out.append(text.substr(at));
            return;
        }
        size_t wordEnd = std::min(text.find(' ', wordStart), text.size());
        const std::string_view gap = text.substr(at, wordStart - at);
        const std::string_view word = text.substr(wordStart, wordEnd - wordStart);
        at = wordEnd;
        const size_t before = out.size();
        out.append(gap).append(word);
        if (width(std::string_view(out).substr(lineStart)) <= maxWidth)
            continue;
        if (before > lineStart) { // the word goes to a line of its own
            out.resize(before);
            out += '\n';
            lineStart = out.size();
            out.append(word);
            if (width(std::string_view(out).substr(lineStart)) <= maxWidth)
                continue;
        }
        out.resize(out.size() - word.size());
        CutWord(word, maxWidth, width, out, lineStart);
    }
}

} // namespace

void WrapText(std::string_view text, float maxWidth, const LineWidth& width, std::string& out) {
    out.clear();
    if (!(maxWidth > 0)) {
        out.assign(text);
        return;
    }
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        WrapParagraph(text.substr(start, end == std::string_view::npos ? end : end - start), maxWidth, width,
                      out);
        if (end == std::string_view::npos)
            return;
        out += '\n';
        start = end + 1;
    }
}

float FitText(std::string_view text, Vec2 box, float fontPixels, float lineSpacing, bool wrap, bool shrink,
              const SizedLineWidth& width, std::string& lines) {
    const float smallest = fontPixels * kSmallestFit;
    const float spacing = lineSpacing > 0 ? lineSpacing : 1;
    float size = fontPixels;
    // Each round scales the size by how far the text spills over; rounding to whole pixels in the
    // backends can leave it a little over, which the next round takes off.
    for (int round = 0; round < 8; ++round) {
        if (wrap)
            WrapText(
                text, box.x, [&width, size](std::string_view line) { return width(line, size); }, lines);
        else
            lines.assign(text);
        if (!shrink || size <= smallest)
            break;
        float widest = 0;
        int count = 0;
        for (size_t start = 0; start <= lines.size(); ++count) {
            const size_t end = std::min(lines.find('\n', start), lines.size());
            widest = std::max(widest, width(std::string_view(lines).substr(start, end - start), size));
            start = end + 1;
        }
        const float height = count * size * spacing;
        const float k =
            std::min(widest > box.x ? box.x / widest : 1.0f, height > box.y ? box.y / height : 1.0f);
        if (!(k < 1))
            break;
        size = std::max(smallest, size * std::min(k, 0.99f));
    }
    return size;
}

} // namespace platform
