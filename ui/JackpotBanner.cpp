/*
 * Start fixes both ends of the glide once, and Update moves between them until the time is up, so
 * later camera movement does not shift the goal.
 */
#include "ui/JackpotBanner.h"

#include "platform/object/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace game {

void JackpotBanner::Describe(platform::TypeBuilder<JackpotBanner>& t) {
    t.PLATFORM_FIELD(seconds).PLATFORM_FIELD(viewportX);
}

PLATFORM_REGISTER(JackpotBanner)

void JackpotBanner::Start() {
    const platform::Camera* camera = platform::Camera::Main(services());
    // Without a main camera the banner stays where it was made.
    if (!camera)
        return;
    from_ = transform().position();
    platform::Vec3 at = camera->WorldToViewportPoint(from_);
    at.x = viewportX;
    to_ = camera->ViewportToWorldPoint(at);
    to_.z = from_.z;
    gliding_ = true;
}

void JackpotBanner::Update() {
    if (!gliding_)
        return;
    elapsed_ += services().Get<platform::Time>().unscaledDeltaTime();
    const float t = seconds > 0 ? std::min(1.0f, elapsed_ / seconds) : 1;
    // Eases out: quick from the edge, slowing as it settles.
    const float eased = 1 - (1 - t) * (1 - t);
    // Halfway through the time, eased is 1 - 0.25 = 0.75. On the last frame it is 1, which lands
    // on the goal.
    transform().SetPosition(from_ + (to_ - from_) * eased);
    gliding_ = t < 1;
}

} // namespace game
