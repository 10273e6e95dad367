/*
 * Keeps one object alive across scene loads and ties the saved progress to whatever scene is
 * loaded. InitializeOnlyOne runs first: it reads the save, gives a new player the defaults, then
 * loads assets, fills the segment pools and starts the advertisements. InitializeAlways later
 * pushes the loaded values into the scripts of the new scene, reaching them through the registry
 * `s`. Update then runs every frame, and its main switch is whether a run is being played: that
 * decides which timers advance and whether a save may be written.
 */
#include "core/DontDestroy.h"

#include "core/Audio.h"
#include "core/Bars.h"
#include "core/RunView.h"
#include "core/SaveData.h"
#include "core/SegmentPools.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/object/World.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/system/Calendar.h"
#include "platform/system/Random.h"
#include "platform/time/Time.h"
#include "quests/Daily.h"
#include "quests/Weekly.h"
#include "registry/Scripts.h"
#include "ui/MainMenu.h"
#include "ui/Players.h"
#include "ui/Settings.h"

namespace game {

void DontDestroy::Describe(platform::TypeBuilder<DontDestroy>& t) {
    t.PLATFORM_FIELD(s)
        .PLATFORM_FIELD(anim)
        .PLATFORM_FIELD(segments)
        .PLATFORM_FIELD(musics)
        .PLATFORM_FIELD(music)
        .PLATFORM_FIELD(reward)
        .PLATFORM_FIELD(obj);
// Expands once per entry of MARLUNE_SAVED_MEMBERS, so a member added to that list is described
// here without a line of its own.
#define MARLUNE_DESCRIBE_SAVED(type, name, range) t.PLATFORM_FIELD(name);
    MARLUNE_SAVED_MEMBERS(MARLUNE_DESCRIBE_SAVED)
#undef MARLUNE_DESCRIBE_SAVED
    t.PLATFORM_FIELD(oldTotalCoin)
        .PLATFORM_FIELD(oldTotalGold)
        .PLATFORM_FIELD(clickBack)
        .PLATFORM_FIELD(hardMin)
        .PLATFORM_FIELD(hardMax)
        .PLATFORM_FIELD(easyMin)
        .PLATFORM_FIELD(easyMax)
        .PLATFORM_FIELD(bonusMin)
        .PLATFORM_FIELD(bonusMax)
        .PLATFORM_FIELD(stormMin)
        .PLATFORM_FIELD(stormMax)
        .PLATFORM_FIELD(underwaterMin)
        .PLATFORM_FIELD(underwaterMax)
        .PLATFORM_FIELD(tLetter)
        .PLATFORM_FIELD(tBottle)
        .PLATFORM_FIELD(tLucky)
        .PLATFORM_FIELD(tMask)
        .PLATFORM_FIELD(tMagnet)
        .PLATFORM_FIELD(tX2)
        .PLATFORM_FIELD(tOverall)
        .PLATFORM_FIELD(tExtra)
        .PLATFORM_FIELD(tBack)
        .PLATFORM_FIELD(tRegulate)
        .PLATFORM_FIELD(go)
        .PLATFORM_FIELD(usedPicks)
        .PLATFORM_FIELD(playedMusics)
        .PLATFORM_FIELD(hardSegments)
        .PLATFORM_FIELD(easySegments)
        .PLATFORM_FIELD(bonusSegments)
        .PLATFORM_FIELD(stormSegments)
        .PLATFORM_FIELD(underwaterSegments)
        .PLATFORM_OPERATION(InitializeOnlyOne)
        .PLATFORM_OPERATION(InitializeAlways)
        .PLATFORM_OPERATION(Bubbles)
        .PLATFORM_OPERATION(Regulate)
        .PLATFORM_OPERATION(RequestInterstitial)
        .PLATFORM_OPERATION(RequestReward)
        .PLATFORM_OPERATION(ShowInterstitial)
        .PLATFORM_OPERATION(PlayReward)
        .PLATFORM_OPERATION(Reward)
        .PLATFORM_OPERATION(OnReward)
        .PLATFORM_OPERATION(MusicPlay)
        .PLATFORM_OPERATION(MusicStop)
        .PLATFORM_OPERATION(NextMusic);
}

PLATFORM_REGISTER(DontDestroy)

bool DontDestroy::DeveloperMode() const {
    // With no registry or no run view the answer is false, so a caller that comes too early gets
    // the normal player's path.
    const RunView* run = s ? s->run() : nullptr;
    return run && run->DeveloperMode();
}

void DontDestroy::InitializeOnlyOne() {
    const platform::Services& found = services();
    platform::Resources& resources = found.Get<platform::Resources>();
    // Read once, so that the defaults, the segment loading and the advertisements below all follow
    // the same answer.
    bool developer = DeveloperMode();
    gameObject().world().MarkPersistent(gameObject());
    // Must come before the firstLaunch test, which would otherwise see the construction value and
    // hand out the defaults over existing progress.
    LoadData();
    // The flag means that the defaults have been given: FirstLaunch sets it to true, and once that
    // is saved later starts skip this step.
    if (!firstLaunch)
        FirstLaunch(developer);

    // Assets that cannot be loaded leave their slots empty; each failure is logged once, naming
    // its file (a broken one ends the run, see Resources::Load).
    if (!developer)
        for (int n = 1; n <= 70; ++n)
            segments[n - 1] = resources.Load<platform::Template>("Segments/" + std::to_string(n));

    // Creates `music` and `anim`, which MusicPlay, MusicStop and NextMusic use without a null
    // check, so none of them may be called earlier.
    AttachMusic();

    if (found.Get<platform::Calendar>().Now().DayOfWeek() == 0) {
        if (auto jackpotBanner = resources.Load<platform::Template>("Jackpot")) {
            platform::Camera* camera = platform::Camera::Main(found);
            // Without a main camera the banner is placed at the default Vec3.
            platform::Vec3 at = camera ? camera->ViewportToWorldPoint({1.25f, 0.725f, 0}) : platform::Vec3{};
            platform::Instantiate(jackpotBanner, nullptr, &at);
        }
    }

    // The upper bounds are exclusive: by default the hard pool is 1 to 40 and the easy pool starts
    // at 41, and the last bound, 71, is one past the 70 templates. Segment number n sits in
    // segments[n - 1].
    ResetSegment(hardSegments, hardMin, hardMax);
    ResetSegment(easySegments, easyMin, easyMax);
    ResetSegment(bonusSegments, bonusMin, bonusMax);
    ResetSegment(stormSegments, stormMin, stormMax);
    ResetSegment(underwaterSegments, underwaterMin, underwaterMax);

    // Without this call rewardAd stays null; in developer mode PlayReward grants the reward before
    // it would look at it.
    if (!developer)
        StartAds();
}

// `list` is changed by the draw. Pass the bounds that belong to that pool, because an empty list
// is refilled from them.
int DontDestroy::NextSegment(std::vector<int>& list, int from, int to) {
    return DrawSegment(list, from, to, services().Get<platform::Random>());
}

void DontDestroy::ResetSegment(std::vector<int>& list, int from, int to) {
    RefillSegments(list, from, to);
}

// Uses the registry and most of its scripts without checks, so it may run only when the registry
// is bound to the new scene.
void DontDestroy::InitializeAlways() {
    s->daily->CheckDay();
    s->weekly->CheckWeek();
    Players& players = *s->players;
    // The index comes from the saved progress, so it is checked against the sprites this scene
    // has; outside them the current sprite stays.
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

void DontDestroy::Update() {
    const platform::Time& time = services().Get<platform::Time>();
    // Real time, so the totals keep counting even while the game's time scale is zero.
    CountUp(time.unscaledDeltaTime());
    float dt = time.deltaTime();
    const RunView* run = s ? s->run() : nullptr;
    // No registry or run view counts as outside a run. While this is true the save schedule below
    // is not even asked, because the test stops at `!live`.
    const bool live = run && run->RunPlaying();
    if (live) {
        tLetter += dt;
        tBottle += dt;
        tLucky += dt;
        tMask += dt;
        tMagnet += dt;
        tX2 += dt;
        tOverall += dt;
        tExtra += dt;
    } else {
        // ShowInterstitial compares this with 25 and sets it back to zero. It grows by scaled
        // time, so it stands still at a time scale of zero.
        tBack += dt;
    }
    // A live run's changes wait for it to stop (a crash, a pause), as its coins wait for the
    // results: its frames never write.
    if (!live && saves.Due(*this, DeveloperMode(), time.unscaledDeltaTime()))
        SaveData();
}

} // namespace game
