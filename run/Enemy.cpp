#include "run/Enemy.h"

#include "platform/anim/Animator.h"
#include "run/PlayerController.h"

namespace game {

void Enemy::Describe(platform::TypeBuilder<Enemy>& t) {
    t.Field("pc", &Enemy::pc)
        .Field("anim", &Enemy::anim)
        .Field("speedMultiplier", &Enemy::speedMultiplier)
        .Field("speed", &Enemy::speed)
        .Field("normalSpeed", &Enemy::normalSpeed)
        .Field("slowing", &Enemy::slowing);
}

MARLUNE_REGISTER(Enemy)

} // namespace game
