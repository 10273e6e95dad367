#pragma once
// MainMenu: the start screen's menu and its three panels (the dock, my adventure, the shop).
//
// Each panel operation takes the integer its button passes: 0 opens the panel in place of the
// menu's buttons, 1 to 3 choose a tab, 4 closes it (the dock: 0 opens, 1 closes); any other
// value does nothing. Closing any of the three reports a back step to the interstitial pacing;
// changing tabs does not.
//
// A tabbed panel holds one page per tab as its first children, in tab order (children after
// the pages, such as the title and the tab row, stay as they are), and its tab buttons are the
// children of `myAdventureButtons` / `shopButtons` in the same order. Choosing tab n shows
// page n alone and makes every tab button but n's interactable. The pages keep the tab last
// chosen for as long as the scene lives. A page's content hangs below its page object; a page
// that needs code when it shows gets its call in the tab's branch of MyAdventure or Shop.
//
// The exclamation marks point a new player at the shop until it has been closed once; the
// cleared flag is saved.

#include "core/SceneRefs.h"
#include "platform/object/TypeBuilder.h"
#include "ui/BoostEntries.h"

#include <vector>

namespace game {

class Scripts;

class MainMenu : public platform::Component {
    PLATFORM_COMPONENT(MainMenu)
public:
    Ref<Scripts> s;
    Ref<platform::GameObject> myAdventureButtons; // children 0, 1, 2: my adventure's tab buttons
    Ref<platform::GameObject> shopButtons;        // children 0, 1: the shop's tab buttons
    Ref<platform::GameObject> mainMenu;           // the menu's buttons; hidden while a panel is open
    BoostEntries singleUse;                       // the shop's single-use boosts: bubble, comet, rocket
    BoostEntries upgrades;                        // the shop's upgrades: mask, magnet, X2
    std::vector<Ref<platform::GameObject>> exclamationMarks;

    static void Describe(platform::TypeBuilder<MainMenu>& t);

    void Dock(int button);
    void MyAdventure(int button);
    void Shop(int button);
    // Refreshes the shop's boosts page: `single` 1 the single-use entries, `upgrade` 1 the upgrades.
    void Enable(int single, int upgrade);
    // Shows the marks while the saved flag asks for them.
    void EnableExclamation();
    // Clears the flag and hides the marks.
    void DisableExclamation();

private:
    // Tab n of the panel whose pages are `panel`'s children and whose buttons are `buttons`'.
    static void ChangeTab(const Ref<platform::GameObject>& panel, const Ref<platform::GameObject>& buttons,
                          int n);
    // The number of tabs: the tab buttons, and as many pages.
    static int TabCount(const Ref<platform::GameObject>& panel, const Ref<platform::GameObject>& buttons);
    // The shown page's tab number, 1 based; 0 when none shows.
    static int ShownTab(const Ref<platform::GameObject>& panel, const Ref<platform::GameObject>& buttons);
    void OpenPanel(const Ref<platform::GameObject>& panel);
    void ClosePanel(const Ref<platform::GameObject>& panel);
};

} // namespace game
