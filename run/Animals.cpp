/*
 * Keeps a creature hidden until Go releases it, then moves it each frame until it reaches a wall
 * or leaves the view and is destroyed.
 */
#include "run/Animals.h"

#include "platform/object/World.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Time.h"

#include <cmath>

namespace game {

void Animals::Describe(platform::TypeBuilder<Animals>& t) {
    t.PLATFORM_FIELD(sr).PLATFORM_FIELD(speedMultiplier).PLATFORM_FIELD(speed).PLATFORM_OPERATION(Go);
}

PLATFORM_REGISTER(Animals)

void Animals::Start() {
    if (sr)
        sr->SetEnabled(false);
}

void Animals::Go(float boatSpeed) {
    // Fixed at release: a multiplier of 0.5 with the boat at 6 gives 3, whatever the boat does
    // later.
    speed = speedMultiplier * boatSpeed;
    if (sr)
        sr->SetEnabled(true);
    transform().SetParent(nullptr, true);
}

void Animals::Update() {
    transform().Translate({speed * services().Get<platform::Time>().deltaTime(), 0, 0});
    if (std::abs(transform().position().x) >= kUnderWall)
        gameObject().world().Destroy(&gameObject());
}

void Animals::OnBecameInvisible() {
    gameObject().world().Destroy(&gameObject());
}

} // namespace game
