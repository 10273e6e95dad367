/*
 * Picks one random speed between 2.5 and 5 at the start, keeps it for every frame's move and
 * destroys the object once it is out of view.
 */
#include "run/AnimalsMenu.h"

#include "platform/object/World.h"
#include "platform/system/Random.h"
#include "platform/time/Time.h"

namespace game {

PLATFORM_REGISTER(AnimalsMenu)

void AnimalsMenu::Start() {
    speed = services().Get<platform::Random>().Range(2.5f, 5.0f);
}

void AnimalsMenu::Update() {
    transform().TranslateWorld(transform().right() * (speed * services().Get<platform::Time>().deltaTime()));
}

void AnimalsMenu::OnBecameInvisible() {
    gameObject().world().Destroy(&gameObject());
}

} // namespace game
