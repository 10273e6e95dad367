/*
 * Each update adds kRampPerSecond times the unscaled frame time to the global time scale, capped
 * at 1; unscaled time lets the ramp climb from zero.
 */
#include "run/Resume.h"

#include "platform/time/Time.h"
#include "registry/Scripts.h"

#include <algorithm>

namespace game {

void Resume::Describe(platform::TypeBuilder<Resume>& t) {
    t.PLATFORM_FIELD(s).PLATFORM_FIELD(speedUp);
}

PLATFORM_REGISTER(Resume)

void Resume::Update() {
    if (!speedUp)
        return;
    platform::Time& time = services().Get<platform::Time>();
    float scale = std::min(1.0f, time.timeScale() + kRampPerSecond * time.unscaledDeltaTime());
    time.SetTimeScale(scale);
    if (scale >= 1)
        speedUp = false;
}

} // namespace game
