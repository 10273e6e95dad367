/*
 * Converts points between world, viewport and screen space for an orthographic view. Each
 * conversion reads the transform and screen size afresh, so nothing here goes stale when either
 * changes. The screen functions only scale by pixels and lean on the viewport ones, which apply
 * the half extents, rotation and position. Enabling adds the camera to Visibility, which also
 * answers Main.
 */
#include "platform/render/Camera.h"

#include "platform/input/Input.h"
#include "platform/object/GameObject.h"
#include "platform/object/Services.h"
#include "platform/render/Visibility.h"

#include <cmath>

namespace platform {
namespace {

Vec2 Rotate(Vec2 v, float degrees) {
    if (degrees == 0)
        return v;
    float r = degrees * kDegToRad;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs * v.x - sn * v.y, sn * v.x + cs * v.y};
}

} // namespace

void Camera::Describe(TypeBuilder<Camera>& t) {
    t.PLATFORM_FIELD(orthographicSize);
}

PLATFORM_REGISTER(Camera)

Camera* Camera::Main(const Services& services) {
    return services.Get<Visibility>().MainCamera();
}

void Camera::OnEnable() {
    services().Get<Visibility>().Add(*this);
}
void Camera::OnDisable() {
    services().Get<Visibility>().Remove(*this);
}

Vec2 Camera::screenSize() const {
    const Input& input = services().Get<Input>();
    return {static_cast<float>(input.screenWidth()), static_cast<float>(input.screenHeight())};
}

float Camera::aspect() const {
    Vec2 s = screenSize();
    return s.x > 0 && s.y > 0 ? s.x / s.y : 1; // a degenerate screen shows a square view
}

Vec2 Camera::halfExtents() const {
    return {orthographicSize * aspect(), orthographicSize};
}

OrientedBox Camera::viewBox() const {
    Vec2 half = halfExtents();
    float degrees = transform().rotation();
    return {transform().position().xy(), Rotate({half.x, 0}, degrees), Rotate({0, half.y}, degrees)};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    Vec2 half = halfExtents();
    // Viewport 0 to 1 becomes -1 to 1 around the centre: with half extents (10, 5), (0.75, 0.5)
    // gives local (5, 0).
    Vec2 local{(viewport.x * 2 - 1) * half.x, (viewport.y * 2 - 1) * half.y};
    Vec3 eye = transform().position();
    Vec2 world = eye.xy() + Rotate(local, transform().rotation());
    return {world.x, world.y, eye.z + viewport.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    Vec2 half = halfExtents();
    Vec3 eye = transform().position();
    // Undoes ViewportToWorldPoint in reverse order: subtract the eye, then turn back.
    Vec2 local = Rotate(world.xy() - eye.xy(), -transform().rotation());
    // A view of zero size would divide by zero, so that axis reports the centre, 0.5.
    float vx = half.x != 0 ? local.x / (2 * half.x) + 0.5f : 0.5f;
    float vy = half.y != 0 ? local.y / (2 * half.y) + 0.5f : 0.5f;
    return {vx, vy, world.z - eye.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Vec2 s = screenSize();
    // A screen with no pixels on an axis yields viewport 0, the left or bottom edge.
    Vec3 viewport{s.x > 0 ? screen.x / s.x : 0, s.y > 0 ? screen.y / s.y : 0, screen.z};
    return ViewportToWorldPoint(viewport);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec2 s = screenSize();
    Vec3 v = WorldToViewportPoint(world);
    return {v.x * s.x, v.y * s.y, v.z};
}

} // namespace platform
