#pragma once
// Camera: an orthographic view of the world centred on its object, turned with the object's
// rotation about z (its scale does not matter). The view is 2 * orthographicSize world units
// high and as wide as the screen's aspect ratio makes it.
//
// Viewport coordinates run from (0, 0) at the bottom-left to (1, 1) at the top-right of the
// view; screen coordinates are pixels with the origin at the bottom-left, y upward (as pointer
// events). The z of a viewport or screen point is a depth: world z = camera z + depth.

#include "platform/object/TypeBuilder.h"
#include "platform/physics/Geometry.h"

namespace platform {

class Services;

class Camera final : public Component {
    PLATFORM_COMPONENT(Camera)
public:
    static void Describe(TypeBuilder<Camera>& t);

    float orthographicSize = 5; // half the view height, world units

    // The camera the game sees through: the first enabled camera on an active object tagged
    // "MainCamera", else the first enabled camera (in the order they were enabled); null
    // when there is none.
    static Camera* Main(const Services& services);

    float aspect() const;        // screen width / height
    OrientedBox viewBox() const; // the visible rectangle in the world
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const; // pixels, y up
    Vec3 WorldToScreenPoint(Vec3 world) const;  // pixels, y up

    // Registration with the visibility pass.
    void OnEnable() override;
    void OnDisable() override;

private:
    Vec2 halfExtents() const; // half the view's width and height, world units
    Vec2 screenSize() const;  // pixels
};

} // namespace platform
