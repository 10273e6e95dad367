#pragma once
// Audio: the sound-effect cues of the main scene. Each cue plays one clip once, overlapping,
// on one channel at a fixed volume; the ambient loops start and stop from the states of the
// ambient controller.

#include "core/SceneRefs.h"
#include "platform/object/TypeBuilder.h"

#include <vector>

namespace platform {
class Animator;
class AudioClip;
class AudioSource;
class LowPassFilter;
} // namespace platform

namespace game {

class Audio : public platform::Component {
    PLATFORM_COMPONENT(Audio)
public:
    using Clip = platform::AssetRef<platform::AudioClip>;

    Ref<platform::Animator> anim;
    Ref<platform::AudioSource> gameSounds;
    Ref<platform::AudioSource> uiSounds;
    Ref<platform::AudioSource> storm;
    Ref<platform::AudioSource> chirping;
    Ref<platform::AudioSource> waves;
    Ref<platform::LowPassFilter> lpf;
    std::vector<Clip> buttons;
    Clip bar, chestOpen, chestExplosion, chestPrize, chestJackpot, regulate, newHighScore, buy, need,
        newPlayer, slide, useBubble, usePowerUp, pickPowerUp, coin, letter, bottle, chest, bubbles, splash,
        turn, fireExplosion, waterExplosion, whirlpool, island, mud, lightning;

    static void Describe(platform::TypeBuilder<Audio>& t);
    void Start() override;

    void Button();
    void Bar();
    void ChestOpen();
    void ChestExplosion();
    void ChestPrize();
    void ChestJackpot();
    void Regulate();
    void NewHighScore();
    void Buy();
    void Need();
    void NewPlayer();
    void Slide();
    void UseBubble();
    void UsePowerUp();
    void PickPowerUp();
    void Coin();
    void Letter();
    void Bottle();
    void Chest();
    void Bubbles();
    void Splash();
    void Turn();
    void FireExplosion();
    void WaterExplosion();
    void Whirlpool();
    void Island();
    void Mud();
    void Lightning();

    void StormPlay();
    void StormStop();
    void ChirpingPlay();
    void ChirpingStop();
    void WavesPlay();
    void WavesStop();
};

} // namespace game
