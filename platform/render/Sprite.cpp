/*
 * Builds a Sprite from the text of an SVG document by reading nothing but its root start tag.
 * ReadRoot skips the prolog and returns views of the few attributes that matter, ParseSprite turns
 * them into a size and slice borders and checks them, and the document itself is stored unparsed.
 * Because the views point into the document, it is moved into the sprite only after the last of
 * them has been read. RegisterSpriteLoader makes this the loader of ".svg" files under "art/".
 */
#include "platform/render/Sprite.h"

#include "platform/scene/Resources.h"
#include "platform/system/Result.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace platform {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

size_t SkipSpace(std::string_view s, size_t i) {
    while (i < s.size() && IsSpace(s[i]))
        ++i;
    return i;
}

// Splits "12 34,5" into numbers; false on anything that is not a number.
bool ParseNumbers(std::string_view text, std::vector<float>& out) {
    // Blank text succeeds with no numbers, so callers have to check the count.
    out.clear();
    size_t i = 0;
    while (true) {
        while (i < text.size() && (IsSpace(text[i]) || text[i] == ','))
            ++i;
        if (i == text.size())
            return true;
        // strtof, not from_chars: some C++ libraries have no floating-point from_chars.
        const std::string rest(text.substr(i));
        char* end = nullptr;
        // strtof needs a terminated string, which a view does not promise, hence the copy. It
        // stops at the first character that does not fit: "12-3" gives 12 and then -3, while "12%"
        // gives 12 and fails at the percent sign.
        const float value = std::strtof(rest.c_str(), &end);
        // strtof also accepts "inf" and "nan" and returns infinity on overflow; the finite check
        // refuses all of these.
        if (end == rest.c_str() || !std::isfinite(value))
            return false;
        out.push_back(value);
        i += static_cast<size_t>(end - rest.c_str());
    }
}

// A length in pixels: a plain number or one ending in "px"; false for other units.
bool ParsePixels(std::string_view text, float& out) {
    // A bare "px" keeps its suffix and then fails as a number.
    if (text.size() > 2 && text.substr(text.size() - 2) == "px")
        text.remove_suffix(2);
    std::vector<float> numbers;
    if (!ParseNumbers(text, numbers) || numbers.size() != 1)
        return false;
    out = numbers[0];
    return true;
}

// The position just past the first `close` in `s`, or npos.
size_t PastClose(std::string_view s, std::string_view close) {
    size_t at = s.find(close);
    // npos is passed on unchanged, since adding to it would wrap round to a small, valid-looking
    // position.
    return at == std::string_view::npos ? at : at + close.size();
}

// The attributes of the root <svg> element, or an error.
struct RootTag {
    // Views into the text given to ReadRoot, valid only while that text stays in place. An
    // attribute that does not occur leaves its view empty.
    std::string_view width, height, viewBox, slice;
    std::string error;
};

// Skips the prolog (XML declaration, comments, doctype) and reads the root start tag.
RootTag ReadRoot(std::string_view s) {
    RootTag tag;
    // Steps over a UTF-8 byte order mark.
    size_t i = s.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    while (true) {
        i = SkipSpace(s, i);
        if (i >= s.size() || s[i] != '<') {
            tag.error = "not an SVG document";
            return tag;
        }
        std::string_view rest = s.substr(i);
        size_t end;
        // Comments are tested before other "<!" constructs because a comment may contain '>',
        // which would end it too early.
        if (rest.starts_with("<?"))
            end = PastClose(rest, "?>");
        else if (rest.starts_with("<!--"))
            end = PastClose(rest, "-->");
        else if (rest.starts_with("<!"))
            end = PastClose(rest, ">");
        else
            break;
        if (end == std::string_view::npos) {
            tag.error = "the document ends inside its prolog";
            return tag;
        }
        i += end;
    }
    // The character after the name must end it, so an element such as <svgfoo> is not taken for
    // the root.
    if (s.substr(i, 4) != "<svg" || i + 4 >= s.size() ||
        !(IsSpace(s[i + 4]) || s[i + 4] == '>' || s[i + 4] == '/')) {
        tag.error = "the root element is not <svg>";
        return tag;
    }
    i += 4;
    while (true) {
        i = SkipSpace(s, i);
        if (i >= s.size()) {
            tag.error = "the <svg> tag is not closed";
            return tag;
        }
        // A slash ends the tag as well, which covers a self-closing root.
        if (s[i] == '>' || s[i] == '/')
            return tag;
        size_t nameStart = i;
        while (i < s.size() && !IsSpace(s[i]) && s[i] != '=' && s[i] != '>' && s[i] != '/')
            ++i;
        std::string_view name = s.substr(nameStart, i - nameStart);
        i = SkipSpace(s, i);
        if (i >= s.size() || s[i] != '=') {
            tag.error = "attribute " + std::string(name) + " has no value";
            return tag;
        }
        i = SkipSpace(s, i + 1);
        if (i >= s.size() || (s[i] != '"' && s[i] != '\'')) {
            tag.error = "attribute " + std::string(name) + " is not quoted";
            return tag;
        }
        char quote = s[i];
        // Only the same kind of quote closes the value, so the other kind may appear inside it.
        size_t close = s.find(quote, i + 1);
        if (close == std::string_view::npos) {
            tag.error = "attribute " + std::string(name) + " is not closed";
            return tag;
        }
        std::string_view value = s.substr(i + 1, close - i - 1);
        i = close + 1;
        // Other attributes are read past and ignored. If a name comes twice, the later value
        // stands.
        if (name == "width")
            tag.width = value;
        else if (name == "height")
            tag.height = value;
        else if (name == "viewBox")
            tag.viewBox = value;
        else if (name == "data-slice")
            tag.slice = value;
    }
}

// CSS border-image-slice order: top, right, bottom, left with the usual shorthands.
bool ToBorders(const std::vector<float>& v, SliceBorders& out) {
    // SliceBorders lists left, bottom, right, top, so each case reorders the values. "10 20 30 40"
    // means top 10, right 20, bottom 30, left 40 and becomes {40, 30, 20, 10}; "10 20" becomes
    // {20, 10, 20, 10}.
    switch (v.size()) {
    case 1:
        out = {v[0], v[0], v[0], v[0]};
        return true;
    case 2:
        out = {v[1], v[0], v[1], v[0]};
        return true;
    case 3:
        out = {v[1], v[2], v[1], v[0]};
        return true;
    case 4:
        out = {v[3], v[2], v[1], v[0]};
        return true;
    default:
        return false;
    }
}

} // namespace

Result<Sprite> ParseSprite(std::string svg) {
    RootTag root = ReadRoot(svg);
    if (!root.error.empty())
        return Result<Sprite>::Fail(root.error);
    Sprite sprite;
    float width = 0, height = 0;
    // If either length is missing or in another unit, both come from the viewBox: width="100%"
    // with viewBox="0 0 300 200" gives 300 x 200.
    if (!ParsePixels(root.width, width) || !ParsePixels(root.height, height)) {
        std::vector<float> box;
        if (!ParseNumbers(root.viewBox, box) || box.size() != 4)
            return Result<Sprite>::Fail("the <svg> element has neither a size in pixels nor a viewBox");
        width = box[2];
        height = box[3];
    }
    if (!(width > 0) || !(height > 0))
        return Result<Sprite>::Fail("the picture has no area");
    sprite.size = {width, height};
    // Without data-slice the borders stay zero and the picture counts as not sliced.
    if (!root.slice.empty()) {
        std::vector<float> values;
        SliceBorders& b = sprite.borders;
        if (!ParseNumbers(root.slice, values) || !ToBorders(values, b))
            return Result<Sprite>::Fail("data-slice needs one to four numbers");
        if (b.left < 0 || b.right < 0 || b.top < 0 || b.bottom < 0)
            return Result<Sprite>::Fail("data-slice borders must not be negative");
        // Something must be left to stretch in both directions: in a 300 pixel wide picture,
        // borders of 64 leave 172, while two of 150 leave nothing and are refused.
        if (b.left + b.right >= width || b.top + b.bottom >= height)
            return Result<Sprite>::Fail("data-slice borders leave no middle");
    }
    // From here on the views in root must not be read, as their text has moved.
    sprite.svg = std::move(svg);
    return Result<Sprite>::Success(std::move(sprite));
}

void RegisterSpriteLoader(Resources& resources) {
    resources.RegisterLoader<Sprite>(
        ".svg",
        [](Resources&, const AssetFile& file, std::string& error) -> std::shared_ptr<Sprite> {
            // Parsing takes its own copy of the contents, because the file is const and the sprite
            // keeps the text.
            Result<Sprite> parsed = ParseSprite(file.contents);
            if (!parsed.Ok()) {
                error = parsed.error;
                return nullptr;
            }
            return std::make_shared<Sprite>(std::move(parsed.value));
        },
        "art/");
}

} // namespace platform
