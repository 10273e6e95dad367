/*
 * Scales each step by the frame time, so the pace does not depend on frame rate.
 */
#include "run/AnimalsVideo.h"

#include "platform/time/Time.h"

namespace game {

PLATFORM_REGISTER(AnimalsVideo)

void AnimalsVideo::Update() {
    transform().TranslateWorld(transform().right() * (kSpeed * services().Get<platform::Time>().deltaTime()));
}

} // namespace game
