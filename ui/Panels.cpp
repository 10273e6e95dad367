#include "ui/Panels.h"

#include "ads/LoadingAd.h"
#include "core/Bill.h"
#include "core/DontDestroy.h"
#include "core/NullSafe.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "quests/Chest.h"
#include "registry/Scripts.h"
#include "run/PlayerController.h"
#include "run/PowerUps.h"
#include "run/Resume.h"
#include "run/SaveMe.h"
#include "ui/Achievements.h"
#include "ui/MainMenu.h"
#include "ui/MoveProgress.h"
#include "ui/Pause.h"
#include "ui/Settings.h"

#include <array>
#include <string>

namespace game {

void Panels::Describe(platform::TypeBuilder<Panels>& t) {
    t.PLATFORM_FIELD(s)
        .PLATFORM_FIELD(dockPanel)
        .PLATFORM_FIELD(myAdventurePanel)
        .PLATFORM_FIELD(shopPanel)
        .PLATFORM_FIELD(pausePanel)
        .PLATFORM_FIELD(settingsPanel)
        .PLATFORM_FIELD(leavePanel)
        .PLATFORM_FIELD(exitPanel)
        .PLATFORM_FIELD(saveMePanel)
        .PLATFORM_FIELD(achievementsPanel)
        .PLATFORM_FIELD(boostsPanel)
        .PLATFORM_FIELD(luckyChestPanel)
        .PLATFORM_FIELD(prizesPanel)
        .PLATFORM_FIELD(needBubblesPanel)
        .PLATFORM_FIELD(needCometsPanel)
        .PLATFORM_FIELD(needRocketsPanel)
        .PLATFORM_FIELD(notEnoughCoinsPanel)
        .PLATFORM_FIELD(notEnoughGoldPanel)
        .PLATFORM_FIELD(loadingAdPanel)
        .PLATFORM_FIELD(tapToPlayPanel)
        .PLATFORM_FIELD(moveProgressPanel)
        .PLATFORM_OPERATION(Close)
        .PLATFORM_OPERATION(Leave)
        .PLATFORM_OPERATION(Exit);
}

PLATFORM_REGISTER(Panels)

namespace {

// One row of the back-key rule: a condition and what it does.
struct BackRow {
    bool (*when)(const Panels&);
    void (*act)(Panels&);
};

// The panel field of a row that only closes its panel.
template <Panels::Panel Panels::*field> constexpr BackRow Closes() {
    return {[](const Panels& p) { return Showing(p.*field); }, [](Panels& p) { p.Close((p.*field).Get()); }};
}

bool ChestWaitsForTapToOpen(const Panels& p) {
    const Chest& chest = *p.s->chest;
    return Showing(chest.tapToOpen);
}

bool ChestWaitsForTapToContinue(const Panels& p) {
    const Chest& chest = *p.s->chest;
    if (!chest.tapToContinue)
        return false;
    const auto* image = chest.tapToContinue->GetComponent<platform::Image>();
    return image && image->raycastTarget;
}

// Topmost first: a prompt lying over another panel closes before the panel beneath it.
const std::array<BackRow, Panels::kBackRows> kBackTable{{
    // 1: waiting for a rewarded video
    {[](const Panels& p) { return Showing(p.loadingAdPanel); }, [](Panels& p) { p.s->loadingAd->Disable(); }},
    // 2: the progress transfer steps back a page, or closes
    {[](const Panels& p) { return Showing(p.moveProgressPanel); }, [](Panels& p) { p.s->move->Back(); }},
    // 3: the settings drop-down
    {[](const Panels& p) { return p.s->set->settings; }, [](Panels& p) { p.s->set->SettingsPanel(); }},
    Closes<&Panels::exitPanel>(),           // 4
    Closes<&Panels::leavePanel>(),          // 5
    Closes<&Panels::notEnoughCoinsPanel>(), // 6
    Closes<&Panels::notEnoughGoldPanel>(),  // 7
    Closes<&Panels::needBubblesPanel>(),    // 8
    Closes<&Panels::needCometsPanel>(),     // 9
    Closes<&Panels::needRocketsPanel>(),    // 10
    Closes<&Panels::prizesPanel>(),         // 11
    // 12: the lucky chest opens, or moves on, when it is ready for that tap
    {[](const Panels& p) { return Showing(p.luckyChestPanel); },
     [](Panels& p) {
         if (ChestWaitsForTapToOpen(p))
             p.s->chest->TapToOpen();
         else if (ChestWaitsForTapToContinue(p))
             p.s->chest->TapToContinue();
     }},
    // 13: the continue offer skips ahead in its countdown
    {[](const Panels& p) { return Showing(p.saveMePanel); }, [](Panels& p) { p.s->saveMe->SaveMeSkip(); }},
    // 14: a paused run resumes
    {[](const Panels& p) { return Showing(p.pausePanel); }, [](Panels& p) { p.s->pause->Resume(); }},
    Closes<&Panels::boostsPanel>(), // 15
    // 16: from the results back to the menu
    {[](const Panels& p) { return Showing(p.achievementsPanel); }, [](Panels& p) { p.s->achi->Home(); }},
    // 17 to 19: the menu's panels close through the menu
    {[](const Panels& p) { return Showing(p.dockPanel); }, [](Panels& p) { p.s->mm->Dock(1); }},
    {[](const Panels& p) { return Showing(p.myAdventurePanel); }, [](Panels& p) { p.s->mm->MyAdventure(4); }},
    {[](const Panels& p) { return Showing(p.shopPanel); }, [](Panels& p) { p.s->mm->Shop(4); }},
    // 20: a run pauses, unless its pause button is off (after a crash)
    {[](const Panels& p) { return p.s->pc->started; },
     [](Panels& p) {
         const auto& button = p.s->pause->pauseButton;
         if (button && button->interactable)
             p.s->pause->PausePanel();
     }},
    // 21: nothing open on the start screen: ask before quitting
    {[](const Panels& p) { return !p.s->pc->started; }, [](Panels& p) { Show(p.exitPanel, true); }},
}};

} // namespace

void Panels::Update() {
    if (services().Get<platform::Input>().GetKeyDown(platform::Key::Escape))
        Back();
}

int Panels::Back() {
    for (size_t i = 0; i < kBackTable.size(); ++i)
        if (kBackTable[i].when(*this)) {
            kBackTable[i].act(*this);
            return static_cast<int>(i) + 1;
        }
    return 0;
}

void Panels::Close(platform::GameObject* g) {
    if (!g)
        return;
    const bool needComets = g == needCometsPanel.Get();
    const bool needRockets = g == needRocketsPanel.Get();
    if (needComets || needRockets || g == needBubblesPanel.Get()) {
        const DontDestroy& dd = *s->dd;
        PowerUps& pUps = *s->pUps;
        if (needComets && pUps.cometHaveText)
            pUps.cometHaveText->text = std::to_string(dd.cometHave);
        if (needRockets && pUps.rocketHaveText)
            pUps.rocketHaveText->text = std::to_string(dd.rocketHave);
        PlayerController& pc = *s->pc;
        Show(settingsPanel, false);
        Show(s->bill->coinBill, false);
        Show(s->bill->goldBill, false);
        Show(pc.overallBar, false);
        Show(pc.runBar, true);
        services().Get<platform::AudioSystem>().SetListenerPaused(false);
        s->resume->speedUp = true;
        pc.playing = true;
    } else if ((g == notEnoughCoinsPanel.Get() || g == notEnoughGoldPanel.Get()) && Showing(saveMePanel)) {
        // The prompt's free gift may have brought gold: the offer shows it and counts down again.
        SaveMe& saveMe = *s->saveMe;
        if (saveMe.saveMeTotalGoldText)
            saveMe.saveMeTotalGoldText->text = std::to_string(s->dd->totalGold);
        saveMe.PauseSaveMeCountdown(1);
    }
    g->SetActive(false);
}

void Panels::Leave() {
    DontDestroy& dd = *s->dd;
    if (s->pc->storm && dd.anim)
        dd.anim->Play("Music Play", 1, 0);
    dd.go = false;
    services().Get<platform::SceneManager>().LoadScene("Marlune");
}

void Panels::Exit() {
    engine().ApplicationQuit();
}

} // namespace game
