/*
 * Works out how a canvas maps reference pixels to the screen, and registers it with the
 * EventSystem while it is enabled. Frame combines the screen size with the fit scale to give the
 * root frame from which child elements are laid out.
 */
#include "platform/ui/Canvas.h"

#include "platform/input/Input.h"
#include "platform/object/GameObject.h"
#include "platform/object/World.h"
#include "platform/ui/EventSystem.h"

#include <algorithm>

namespace platform {

PLATFORM_REGISTER(Canvas)

float Canvas::FitScale(Vec2 screen, Vec2 reference) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0)
        return 1;
    // For a 540 x 1200 screen and a 1080 x 1920 reference this is min(0.5, 0.625) = 0.5, which
    // makes the canvas 1080 x 2400 reference pixels.
    return std::min(screen.x / reference.x, screen.y / reference.y);
}

Vec2 Canvas::screenSize() const {
    // Outside a live world the input service is not asked, and the scale comes out as 1.
    if (!gameObject().world().live())
        return referenceResolution;
    const Input& input = services().Get<Input>();
    return {static_cast<float>(input.screenWidth()), static_cast<float>(input.screenHeight())};
}

UiFrame Canvas::Frame() const {
    Vec2 screen = screenSize();
    float scale = FitScale(screen, referenceResolution);
    UiFrame f;
    f.rect = {{0, 0}, {std::max(0.0f, screen.x), std::max(0.0f, screen.y)}};
    f.pivot = f.rect.center();
    f.unit = {scale, scale};
    return f;
}

void Canvas::OnEnable() {
    services().Get<EventSystem>().AddCanvas(*this);
}

void Canvas::OnDisable() {
    services().Get<EventSystem>().RemoveCanvas(*this);
}

} // namespace platform
