/*
 * Renders lines of text into white SDL textures and keeps them while they stay in use. Get looks a
 * line up under its size and weight; on a miss it opens the font if needed, renders, uploads and
 * stores the result. Get stamps entries with frame_, which EndFrame advances and compares against
 * to drop idle ones. The renderer must outlive this object, because the destructor destroys
 * textures made from it.
 */
#include "platform/sdl/TextTextures.h"

#include "platform/system/Log.h"

#include <algorithm>

namespace platform {

TextTextures::TextTextures(SDL_Renderer* renderer, Log& log) : renderer_(renderer), log_(log) {
    ttf_ = TTF_Init() == 0;
    if (!ttf_)
        log_.Error(std::string("text cannot be drawn: ") + TTF_GetError());
}

// Fonts must be closed while SDL_ttf is still initialised, so TTF_Quit comes last.
TextTextures::~TextTextures() {
    for (auto& [key, lines] : lines_)
        for (auto& [text, entry] : lines)
            SDL_DestroyTexture(entry.line.texture);
    for (auto& [key, font] : fonts_)
        TTF_CloseFont(font);
    if (ttf_)
        TTF_Quit();
}

TTF_Font* TextTextures::Font(int pixels, bool bold) {
    // Size and weight share one integer: 20 px regular is 40, 20 px bold is 41. Get and Width
    // build the same key for lines_.
    const int key = pixels * 2 + (bold ? 1 : 0);
    if (auto it = fonts_.find(key); it != fonts_.end())
        return it->second;
    TTF_Font* font = TTF_OpenFont(bold ? kBoldFont : kRegularFont, pixels);
    if (!font) {
        if (!fontFailed_)
            log_.Error(std::string("text cannot be drawn, the font does not open: ") + TTF_GetError());
        fontFailed_ = true;
        return nullptr;
    }
    fonts_.emplace(key, font);
    return font;
}

TextTextures::Line TextTextures::Get(std::string_view line, int pixels, bool bold) {
    if (line.empty() || !ttf_ || fontFailed_)
        return {};
    pixels = std::clamp(pixels, 1, kMaxPixels);
    Lines& lines = lines_[pixels * 2 + (bold ? 1 : 0)];
    if (auto it = lines.find(line); it != lines.end()) {
        it->second.lastUsed = frame_;
        return it->second.line;
    }
    Entry entry;
    entry.lastUsed = frame_;
    if (TTF_Font* font = Font(pixels, bold)) {
        if (SDL_Surface* surface =
                TTF_RenderUTF8_Blended(font, Terminated(line), SDL_Color{255, 255, 255, 255})) {
            entry.line.texture = SDL_CreateTextureFromSurface(renderer_, surface);
            entry.line.width = surface->w;
            entry.line.height = surface->h;
            SDL_FreeSurface(surface);
            if (entry.line.texture)
                SDL_SetTextureBlendMode(entry.line.texture, SDL_BLENDMODE_BLEND);
        }
    }
    // Kept even when empty (a line of only unknown glyphs), so it is not redrawn every frame.
    lines.emplace(std::string(line), entry);
    return entry.line;
}

int TextTextures::Width(std::string_view line, int pixels, bool bold) {
    if (line.empty() || !ttf_ || fontFailed_)
        return 0;
    pixels = std::clamp(pixels, 1, kMaxPixels);
    // A cached width is returned without touching lastUsed, so measuring alone does not keep a
    // texture alive.
    if (auto it = lines_.find(pixels * 2 + (bold ? 1 : 0)); it != lines_.end())
        if (auto found = it->second.find(line); found != it->second.end())
            return found->second.line.width;
    int width = 0, height = 0;
    if (TTF_Font* font = Font(pixels, bold))
        if (TTF_SizeUTF8(font, Terminated(line), &width, &height) != 0)
            width = 0;
    return width;
}

// SDL_ttf takes C strings, while a string_view need not end in a zero. The pointer holds only
// until the next call, which overwrites scratch_.
const char* TextTextures::Terminated(std::string_view line) {
    scratch_.assign(line);
    return scratch_.c_str();
}

void TextTextures::EndFrame() {
    ++frame_;
    // Sweeping every 30th frame means an entry goes 121 to 150 frames after its last use: one last
    // used at frame 0 survives the sweep at 120 and goes at 150.
    if (frame_ % 30 != 0)
        return;
    for (auto& [key, lines] : lines_)
        std::erase_if(lines, [this](const auto& item) {
            if (frame_ - item.second.lastUsed <= kIdleFrames)
                return false;
            // The map holds a raw pointer, so erasing alone would leak the texture. Copies of the
            // Line that Get handed out dangle from here on.
            SDL_DestroyTexture(item.second.line.texture);
            return true;
        });
}

size_t TextTextures::textureCount() const {
    size_t n = 0;
    for (const auto& [key, lines] : lines_)
        for (const auto& [text, entry] : lines)
            n += entry.line.texture ? 1 : 0;
    return n;
}

} // namespace platform
