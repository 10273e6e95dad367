#include "run/AnimalsVideo.h"

#include "platform/engine/Engine.h"
#include "platform/time/Time.h"

namespace game {

PLATFORM_REGISTER(AnimalsVideo)

void AnimalsVideo::Update() {
    transform().TranslateWorld(transform().right() * (kSpeed * engine().time().deltaTime()));
}

} // namespace game
