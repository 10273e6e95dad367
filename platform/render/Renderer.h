#pragma once
// Renderer: draws a frame of the engine into a RenderTarget, whatever the backend.
//
// First the world: every enabled SpriteRenderer and WorldText on an active object, in
// increasing sortingOrder and, for equal orders, sprites before texts, each in hierarchy order
// (depth first from the roots), seen through the main camera's orthographic view, turned and
// scaled by its transform. Then the UI on top, in the event system's draw order: each
// element's image (tint, fill, nine-slice for sliced sprites, kept proportions) and then its
// text (wrapped to its rectangle, or drawn smaller so that it fits, when the Text asks, by the
// target's measure), clipped to its scroll views.
// Nothing is drawn of the world without a camera.
//
// The engine's screen (Input::screenWidth/Height, pixels, y up) is stretched over the whole
// target (pixels, y down): a target of the same size maps pixel to pixel.

#include "platform/render/RenderTarget.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

class Services;
class Sprite;
class SpriteRenderer;
class Text;
class WorldText;
struct Affine2D;
struct UiDrawItem;

class Renderer {
public:
    // UI art is drawn at 2 reference pixels per picture pixel: a picture's natural size is
    // its size on a 540 x 960 screen (the reference canvas is 1080 x 1920). Nine-slice borders
    // follow this scale.
    static constexpr float kReferencePixelsPerArtPixel = 2;

    // Draws the world and UI of the engine whose subsystems are `services`; its resources
    // load the sprites (Sprite.h).
    explicit Renderer(Services& services);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    Color clearColor{0, 0, 0, 1}; // what shows where nothing is drawn

    // Draws the engine's current state into `target`, from BeginFrame to EndFrame.
    void Render(RenderTarget& target);

    // The sprite named `name` ("coin"), or null (logged once per name) when it cannot be loaded.
    const Sprite* FindSprite(std::string_view name);

    // What the last Render drew.
    struct Stats {
        int sprites = 0; // pictures and plain rectangles, each nine-slice piece counted
        int texts = 0;   // text labels
    };
    const Stats& stats() const { return stats_; }

private:
    struct Mapping; // screen (y up) to target (y down)
    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    void DrawWorld(RenderTarget& target, const Mapping& map);
    void DrawWorldText(RenderTarget& target, const Affine2D& view, const WorldText& text);
    void DrawUi(RenderTarget& target, const Mapping& map);
    void DrawUiItem(RenderTarget& target, const Mapping& map, const UiDrawItem& item);
    // The lines of a text that wraps or shrinks, laid out in `box` (target pixels), and the line
    // height to draw them at; kept while the text, its box and its size stay the same.
    struct Fitted {
        std::string_view lines;
        float fontPixels = 0;
    };
    Fitted Fit(RenderTarget& target, const Text& text, Vec2 box, float fontPixels);

    Services& services_;
    std::unordered_map<std::string, std::shared_ptr<const Sprite>, StringHash, std::equal_to<>> sprites_;
    std::vector<SpriteRenderer*> renderers_;    // scratch of DrawWorld, in hierarchy order
    std::vector<WorldText*> texts_;             // scratch of DrawWorld, in hierarchy order
    std::vector<std::pair<int, size_t>> order_; // scratch of DrawWorld: (sorting order, index)
    bool clipPushed_ = false;                   // during DrawUi
    ClipRect clip_;
    Stats stats_;
    struct Layout {
        std::string source; // what was laid out, in which box, at which size and how
        Vec2 box;
        float fontPixels = 0, lineSpacing = 1;
        bool bold = false, wrap = false, shrink = false;
        std::string lines;
        float fitted = 0; // the line height the lines are drawn at
        long used = 0;    // frame
    };
    // By text; an entry is used only while all it was made from matches, and dropped when unused.
    std::unordered_map<const Text*, Layout> layouts_;
    long frame_ = 0;
};

} // namespace platform
