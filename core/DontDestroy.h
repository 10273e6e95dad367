#pragma once
// DontDestroy: the one object that outlives the main scene. It holds the player's progress,
// the run timers, the segment pools, the music channel and the advertisement objects, and
// runs the counting animation of the totals and the run timers every frame. The scene, the
// scripts and the save file know it by these fields and operations; its parts:
//   core/DontDestroy.cpp          the set-up, the binding to each load of the scene, the timers
//   core/DontDestroyProgress.cpp  the save file, the first launch, saving on leaving
//   core/SegmentPools.h           the segment pools
//   core/DontDestroyMusic.cpp     the music
//   core/DontDestroyAds.cpp       the advertisements
//   core/DontDestroyCountUp.cpp   the count-up of the totals

#include "core/SaveData.h"
#include "core/SaveSchedule.h"
#include "core/SceneRefs.h"
#include "platform/object/TypeBuilder.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Animator;
class AudioClip;
class AudioSource;
class InterstitialAd;
class RewardedVideo;
class Template;
} // namespace platform

namespace game {

class Scripts;

class DontDestroy : public platform::Component {
    PLATFORM_COMPONENT(DontDestroy)
public:
    Ref<Scripts> s;
    Ref<platform::Animator> anim;
    std::vector<AssetRef<platform::Template>> segments = std::vector<AssetRef<platform::Template>>(70);
    std::vector<AssetRef<platform::AudioClip>> musics = std::vector<AssetRef<platform::AudioClip>>(15);
    Ref<platform::AudioSource> music;
    std::string reward;
    Ref<platform::Component> obj;
    platform::RewardedVideo* rewardAd = nullptr; // owned by the engine's ad service
    std::shared_ptr<platform::InterstitialAd> interstitialAd;
    // The saved progress (see core/SaveData.h).
    MARLUNE_SAVED_MEMBERS(MARLUNE_DECLARE_SAVED)
    int oldTotalCoin = 0;
    int oldTotalGold = 0;
    int clickBack = 0;
    int hardMin = 1, hardMax = 41;
    int easyMin = 41, easyMax = 56;
    int bonusMin = 56, bonusMax = 61;
    int stormMin = 61, stormMax = 66;
    int underwaterMin = 66, underwaterMax = 71;
    float tLetter = 0;
    float tBottle = 0;
    float tLucky = 0;
    float tMask = 0;
    float tMagnet = 0;
    float tX2 = 0;
    float tOverall = 0;
    float tExtra = 0;
    float tBack = 0;
    float tRegulate = 1;
    bool go = false;
    std::array<int, 6> usedPicks{};
    std::vector<int> playedMusics;
    std::vector<int> hardSegments;
    std::vector<int> easySegments;
    std::vector<int> bonusSegments;
    std::vector<int> stormSegments;
    std::vector<int> underwaterSegments;

    static void Describe(platform::TypeBuilder<DontDestroy>& t);

    // Once per application run, right after "DD" is created.
    void InitializeOnlyOne();
    // On every load of the main scene, after the registry is bound.
    void InitializeAlways();
    // Shows the "Received Bubbles" bar (half a second after the first-launch defaults).
    void Bubbles();
    // Starts the counting animation of the totals.
    void Regulate();

    // The save file. LoadData applies the whole record or nothing: a missing file keeps the
    // construction values, an unusable one gives way to its backup, and when both fail the
    // player is told once by the bar "Save Problem". SaveData writes the record, replacing the
    // file atomically and keeping the previous one as the backup, unless the file holds it
    // already. startSegment and startSpeed are kept only in developer mode. Besides pause and
    // quit, a frame outside a live run saves a progress that has changed (core/SaveSchedule.h).
    void LoadData();
    void SaveData();

    // Segment pools: draw without repetition, refill when empty.
    int NextSegment(std::vector<int>& list, int from, int to);
    void ResetSegment(std::vector<int>& list, int from, int to);

    // Advertisements. Set-up (once, never in developer mode) starts the service, keeps its
    // rewarded video in rewardAd with OnReward subscribed, and requests one interstitial and
    // one video.
    // A new interstitial, loading.
    void RequestInterstitial();
    // Asks the service to load a rewarded video.
    void RequestReward();
    // Counts an occasion (a return to the main menu); from the sixth occasion with more than
    // 25 seconds spent outside runs, shows the interstitial if it is loaded, requests a new one
    // and starts counting again.
    void ShowInterstitial();
    // Asks for the rewarded video of the pending reward (`reward` on `obj`, stored by the
    // caller): developer mode grants it at once; a loaded video shows at once (closing the
    // wait panel, and the next video starts loading); otherwise the wait panel opens, unless
    // it is open already.
    void PlayReward();
    // Stores `key` on `asker` as the pending reward, then PlayReward.
    void PlayRewardFor(platform::Component& asker, std::string key);
    // Grants the pending reward (see ads/RewardDispatch.h). The key and target stay stored.
    void Reward();
    // The service's reward-earned notification, raised on the main thread during a frame.
    void OnReward();

    // Music: play and stop states, and the rotation through the 15 tracks.
    void MusicPlay();
    void MusicStop();
    void NextMusic();

    // Developer mode: the scene's developer marker is shown.
    bool DeveloperMode() const;

    void Update() override;
    // Leaving the foreground saves, and pauses a run that is being played; coming back does
    // nothing.
    void OnApplicationPause(bool paused) override;
    // Quitting saves.
    void OnApplicationQuit() override;
    // The saved members within the ranges the save file accepts (the day and week index lists).
    std::string CheckFields() const override;

private:
    // The first launch's defaults (three bubbles, boat 3, sound and music on, ...); in developer
    // mode a fortune too.
    void FirstLaunch(bool developer);
    // The music channel and its fader on this object, and the tracks.
    void AttachMusic();
    // Starts the advertisement service with the rewarded video's notification and the first
    // requests.
    void StartAds();
    // Advances the count-up of the totals.
    void CountUp(float unscaledDt);

    bool saveFailureShown = false;    // the "Save Failed" bar was shown in this application run
    bool backupFailureLogged = false; // the last saves could keep no backup, and the log was told
    SaveSchedule saves;
};

} // namespace game
