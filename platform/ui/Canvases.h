#pragma once
// Canvases: the live canvases, the order in which their elements are drawn and the hit test
// that follows the same order.
//
// Draw order: canvases by increasing sortingOrder (equal orders: the one enabled first first);
// inside a canvas depth first, a parent before its children, children in sibling order, so later
// siblings are on top. Inactive objects and disabled canvases are skipped with their children.

#include "platform/object/Ref.h"
#include "platform/ui/Layout.h"

#include <functional>
#include <vector>

namespace platform {

class Canvas;
class GameObject;
class Image;
class Text;

// One element to draw, as the renderer needs it.
struct UiDrawItem {
    GameObject* object = nullptr;
    const Image* image = nullptr; // drawn first; null when none or disabled
    const Text* text = nullptr;   // drawn over the image; null when none or disabled
    PixelRect rect;               // screen pixels, y up
    PixelRect clip;               // nothing outside it is drawn (the screen, or clipping ancestors)
    Vec2 pivot;                   // pixels; the centre of `rotation`
    Vec2 unit;                    // screen pixels per reference pixel (font pixels = fontSize * |unit.y|)
    float rotation = 0;   // degrees counter-clockwise, the sum of the local rotations below the canvas
    Color tint;           // multiplies the colours (a non-interactable button's dimming)
    int sortingOrder = 0; // of its canvas
};

class Canvases {
public:
    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);

    // Every element with an enabled Image or Text, in draw order. The visitor must not change
    // the hierarchy nor walk the canvases again (no HitTest from inside).
    void ForEachDrawable(const std::function<void(const UiDrawItem&)>& visit);
    // The topmost element under `position` (pixels) whose Image or Text accepts hits, or null.
    GameObject* HitTest(Vec2 position);

private:
    std::vector<Ref<Canvas>> canvases_; // in the order they were enabled
    std::vector<Canvas*> sorted_;       // scratch of ForEachDrawable
};

} // namespace platform
