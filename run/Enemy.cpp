/*
 * Carries an enemy from its release to its removal. Go fixes a cruising speed in normalSpeed, and
 * Update moves the enemy each frame by speed, which drains away after StopEnemies and is restored
 * by ContinueEnemies. Go has to come first, since both speeds start at zero.
 */
#include "run/Enemy.h"

#include "platform/anim/Animator.h"
#include "platform/object/Motion.h"
#include "platform/object/World.h"
#include "platform/time/Time.h"
#include "run/PlayerController.h"

#include <algorithm>

namespace game {

void Enemy::Describe(platform::TypeBuilder<Enemy>& t) {
    t.PLATFORM_FIELD(pc)
        .PLATFORM_FIELD(anim)
        .PLATFORM_FIELD(speedMultiplier)
        .PLATFORM_FIELD(speed)
        .PLATFORM_FIELD(normalSpeed)
        .PLATFORM_FIELD(slowing)
        .PLATFORM_OPERATION(Go)
        .PLATFORM_OPERATION(StopEnemies)
        .PLATFORM_OPERATION(ContinueEnemies);
}

PLATFORM_REGISTER(Enemy)

void Enemy::Go(float boatSpeed) {
    speed = normalSpeed = speedMultiplier * boatSpeed;
    transform().SetParent(nullptr, true);
    if (pc)
        pc->enemies.push_back(this);
}

void Enemy::StopEnemies() {
    slowing = true;
    if (anim)
        anim->Play("Enemy Waves", 0, 0);
}

void Enemy::ContinueEnemies() {
    slowing = false;
    speed = normalSpeed;
    if (anim)
        anim->Play("Idle", 0, 0);
}

void Enemy::Update() {
    float dt = services().Get<platform::Time>().deltaTime();
    // The step scales with normalSpeed, so a full halt takes one second at whatever speed: from 6
    // it loses 6 per second.
    if (slowing)
        speed = platform::MoveTowards(speed, 0, normalSpeed * dt);
    transform().Translate({0, -speed * dt, 0});
}

void Enemy::OnBecameInvisible() {
    // Leaves the list before being destroyed, so the boat keeps no entry for it.
    if (pc)
        std::erase_if(pc->enemies, [this](const platform::Ref<Enemy>& e) { return e.Get() == this; });
    gameObject().world().Destroy(&gameObject());
}

} // namespace game
