#include "run/Enemy.h"

#include "platform/anim/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/object/Motion.h"
#include "platform/object/World.h"
#include "platform/time/Time.h"
#include "run/PlayerController.h"

#include <algorithm>

namespace game {

void Enemy::Describe(platform::TypeBuilder<Enemy>& t) {
    t.MARLUNE_FIELD(pc)
        .MARLUNE_FIELD(anim)
        .MARLUNE_FIELD(speedMultiplier)
        .MARLUNE_FIELD(speed)
        .MARLUNE_FIELD(normalSpeed)
        .MARLUNE_FIELD(slowing)
        .MARLUNE_OPERATION(Go)
        .MARLUNE_OPERATION(StopEnemies)
        .MARLUNE_OPERATION(ContinueEnemies);
}

MARLUNE_REGISTER(Enemy)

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
    float dt = engine().time().deltaTime();
    if (slowing)
        speed = platform::MoveTowards(speed, 0, normalSpeed * dt);
    transform().Translate({0, -speed * dt, 0});
}

void Enemy::OnBecameInvisible() {
    if (pc)
        std::erase_if(pc->enemies, [this](const platform::Ref<Enemy>& e) { return e.Get() == this; });
    engine().world().Destroy(&gameObject());
}

} // namespace game
