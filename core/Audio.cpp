#include "core/Audio.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/LowPassFilter.h"
#include "platform/engine/Engine.h"
#include "platform/system/Random.h"

namespace game {

void Audio::Describe(platform::TypeBuilder<Audio>& t) {
    t.MARLUNE_FIELD(anim)
        .MARLUNE_FIELD(gameSounds)
        .MARLUNE_FIELD(uiSounds)
        .MARLUNE_FIELD(storm)
        .MARLUNE_FIELD(chirping)
        .MARLUNE_FIELD(waves)
        .MARLUNE_FIELD(lpf)
        .MARLUNE_FIELD(buttons);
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
    t.MARLUNE_OPERATION(Button)
        .MARLUNE_OPERATION(Bar)
        .MARLUNE_OPERATION(ChestOpen)
        .MARLUNE_OPERATION(ChestExplosion)
        .MARLUNE_OPERATION(ChestPrize)
        .MARLUNE_OPERATION(ChestJackpot)
        .MARLUNE_OPERATION(Regulate)
        .MARLUNE_OPERATION(NewHighScore)
        .MARLUNE_OPERATION(Buy)
        .MARLUNE_OPERATION(Need)
        .MARLUNE_OPERATION(NewPlayer)
        .MARLUNE_OPERATION(Slide)
        .MARLUNE_OPERATION(UseBubble)
        .MARLUNE_OPERATION(UsePowerUp)
        .MARLUNE_OPERATION(PickPowerUp)
        .MARLUNE_OPERATION(Coin)
        .MARLUNE_OPERATION(Letter)
        .MARLUNE_OPERATION(Bottle)
        .MARLUNE_OPERATION(Chest)
        .MARLUNE_OPERATION(Bubbles)
        .MARLUNE_OPERATION(Splash)
        .MARLUNE_OPERATION(Turn)
        .MARLUNE_OPERATION(FireExplosion)
        .MARLUNE_OPERATION(WaterExplosion)
        .MARLUNE_OPERATION(Whirlpool)
        .MARLUNE_OPERATION(Island)
        .MARLUNE_OPERATION(Mud)
        .MARLUNE_OPERATION(Lightning)
        .MARLUNE_OPERATION(StormPlay)
        .MARLUNE_OPERATION(StormStop)
        .MARLUNE_OPERATION(ChirpingPlay)
        .MARLUNE_OPERATION(ChirpingStop)
        .MARLUNE_OPERATION(WavesPlay)
        .MARLUNE_OPERATION(WavesStop);
}

MARLUNE_REGISTER(Audio)

namespace {

void Shot(const platform::Ref<platform::AudioSource>& channel, const Audio::Clip& clip, float volume) {
    if (channel && clip)
        channel->PlayOneShot(clip, volume);
}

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
    if (buttons.empty())
        return;
    Shot(uiSounds, buttons[engine().random().Range(0, static_cast<int>(buttons.size()))], 0.8f);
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
void Audio::Lightning() {
    Shot(storm, lightning, 1);
}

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
