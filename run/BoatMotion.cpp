/*
 * Moves the boat on by one frame. MoveBoat drives the root forward, then runs one branch of a
 * chain whose order is its priority: jump, accelerate, mask or comet, island, whirlpool. A later
 * phase therefore runs only while the earlier flags are off, which is why dives and crashes clear
 * accelerate. DiveOrFly and Whirl carry out the longer phases and keep their progress in
 * PlayerController and PowerUps between frames.
 */
#include "run/BoatMotion.h"

#include "platform/anim/Animator.h"
#include "platform/object/Motion.h"
#include "registry/Scripts.h"
#include "run/PlayerController.h"
#include "run/PowerUps.h"
#include "run/SeaTiles.h"
#include "run/Underwater.h"

namespace game {

namespace {

// A mask dive (down to the mask's target and back) or a comet flight (up to the comet's target,
// then down): the sprite's height and the speed glide to their targets, and the phase ends when
// the sprite is back at the surface.
void DiveOrFly(PlayerController& pc, PowerUps& ups, float dt) {
    float targetPos = pc.mask ? ups.maskTargetPos : ups.cometTargetPos;
    float targetSpeed = pc.mask ? ups.maskTargetSpeed : ups.cometTargetSpeed;
    if (pc.diveTransform) {
        platform::Vec3 local = pc.diveTransform->localPosition();
        // vVelocity, like fVelocity below, carries the glide's momentum from frame to frame, so it
        // must outlive this call.
        platform::Vec2 p = platform::SmoothDamp(local.xy(), {0, targetPos}, pc.vVelocity, 2, dt);
        pc.diveTransform->SetLocalPosition({p.x, p.y, 0});
    }
    pc.speed = platform::SmoothDamp(pc.speed, targetSpeed, pc.fVelocity, 2, dt);
    float height = pc.diveTransform ? pc.diveTransform->localPosition().y : 0;
    auto undive = [&pc] {
        if (pc.s->uw->anim)
            pc.s->uw->anim->Play("Undive", 1, 0);
    };
    if (pc.mask) {
        // The dive lasts as long as its target is above 0; it can end only after the target has
        // been turned negative and the sprite has sunk below 0.
        if (ups.maskTargetPos < 0 && height < 0) {
            pc.stabilizedSpeed = ups.maskTargetSpeed;
            undive();
            pc.mask = false;
            pc.accelerate = true;
        }
    } else if (ups.cometTargetPos > 0 && height > ups.cometTargetPos - 1) {
        // A glide slows as it nears its target, so both turning points leave a margin: the climb
        // counts as done 1 unit short, and the way down aims at -1 to cross 0 surely. The first
        // comet of a run, with target 4, turns at height 3 and glides from speed 20 toward 7.
        ups.cometTargetPos = -1;
        ups.cometTargetSpeed = ups.cometRealSpeed;
    } else if (ups.cometTargetPos < 0 && height < 0) {
        pc.stabilizedSpeed = ups.cometTargetSpeed;
        undive();
        pc.blinking = true;
        pc.accelerate = true;
        pc.comet = false;
    }
}

void Whirl(PlayerController& pc, float dt) {
    platform::Transform& boat = pc.transform();
    boat.Rotate(-300 * dt);
    boat.RotateAround({pc.whirlpoolPos.x, pc.whirlpoolPos.y, 0}, 150 * dt);
    // Pulls the boat inward after the orbit step, so its path is a spiral.
    platform::Vec2 p = platform::MoveTowards(boat.position().xy(), pc.whirlpoolPos, 0.6f * dt);
    boat.SetPosition({p.x, p.y, 0});
    platform::Vec2 scale = platform::MoveTowards(boat.localScale().xy(), {0, 0}, 0.5f * dt);
    boat.SetLocalScale({scale.x, scale.y, 0});
}

} // namespace

void MoveBoat(PlayerController& pc, float dt) {
    if (pc.forward && pc.playerTransform) {
        pc.playerTransform->Translate({0, pc.speed * dt, 0});
        // Called after the move, so the sea tiles follow the root's new position.
        LeapfrogSea(pc.sea, pc.playerTransform->position().y);
    }
    if (pc.DeveloperMode())
        return;
    if (pc.jump) {
        pc.speed = platform::MoveTowards(pc.speed, pc.minSpeed, 5 * dt);
        // MoveTowards lands exactly on its target instead of passing it, so the test for equality
        // is met.
        if (pc.speed == pc.minSpeed) {
            pc.jump = false;
            pc.accelerate = true;
        }
    } else if (pc.accelerate) {
        // A slow climb: one unit of speed takes 40 seconds.
        pc.speed = platform::MoveTowards(pc.speed, pc.maxSpeed, 0.025f * dt);
    } else if (pc.mask || pc.comet) {
        DiveOrFly(pc, *pc.s->pUps, dt);
    } else if (pc.island) {
        pc.slowingSpeed = platform::MoveTowards(pc.slowingSpeed, 0, pc.slowingStep * dt);
        if (pc.playerTransform)
            pc.playerTransform->Translate({0, pc.slowingSpeed * dt, 0});
    } else if (pc.whirlpool) {
        Whirl(pc, dt);
    }
}

} // namespace game
