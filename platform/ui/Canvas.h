#pragma once
// Canvas: the root of a UI tree. It covers the whole screen; the elements below it are laid
// out in reference pixels of a 1080 x 1920 portrait screen.
//
// Scale rule (portrait fit): scale factor = min(screen width / reference width, screen height /
// reference height), so the whole reference area is visible and keeps its proportions. The
// canvas is then screen / scale factor reference pixels large: on a screen wider (or taller)
// than 9:16 it is wider (or taller) than the reference, and elements anchored to its edges
// follow the edges while centred ones stay centred.
//
// Canvases draw in increasing sortingOrder (equal orders: the one enabled first below). A canvas
// inside another canvas is laid out and drawn as a plain element of the outer one.

#include "platform/object/TypeBuilder.h"
#include "platform/ui/Layout.h"

namespace platform {

class Canvas : public Component {
    PLATFORM_COMPONENT(Canvas)
public:
    static constexpr Vec2 kReferenceResolution{1080, 1920};

    int sortingOrder = 0;                            // higher draws on top and is hit first
    Vec2 referenceResolution = kReferenceResolution; // reference pixels

    // The scale rule above; 1 for a screen or reference without area.
    static float FitScale(Vec2 screen, Vec2 reference);

    // The screen in pixels (the engine's input; the reference resolution outside a live world).
    Vec2 screenSize() const;
    // Screen pixels per reference pixel.
    float scaleFactor() const { return FitScale(screenSize(), referenceResolution); }
    // The canvas's own frame: the whole screen.
    UiFrame Frame() const;

    static void Describe(TypeBuilder<Canvas>& t) {
        t.PLATFORM_FIELD(sortingOrder).PLATFORM_FIELD(referenceResolution);
    }

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace platform
