#include "core/DontDestroy.h"

#include "ads/LoadingAd.h"
#include "ads/RewardDispatch.h"
#include "core/Audio.h"
#include "core/Bars.h"
#include "core/Counters.h"
#include "core/NullSafe.h"
#include "core/SaveData.h"
#include "core/SaveFile.h"
#include "platform/ads/AdService.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/object/World.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/system/Calendar.h"
#include "platform/system/Log.h"
#include "platform/system/PlatformSettings.h"
#include "platform/system/Random.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "quests/Daily.h"
#include "quests/Weekly.h"
#include "registry/Scripts.h"
#include "run/PlayerController.h"
#include "ui/MainMenu.h"
#include "ui/Panels.h"
#include "ui/Pause.h"
#include "ui/Players.h"
#include "ui/Settings.h"

#include <algorithm>
#include <cmath>

namespace game {

bool DontDestroy::DeveloperMode() const {
    return s && s->pc && s->pc->debug && s->pc->debug->activeSelf();
}

void DontDestroy::InitializeOnlyOne() {
    const platform::Services& found = services();
    platform::Resources& resources = found.Get<platform::Resources>();
    bool developer = DeveloperMode();
    gameObject().world().MarkPersistent(gameObject());
    LoadData();

    if (!firstLaunch) {
        if (developer) {
            startSegment = 1;
            startSpeed = 5;
            totalCoin = 1000000;
            totalGold = 1000000;
        }
        firstLaunch = true;
        bubbleHave = 3;
        exclamation = true;
        missionNumber = 1;
        missionMultiplier = 1;
        day = 3;
        week = 3;
        Invoke("Bubbles", 0.5f);
        purchasedPlayer[3] = true;
        selectedPlayer = 3;
        soundSettings = true;
        musicSettings = true;
    }

    music = gameObject().AddComponent<platform::AudioSource>();
    music->playOnAwake = false;
    music->loop = true;
    music->bypassListenerEffects = true;
    music->ignoreListenerPause = true;

    anim = gameObject().AddComponent<platform::Animator>();
    anim->unscaledTime = true;
    anim->SetController(resources.Load<platform::AnimatorController>("Music/Animations/Music"));

    // Assets that cannot be loaded leave their slots empty; each failure is logged once, naming
    // its file (a broken one ends the run, see Resources::Load).
    if (!developer)
        for (int n = 1; n <= 70; ++n)
            segments[n - 1] = resources.Load<platform::Template>("Segments/" + std::to_string(n));
    for (int n = 1; n <= 15; ++n)
        musics[n - 1] = resources.Load<platform::AudioClip>("Music/Clips/" + std::to_string(n));

    if (found.Get<platform::Calendar>().Now().DayOfWeek() == 0) {
        if (auto jackpotBanner = resources.Load<platform::Template>("Jackpot")) {
            platform::Camera* camera = platform::Camera::Main(found);
            platform::Vec3 at = camera ? camera->ViewportToWorldPoint({1.25f, 0.725f, 0}) : platform::Vec3{};
            platform::Instantiate(jackpotBanner, nullptr, &at);
        }
    }

    ResetSegment(hardSegments, hardMin, hardMax);
    ResetSegment(easySegments, easyMin, easyMax);
    ResetSegment(bonusSegments, bonusMin, bonusMax);
    ResetSegment(stormSegments, stormMin, stormMax);
    ResetSegment(underwaterSegments, underwaterMin, underwaterMax);

    if (!developer) {
        platform::AdService& ads = found.Get<platform::AdService>();
        ads.Initialize(found.Get<platform::PlatformSettings>());
        rewardAd = &ads.rewardedVideo();
        // The service outlives every scene; the handle keeps the call safe after "DD" is gone.
        rewardAd->onRewardEarned.Subscribe([self = Ref<DontDestroy>(this)] {
            if (self)
                self->OnReward();
        });
        RequestInterstitial();
        RequestReward();
    }
}

void DontDestroy::InitializeAlways() {
    s->daily->CheckDay();
    s->weekly->CheckWeek();
    Players& players = *s->players;
    if (players.currentPlayer && selectedPlayer >= 0 &&
        selectedPlayer < static_cast<int>(players.playerSprites.size()))
        players.currentPlayer->sprite = players.playerSprites[selectedPlayer];
    if (s->aud->anim)
        s->aud->anim->Play("Chirping Play", 0, 0);
    s->mm->EnableExclamation();
    s->set->ApplySaved();
}

void DontDestroy::Bubbles() {
    s->bars->PlayAnimation("Received Bubbles");
}

void DontDestroy::Regulate() {
    if (s->pc->overallBar && s->pc->overallBar->activeSelf())
        s->aud->Regulate();
    tRegulate = 0;
}

void DontDestroy::LoadData() {
    const platform::Services& found = services();
    LoadedSave loaded = LoadSaveFile(found.Get<platform::DataDirectory>(),
                                     found.Get<platform::Calendar>().Now(), found.Get<platform::Log>());
    if (loaded.data) {
        ApplyProgress(*loaded.data, *this, DeveloperMode());
        saves.Written(*loaded.data);
    }
    if (loaded.lost && s && s->bars)
        s->bars->PlayAnimation(kSaveProblemBar);
}

void DontDestroy::SaveData() {
    platform::Log& log = services().Get<platform::Log>();
    Data data = CaptureProgress(*this, DeveloperMode());
    if (saves.Holds(data))
        return;
    std::string backupProblem;
    platform::Status saved =
        WriteSaveFile(services().Get<platform::DataDirectory>(), data, log, &backupProblem);
    // A backup that cannot be kept is told once, until a save keeps one again.
    if (!backupProblem.empty()) {
        if (!backupFailureLogged)
            log.Warning("saved without a backup: " + backupProblem);
        backupFailureLogged = true;
    } else if (saved.Ok()) {
        backupFailureLogged = false;
    }
    if (saved.Ok()) {
        saves.Written(data);
        return;
    }
    saves.Failed();
    log.Error("cannot save: " + saved.error);
    engine().ReportFailure("progress could not be saved: " + saved.error);
    // The player hears of it once per application run; later failures only go to the log.
    if (!saveFailureShown && s && s->bars) {
        saveFailureShown = true;
        s->bars->PlayAnimation(kSaveFailedBar);
    }
}

void DontDestroy::OnApplicationPause(bool paused) {
    if (!paused)
        return;
    SaveData();
    // A run being played stops where it is, under the pause panel.
    if (s && s->pc && s->pc->playing && s->pause)
        s->pause->PausePanel();
}

void DontDestroy::OnApplicationQuit() {
    SaveData();
}

std::string DontDestroy::CheckFields() const {
    return CheckRanges(CaptureProgress(*this, true));
}

int DontDestroy::NextSegment(std::vector<int>& list, int from, int to) {
    if (list.empty())
        ResetSegment(list, from, to);
    int index = services().Get<platform::Random>().Range(0, static_cast<int>(list.size()));
    int number = list[index];
    list.erase(list.begin() + index);
    if (list.empty())
        ResetSegment(list, from, to);
    return number;
}

void DontDestroy::ResetSegment(std::vector<int>& list, int from, int to) {
    list.clear();
    for (int n = from; n < to; ++n)
        list.push_back(n);
}

void DontDestroy::RequestInterstitial() {
    interstitialAd = services().Get<platform::AdService>().CreateInterstitial(
        services().Get<platform::PlatformSettings>().interstitialUnitId);
    if (interstitialAd)
        interstitialAd->Load();
}

void DontDestroy::RequestReward() {
    if (rewardAd)
        rewardAd->Load(services().Get<platform::PlatformSettings>().rewardedUnitId);
}

void DontDestroy::ShowInterstitial() {
    AddCount(clickBack, 1);
    if (clickBack > 5 && tBack > 25) {
        if (interstitialAd && interstitialAd->IsLoaded())
            interstitialAd->Show();
        RequestInterstitial();
        tBack = 0;
        clickBack = 0;
    }
}

void DontDestroy::PlayRewardFor(platform::Component& asker, std::string key) {
    obj = &asker;
    reward = std::move(key);
    PlayReward();
}

void DontDestroy::PlayReward() {
    if (DeveloperMode()) {
        Reward();
        return;
    }
    if (rewardAd && rewardAd->IsLoaded()) {
        rewardAd->Show();
        s->loadingAd->Disable();
        RequestReward();
    } else if (!Showing(s->panels->loadingAdPanel)) {
        s->loadingAd->Enable();
    }
}

void DontDestroy::Reward() {
    if (!DispatchReward(reward, obj.Get()))
        services().Get<platform::Log>().Warning("reward \"" + reward +
                                                "\" grants nothing: unknown key or wrong target");
}

void DontDestroy::OnReward() {
    Reward();
}

void DontDestroy::MusicPlay() {
    if (!s || !s->pc || !s->pc->storm)
        anim->Play("Music Play", 1, 0);
}

void DontDestroy::MusicStop() {
    anim->Play("Music Stop", 1, 0);
}

void DontDestroy::NextMusic() {
    if (playedMusics.empty())
        for (int i = 0; i < 15; ++i)
            playedMusics.push_back(i);
    int at = services().Get<platform::Random>().Range(0, static_cast<int>(playedMusics.size()));
    int track = playedMusics[at];
    playedMusics.erase(playedMusics.begin() + at);
    music->clip = musics[track];
    music->Play();
}

void DontDestroy::Update() {
    const platform::Time& time = services().Get<platform::Time>();
    if (tRegulate < 1) {
        tRegulate += 1.5f * time.unscaledDeltaTime();
        float k = std::min(tRegulate, 1.0f);
        PlayerController& pc = *s->pc;
        if (pc.totalCoinText)
            pc.totalCoinText->text = std::to_string(
                static_cast<int>(oldTotalCoin + (totalCoin - oldTotalCoin) * static_cast<double>(k)));
        if (pc.totalGoldText)
            pc.totalGoldText->text = std::to_string(
                static_cast<int>(oldTotalGold + (totalGold - oldTotalGold) * static_cast<double>(k)));
    }
    float dt = time.deltaTime();
    if (s && s->pc && s->pc->playing) {
        tLetter += dt;
        tBottle += dt;
        tLucky += dt;
        tMask += dt;
        tMagnet += dt;
        tX2 += dt;
        tOverall += dt;
        tExtra += dt;
    } else {
        tBack += dt;
    }
    // A live run's changes wait for it to stop (a crash, a pause), as its coins wait for the
    // results: its frames never write.
    const bool live = s && s->pc && s->pc->playing;
    if (!live && saves.Due(*this, DeveloperMode(), time.unscaledDeltaTime()))
        SaveData();
}

} // namespace game
