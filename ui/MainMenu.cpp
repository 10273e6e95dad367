/*
 * Swaps the start screen's menu buttons for one of three panels and back, driven by the button
 * numbers. The chosen tab is stored nowhere but in which page object is active: ChangeTab sets it
 * and ShownTab reads it back when a panel reopens. The daily and weekly scripts are started and
 * stopped by explicit calls in MyAdventure, so a new way in or out of a tab must make those calls
 * too.
 */
#include "ui/MainMenu.h"

#include "core/DontDestroy.h"
#include "core/NullSafe.h"
#include "platform/ui/Button.h"
#include "quests/Daily.h"
#include "quests/Weekly.h"
#include "registry/Scripts.h"
#include "ui/Dock.h"
#include "ui/Panels.h"

#include <algorithm>

namespace game {

void MainMenu::Describe(platform::TypeBuilder<MainMenu>& t) {
    t.PLATFORM_FIELD(s)
        .PLATFORM_FIELD(myAdventureButtons)
        .PLATFORM_FIELD(shopButtons)
        .PLATFORM_FIELD(mainMenu)
        .PLATFORM_FIELD(singleUse)
        .PLATFORM_FIELD(upgrades)
        .PLATFORM_FIELD(exclamationMarks)
        .PLATFORM_OPERATION(Dock)
        .PLATFORM_OPERATION(MyAdventure)
        .PLATFORM_OPERATION(Shop)
        .PLATFORM_OPERATION(EnableExclamation)
        .PLATFORM_OPERATION(DisableExclamation);
}

PLATFORM_REGISTER(MainMenu)

namespace {

constexpr int kDaily = 1, kMissions = 2, kWeekly = 3, kClose = 4;
constexpr int kBoosts = 1, kGifts = 2;

} // namespace

// The smaller child count keeps GetChild in range on both sides: 3 buttons and a panel of 5
// children give 3 tabs. An unset reference gives 0, so the loops over tabs do nothing.
int MainMenu::TabCount(const Ref<platform::GameObject>& panel, const Ref<platform::GameObject>& buttons) {
    return panel && buttons ? std::min(buttons->transform().childCount(), panel->transform().childCount())
                            : 0;
}

void MainMenu::ChangeTab(const Ref<platform::GameObject>& panel, const Ref<platform::GameObject>& buttons,
                         int n) {
    for (int k = 0; k < TabCount(panel, buttons); ++k) {
        // k counts from 0 and n from 1, so n = 2 shows child 1. A child without a Button is
        // skipped, but its page still switches.
        if (auto* button = buttons->transform().GetChild(k)->gameObject().GetComponent<platform::Button>())
            button->interactable = k + 1 != n;
        panel->transform().GetChild(k)->gameObject().SetActive(k + 1 == n);
    }
}

int MainMenu::ShownTab(const Ref<platform::GameObject>& panel, const Ref<platform::GameObject>& buttons) {
    for (int k = 0; k < TabCount(panel, buttons); ++k)
        if (panel->transform().GetChild(k)->gameObject().activeSelf())
            return k + 1;
    return 0;
}

void MainMenu::OpenPanel(const Ref<platform::GameObject>& panel) {
    Show(panel, true);
    Show(mainMenu, false);
}

void MainMenu::ClosePanel(const Ref<platform::GameObject>& panel) {
    Show(panel, false);
    Show(mainMenu, true);
    s->dd->ShowInterstitial();
}

void MainMenu::Dock(int button) {
    const auto& panel = s->panels->dockPanel;
    if (button == 0) {
        OpenPanel(panel);
        s->dock->Enable();
    } else if (button == 1) {
        s->dock->Disable();
        ClosePanel(panel);
    }
}

void MainMenu::MyAdventure(int button) {
    const auto& panel = s->panels->myAdventurePanel;
    Daily& daily = *s->daily;
    Weekly& weekly = *s->weekly;
    // Done before the switch so that the page is already active when its script is enabled. 0 and
    // 4 leave the pages alone, which lets a reopened panel find its last tab.
    if (button >= kDaily && button <= kWeekly)
        ChangeTab(panel, myAdventureButtons, button);
    switch (button) {
    case 0:
        OpenPanel(panel);
        // Reopening changes no tab, so the script of the page left active is started here.
        // Missions and "no page" start nothing.
        if (ShownTab(panel, myAdventureButtons) == kDaily)
            daily.Enable();
        else if (ShownTab(panel, myAdventureButtons) == kWeekly)
            weekly.Enable();
        break;
    case kDaily:
        daily.Enable();
        weekly.Disable();
        break;
    case kMissions:
        daily.Disable();
        weekly.Disable();
        break;
    case kWeekly:
        daily.Disable();
        weekly.Enable();
        break;
    case kClose:
        // Both are disabled whichever tab shows, so either may get Disable without an Enable
        // before it.
        daily.Disable();
        weekly.Disable();
        ClosePanel(panel);
        break;
    default:
        break;
    }
}

void MainMenu::Shop(int button) {
    const auto& panel = s->panels->shopPanel;
    // Gifts needs the tab switch alone and then falls to the default branch.
    if (button == kBoosts || button == kGifts)
        ChangeTab(panel, shopButtons, button);
    switch (button) {
    case 0:
        OpenPanel(panel);
        if (ShownTab(panel, shopButtons) == kBoosts)
            Enable(1, 1);
        break;
    case kBoosts:
        Enable(1, 1);
        break;
    case kClose:
        DisableExclamation();
        ClosePanel(panel);
        break;
    default:
        break;
    }
}

void MainMenu::Enable(int single, int upgrade) {
    RefreshBoosts(services().Get<platform::Log>(), singleUse, upgrades, single, upgrade);
}

void MainMenu::EnableExclamation() {
    // Returns without hiding anything: marks already shown stay until DisableExclamation.
    if (!s->dd->exclamation)
        return;
    for (auto& mark : exclamationMarks)
        Show(mark, true);
}

void MainMenu::DisableExclamation() {
    s->dd->exclamation = false;
    for (auto& mark : exclamationMarks)
        Show(mark, false);
}

} // namespace game
