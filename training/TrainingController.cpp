/*
 * Drives the training from start to finish. Each frame moves the player along y and lets the sea
 * tiles follow, while trigger contacts, told apart by tag, show hints, release animals, and handle
 * walls, rocks and the end. The forward flag gates both movement and contacts, so clearing it in
 * Death freezes the run until the scene reloads. Wall hits share state with TrainingCommands,
 * which supplies the refused flag and receives the wall bumps.
 */
#include "training/TrainingController.h"

#include "core/NullSafe.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/object/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Template.h"
#include "platform/time/Time.h"
#include "run/Animals.h"
#include "run/SeaTiles.h"
#include "run/TurnTiming.h"
#include "training/TrainingCommands.h"

#include <algorithm>

namespace game {

void TrainingController::Describe(platform::TypeBuilder<TrainingController>& t) {
    t.PLATFORM_FIELD(sea)
        .PLATFORM_FIELD(tCom)
        .PLATFORM_FIELD(playerTransform)
        .PLATFORM_FIELD(waterExplosion)
        .PLATFORM_FIELD(splash)
        .PLATFORM_FIELD(waves)
        .PLATFORM_FIELD(fader)
        .PLATFORM_FIELD(anim)
        .PLATFORM_FIELD(camAnim)
        .PLATFORM_FIELD(audioAnim)
        .PLATFORM_FIELD(hintsAnim)
        .PLATFORM_FIELD(sounds)
        .PLATFORM_FIELD(splashAudio)
        .PLATFORM_FIELD(waterExplosionAudio)
        .PLATFORM_FIELD(turnAudio)
        .PLATFORM_FIELD(minSpeed)
        .PLATFORM_FIELD(maxSpeed)
        .PLATFORM_FIELD(speed)
        .PLATFORM_FIELD(forward)
        .PLATFORM_OPERATION(Death)
        .PLATFORM_OPERATION(Restart)
        .PLATFORM_OPERATION(EndTraining);
}

PLATFORM_REGISTER(TrainingController)

namespace {
void PlaySound(const platform::Ref<platform::AudioSource>& channel,
               const platform::AssetRef<platform::AudioClip>& clip, float volume) {
    if (channel)
        channel->PlayOneShot(clip, volume);
}
} // namespace

// Where speed lies between minSpeed and maxSpeed, from 0 to 1: with limits 5 and 15, a speed of 10
// gives 0.5. An empty or reversed range gives 0, which also avoids dividing by zero.
float TrainingController::SpeedPosition() const {
    if (maxSpeed <= minSpeed)
        return 0;
    return std::clamp((speed - minSpeed) / (maxSpeed - minSpeed), 0.0f, 1.0f);
}

void TrainingController::Update() {
    if (!forward || !playerTransform)
        return;
    playerTransform->Translate({0, speed * services().Get<platform::Time>().deltaTime(), 0});
    LeapfrogSea(sea, playerTransform->position().y);
}

void TrainingController::OnTriggerEnter2D(platform::Collider2D& other) {
    if (!forward)
        return;
    platform::GameObject& thing = other.gameObject();
    const std::string& tag = thing.tag();
    if (tag == "AnimalGo") {
        // The animal is found through the trigger object, so it must be sent off before that
        // object is destroyed.
        if (Animals* animal = thing.GetComponentInChildren<Animals>())
            animal->Go(speed);
        gameObject().world().Destroy(&thing);
    } else if (tag == "Wall") {
        if (tCom && tCom->refused)
            HitWall();
    } else if (tag == "Rock") {
        Death();
    } else if (tag == "EndTraining") {
        ReachEnd();
    } else if (tag == "Hint1") {
        PlayState(hintsAnim.Get(), "Hint 1", 0);
    } else if (tag == "Hint2") {
        PlayState(hintsAnim.Get(), "Hint 2", 0);
    }
}

// Bounces the boat off a wall. The caller has already checked tCom, which is used here without a
// test.
void TrainingController::HitWall() {
    // The visible splash doubles as a timer: a second hit before it hides sinks the boat. Without
    // a splash object, wall hits never sink it.
    if (splash && splash->activeSelf()) {
        Death();
        return;
    }
    PlaySound(sounds, splashAudio, 0.7f);
    // The sign of x tells which wall was hit.
    float x = transform().position().x;
    if (x < 0)
        tCom->kickLeft = true;
    else if (x > 0)
        tCom->kickRight = true;
    if (splash) {
        splash->SetActive(true);
        // The splash's clip hides it again when it ends.
        if (auto* splashAnim = splash->GetComponent<platform::Animator>())
            splashAnim->Play("Splash", 0, 0);
    }
    // The turn gets minus half the factor for the current speed, so a factor of 1.2 gives -0.6.
    if (anim)
        anim->SetFloat("Turn", -0.5f * TurnFactor(SpeedPosition()));
    // Further wall contacts are ignored until another refused turn sets this again.
    tCom->refused = false;
}

// Input is locked but forward stays set, so the boat sails on under the fade.
void TrainingController::ReachEnd() {
    PlayState(audioAnim.Get(), "Waves Stop", 0);
    PlayState(audioAnim.Get(), "Music Stop", 1);
    PlayState(anim.Get(), "Forward", 0);
    Show(fader, true);
    if (tCom)
        tCom->leftRight = false;
}

void TrainingController::Death() {
    // Cleared first, so later contacts cannot sink the boat again or schedule a second restart.
    forward = false;
    if (tCom)
        tCom->leftRight = false;
    Show(waves, false);
    PlaySound(sounds, waterExplosionAudio, 1);
    platform::Vec3 at = transform().position();
    if (platform::GameObject* explosion = platform::Instantiate(waterExplosion, nullptr, &at))
        explosion->transform().SetRotation(0);
    PlayState(audioAnim.Get(), "Waves Stop", 0);
    PlayState(anim.Get(), "Sank", 0);
    PlayState(camAnim.Get(), "Back", 0);
    // Restart is called by name, so this string must match the method.
    Invoke("Restart", kRestartSeconds);
}

void TrainingController::Restart() {
    services().Get<platform::SceneManager>().LoadScene("Training");
}

void TrainingController::EndTraining() {
    services().Get<platform::SceneManager>().LoadScene("Loading");
}

} // namespace game
