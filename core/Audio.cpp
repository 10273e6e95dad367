/*
 * Gives each sound of the game a method without arguments that picks the channel, the clip and the
 * volume. One-shot sounds go through Shot and lasting ones through Loop, and both skip a channel
 * that is not set, so callers need no checks. Interface and pickup sounds share uiSounds, which
 * Start exempts from the listener's pause; sounds of the sea and the boat use gameSounds, which
 * gets no such exemption here. Describe registers the channels, clips and methods under their
 * names.
 */
#include "core/Audio.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/LowPassFilter.h"
#include "platform/system/Random.h"

namespace game {

void Audio::Describe(platform::TypeBuilder<Audio>& t) {
    t.PLATFORM_FIELD(anim)
        .PLATFORM_FIELD(gameSounds)
        .PLATFORM_FIELD(uiSounds)
        .PLATFORM_FIELD(storm)
        .PLATFORM_FIELD(chirping)
        .PLATFORM_FIELD(waves)
        .PLATFORM_FIELD(lpf)
        .PLATFORM_FIELD(buttons);
    // Pairs a field name with a pointer to the member, so one loop can register all the single
    // clips. A new clip needs a row here as well as its member; the buttons list is registered
    // above because it holds several clips.
    struct Named {
        const char* name;
        Clip Audio::*clip;
    };
    static const Named clips[] = {
        {"bar", &Audio::bar},
        {"chestOpen", &Audio::chestOpen},
        {"chestExplosion", &Audio::chestExplosion},
        {"chestPrize", &Audio::chestPrize},
        {"chestJackpot", &Audio::chestJackpot},
        {"regulate", &Audio::regulate},
        {"newHighScore", &Audio::newHighScore},
        {"buy", &Audio::buy},
        {"need", &Audio::need},
        {"newPlayer", &Audio::newPlayer},
        {"slide", &Audio::slide},
        {"useBubble", &Audio::useBubble},
        {"usePowerUp", &Audio::usePowerUp},
        {"pickPowerUp", &Audio::pickPowerUp},
        {"coin", &Audio::coin},
        {"letter", &Audio::letter},
        {"bottle", &Audio::bottle},
        {"chest", &Audio::chest},
        {"bubbles", &Audio::bubbles},
        {"splash", &Audio::splash},
        {"turn", &Audio::turn},
        {"fireExplosion", &Audio::fireExplosion},
        {"waterExplosion", &Audio::waterExplosion},
        {"whirlpool", &Audio::whirlpool},
        {"island", &Audio::island},
        {"mud", &Audio::mud},
        {"lightning", &Audio::lightning},
    };
    for (const Named& n : clips)
        t.Field(n.name, n.clip);
    // These are the methods that can be reached by name, so a new sound method has to be added
    // here too. Start is left out, being a step of the component's life and not a sound.
    t.PLATFORM_OPERATION(Button)
        .PLATFORM_OPERATION(Bar)
        .PLATFORM_OPERATION(ChestOpen)
        .PLATFORM_OPERATION(ChestExplosion)
        .PLATFORM_OPERATION(ChestPrize)
        .PLATFORM_OPERATION(ChestJackpot)
        .PLATFORM_OPERATION(Regulate)
        .PLATFORM_OPERATION(NewHighScore)
        .PLATFORM_OPERATION(Buy)
        .PLATFORM_OPERATION(Need)
        .PLATFORM_OPERATION(NewPlayer)
        .PLATFORM_OPERATION(Slide)
        .PLATFORM_OPERATION(UseBubble)
        .PLATFORM_OPERATION(UsePowerUp)
        .PLATFORM_OPERATION(PickPowerUp)
        .PLATFORM_OPERATION(Coin)
        .PLATFORM_OPERATION(Letter)
        .PLATFORM_OPERATION(Bottle)
        .PLATFORM_OPERATION(Chest)
        .PLATFORM_OPERATION(Bubbles)
        .PLATFORM_OPERATION(Splash)
        .PLATFORM_OPERATION(Turn)
        .PLATFORM_OPERATION(FireExplosion)
        .PLATFORM_OPERATION(WaterExplosion)
        .PLATFORM_OPERATION(Whirlpool)
        .PLATFORM_OPERATION(Island)
        .PLATFORM_OPERATION(Mud)
        .PLATFORM_OPERATION(Lightning)
        .PLATFORM_OPERATION(StormPlay)
        .PLATFORM_OPERATION(StormStop)
        .PLATFORM_OPERATION(ChirpingPlay)
        .PLATFORM_OPERATION(ChirpingStop)
        .PLATFORM_OPERATION(WavesPlay)
        .PLATFORM_OPERATION(WavesStop);
}

PLATFORM_REGISTER(Audio)

namespace {

// An unset channel or clip makes the call silent instead of an error, so a scene may leave out
// sounds it does not use.
void Shot(const platform::Ref<platform::AudioSource>& channel, const Audio::Clip& clip, float volume) {
    if (channel && clip)
        channel->PlayOneShot(clip, volume);
}

// Play or stop acts on the whole channel with the clip it already holds; no clip or volume is
// passed.
void Loop(const platform::Ref<platform::AudioSource>& channel, bool play) {
    if (!channel)
        return;
    if (play)
        channel->Play();
    else
        channel->Stop();
}

} // namespace

// The interface channel keeps sounding while the game is paused.
void Audio::Start() {
    if (uiSounds)
        uiSounds->ignoreListenerPause = true;
}

void Audio::Button() {
    // Leaves before the draw, because an empty list has no valid index.
    if (buttons.empty())
        return;
    // The index relies on Range leaving out its upper bound: three clips give 0, 1 or 2. The draw
    // comes from the shared random service and is made even when uiSounds is not set, so each call
    // with clips moves that sequence on.
    Shot(uiSounds, buttons[services().Get<platform::Random>().Range(0, static_cast<int>(buttons.size()))],
         0.8f);
}

void Audio::Bar() {
    Shot(uiSounds, bar, 1);
}
void Audio::ChestOpen() {
    Shot(uiSounds, chestOpen, 1);
}
void Audio::ChestExplosion() {
    Shot(uiSounds, chestExplosion, 1);
}
void Audio::ChestPrize() {
    Shot(uiSounds, chestPrize, 1);
}
void Audio::ChestJackpot() {
    Shot(uiSounds, chestJackpot, 1);
}
void Audio::Regulate() {
    Shot(uiSounds, regulate, 0.3f);
}
void Audio::NewHighScore() {
    Shot(uiSounds, newHighScore, 1);
}
void Audio::Buy() {
    Shot(uiSounds, buy, 0.8f);
}
void Audio::Need() {
    Shot(uiSounds, need, 0.5f);
}
void Audio::NewPlayer() {
    Shot(uiSounds, newPlayer, 1);
}
void Audio::Slide() {
    Shot(uiSounds, slide, 0.3f);
}
void Audio::UseBubble() {
    Shot(uiSounds, useBubble, 0.7f);
}
void Audio::UsePowerUp() {
    Shot(uiSounds, usePowerUp, 0.7f);
}
void Audio::PickPowerUp() {
    Shot(uiSounds, pickPowerUp, 0.5f);
}
// The quietest of all the one-shots, at a fifth of full volume.
void Audio::Coin() {
    Shot(uiSounds, coin, 0.2f);
}
void Audio::Letter() {
    Shot(uiSounds, letter, 1);
}
void Audio::Bottle() {
    Shot(uiSounds, bottle, 0.5f);
}
void Audio::Chest() {
    Shot(uiSounds, chest, 0.6f);
}
// From here to Mud the sounds go to gameSounds, so the pause setting made in Start does not apply
// to them.
void Audio::Bubbles() {
    Shot(gameSounds, bubbles, 1);
}
void Audio::Splash() {
    Shot(gameSounds, splash, 0.7f);
}
void Audio::Turn() {
    Shot(gameSounds, turn, 0.35f);
}
void Audio::FireExplosion() {
    Shot(gameSounds, fireExplosion, 1);
}
void Audio::WaterExplosion() {
    Shot(gameSounds, waterExplosion, 1);
}
void Audio::Whirlpool() {
    Shot(gameSounds, whirlpool, 1);
}
void Audio::Island() {
    Shot(gameSounds, island, 0.7f);
}
void Audio::Mud() {
    Shot(gameSounds, mud, 1);
}
// Plays on the storm's own channel instead of gameSounds, so it needs storm to be set and shares
// that source with StormPlay and StormStop.
void Audio::Lightning() {
    Shot(storm, lightning, 1);
}

// This pair and the two below switch separate channels, so storm, chirping and waves can sound
// together, and stopping one leaves the others playing.
void Audio::StormPlay() {
    Loop(storm, true);
}
void Audio::StormStop() {
    Loop(storm, false);
}
void Audio::ChirpingPlay() {
    Loop(chirping, true);
}
void Audio::ChirpingStop() {
    Loop(chirping, false);
}
void Audio::WavesPlay() {
    Loop(waves, true);
}
void Audio::WavesStop() {
    Loop(waves, false);
}

} // namespace game
