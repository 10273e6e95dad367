// PlayerController's crash and rebirth, and the end of a storm (run/PlayerController.h).

#include "core/Audio.h"
#include "core/Comfort.h"
#include "core/DontDestroy.h"
#include "core/MissionEvent.h"
#include "core/NullSafe.h"
#include "platform/anim/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Template.h"
#include "platform/ui/Button.h"
#include "quests/Tasks.h"
#include "registry/Scripts.h"
#include "run/Commands.h"
#include "run/Enemy.h"
#include "run/PlayerController.h"
#include "run/PowerUps.h"
#include "run/Underwater.h"
#include "ui/Pause.h"

namespace game {

// Reverses the sound changes of EnterStorm layer by layer. The storm object is only played out
// with "Hide", and is skipped if it is gone.
void PlayerController::EndStorm() {
    storm = false;
    PlayState(s->aud->anim.Get(), "Storm Stop", 2);
    PlayState(s->aud->anim.Get(), "Chirping Play", 0);
    PlayState(s->dd->anim.Get(), "Music Play", 1);
    if (stormTransform)
        PlayState(stormTransform->gameObject().GetComponent<platform::Animator>(), "Hide", 1);
}

// Stops the run through flags and leaves speed alone. Clearing forward halts the root, and
// clearing accelerate lets MoveBoat reach the island or whirlpool branch that the crash handler
// selects.
void PlayerController::Death() {
    live = false;
    playing = false;
    forward = false;
    accelerate = false;
    s->com->leftRight = false;
    Show(waves, false);
    s->pUps->StopPowerUps();
    for (const Ref<Enemy>& enemy : enemies)
        if (enemy)
            enemy->StopEnemies();
    PlayState(s->aud->anim.Get(), "Waves Stop", 1);
    // The run cannot be paused while the boat is dead; Reborn enables the button again.
    if (s->pause->pauseButton)
        s->pause->pauseButton->interactable = false;
    Vibrate(s->comfort(), Comfort::kCrashVibration);
    s->tasks->Mission(MissionEvent::Died);
}

void PlayerController::WaterExplosion() {
    s->aud->WaterExplosion();
    platform::Vec3 at = transform().position();
    // Created without a parent at the boat's position, so the splash stays at the place of the
    // crash.
    if (platform::GameObject* splashCopy = platform::Instantiate(waterExplosion, nullptr, &at))
        splashCopy->transform().SetRotation(0);
    PlayState(anim.Get(), "Sank", 0);
    if (!FlashingReduced(s->comfort())) // the camera shaken and thrown back
        PlayState(camAnim.Get(), "Back", 0);
}

// Unlike WaterExplosion this plays no "Sank", since CrashIntoBarrel hides the boat's sprite.
void PlayerController::FireExplosion() {
    s->aud->FireExplosion();
    platform::Vec3 at = transform().position();
    if (platform::GameObject* fire = platform::Instantiate(fireExplosion, nullptr, &at))
        fire->transform().SetRotation(0);
    if (!FlashingReduced(s->comfort())) // the camera shaken and thrown back
        PlayState(camAnim.Get(), "Back", 0);
}

// Undoes Death and the traces of each kind of crash: the sprite hidden by a barrel, the animator
// stopped by a whirlpool and the phase flags. The speed is not reset, so the boat climbs on from
// its present value.
void PlayerController::Reborn() {
    Underwater& uw = *s->uw;
    Show(uw.underwater, true);
    PlayState(uw.anim.Get(), "Reborn", 2);
    if (platform::SpriteRenderer* boat = s->boatSprite())
        boat->SetEnabled(true);
    // Comes before the clips below, which need a running animator.
    if (anim)
        anim->SetEnabled(true);
    blinking = true;
    PlayState(anim.Get(), "Blinking", 1);
    PlayState(anim.Get(), "Idle", 0);
    PlayState(camAnim.Get(), "Idle", 0);
    Commands& com = *s->com;
    // Whatever lane the boat was lost in, it comes back in the middle one.
    com.currentRoute = 1;
    if (anim)
        anim->SetFloat("Turn", -1);
    live = true;
    playing = true;
    forward = true;
    accelerate = true;
    com.leftRight = true;
    // Old flags would mislead the next crash: MoveBoat tests island before whirlpool, so a
    // leftover island would skid a boat caught in a whirlpool.
    mud = false;
    whirlpool = false;
    island = false;
    Show(waves, true);
    PlayState(s->aud->anim.Get(), "Waves Play", 1);
    if (s->pause->pauseButton)
        s->pause->pauseButton->interactable = true;
    s->pUps->ContinuePowerUps();
    for (const Ref<Enemy>& enemy : enemies)
        if (enemy)
            enemy->ContinueEnemies();
}

} // namespace game
