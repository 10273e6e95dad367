#include "run/AnimalsMenu.h"

#include "platform/engine/Engine.h"
#include "platform/object/World.h"
#include "platform/system/Random.h"
#include "platform/time/Time.h"

namespace game {

PLATFORM_REGISTER(AnimalsMenu)

void AnimalsMenu::Start() {
    speed = engine().random().Range(2.5f, 5.0f);
}

void AnimalsMenu::Update() {
    transform().TranslateWorld(transform().right() * (speed * engine().time().deltaTime()));
}

void AnimalsMenu::OnBecameInvisible() {
    engine().world().Destroy(&gameObject());
}

} // namespace game
