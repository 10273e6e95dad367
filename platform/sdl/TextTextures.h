#pragma once
// TextTextures: lines of text drawn with SDL2_ttf in the DejaVu fonts, as white textures of
// one SDL renderer (the caller tints them), cached by (line, pixel size, weight) while in use.

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform {

class Log;

class TextTextures {
public:
    static constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr int kMaxPixels = 512; // largest font size, pixels
    // Frames a line may go unused before its texture is freed.
    static constexpr long kIdleFrames = 120;

    TextTextures(SDL_Renderer* renderer, Log& log);
    ~TextTextures();
    TextTextures(const TextTextures&) = delete;
    TextTextures& operator=(const TextTextures&) = delete;

    struct Line {
        SDL_Texture* texture = nullptr; // null for an empty line or when no font can be opened
        int width = 0, height = 0;      // pixels
    };
    // One line (no '\n') at a font size of `pixels` (1..kMaxPixels).
    Line Get(std::string_view line, int pixels, bool bold);
    // The width in pixels that Get's texture of the line has, without drawing it.
    int Width(std::string_view line, int pixels, bool bold);
    // Once per frame: frees the lines that have gone unused too long.
    void EndFrame();

    size_t textureCount() const;

private:
    struct Entry {
        Line line;
        long lastUsed = 0;
    };
    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Lines = std::unordered_map<std::string, Entry, StringHash, std::equal_to<>>;

    TTF_Font* Font(int pixels, bool bold);
    // `line` with a terminating zero, in a buffer kept for the next call.
    const char* Terminated(std::string_view line);

    SDL_Renderer* renderer_;
    Log& log_;
    bool ttf_ = false;               // TTF_Init succeeded
    bool fontFailed_ = false;        // a font could not be opened; logged once
    std::map<int, TTF_Font*> fonts_; // by pixels * 2 + bold
    std::map<int, Lines> lines_;     // by the same key
    long frame_ = 0;
    std::string scratch_;
};

} // namespace platform
