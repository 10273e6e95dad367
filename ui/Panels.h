#pragma once
// Panels: every panel of the main scene, and the game's one navigation rule.
//
// A panel is a scene object that is open exactly while it is active; every other component
// finds a panel here through the registry. Panels holds no other state.
//
// The back key (Escape, the phone's back button) takes the first of 21 rows whose
// condition holds, topmost first: the ad wait, the progress transfer, the settings drop-down, the two
// confirmations, the prompts, the lucky chest, the continue offer, pause, boosts, results, the three menu
// panels, then a run (pause it) or the start screen (ask to quit). One action per press.
//
// A panel a later part of the game builds is a scene object plus a field here: add the field
// (declared and described below), set it in the scene, and give it a row in the back-key table
// if the back key should close it.

#include "core/SceneRefs.h"
#include "platform/object/TypeBuilder.h"

namespace game {

class Scripts;

class Panels : public platform::Component {
    PLATFORM_COMPONENT(Panels)
public:
    using Panel = Ref<platform::GameObject>;

    Ref<Scripts> s;
    Panel dockPanel;           // the dock: the boat carousel
    Panel myAdventurePanel;    // daily word, missions and weekly hunt tabs
    Panel shopPanel;           // boosts and free gifts tabs
    Panel pausePanel;          // a paused run
    Panel settingsPanel;       // the sound and music drop-down
    Panel leavePanel;          // confirmation to leave the run
    Panel exitPanel;           // confirmation to quit the game
    Panel saveMePanel;         // the continue offer after a crash
    Panel achievementsPanel;   // the results of a run
    Panel boostsPanel;         // the boosts list opened from the results
    Panel luckyChestPanel;     // opening a lucky chest
    Panel prizesPanel;         // the table of lucky chest prizes
    Panel needBubblesPanel;    // the run waits: no bubble shield left
    Panel needCometsPanel;     // the run waits: no comet left
    Panel needRocketsPanel;    // the run waits: no rocket left
    Panel notEnoughCoinsPanel; // too few coins for a purchase
    Panel notEnoughGoldPanel;  // too little gold for a purchase
    Panel loadingAdPanel;      // waiting for a rewarded video
    Panel tapToPlayPanel;      // the start screen
    Panel moveProgressPanel;   // the progress carried to another device

    static constexpr int kBackRows = 21;

    static void Describe(platform::TypeBuilder<Panels>& t);

    // The back key, when it went down this frame.
    void Update() override;
    // Carries out the first row of the back-key table whose condition holds; returns its
    // number, 1 to 21, or 0 when none holds (a run whose pause button is off).
    int Back();

    // Closes panel `g`. A need panel resumes the run (its count refreshed, the run bar back,
    // sound on, the time scale ramping up); a not-enough prompt over the continue offer
    // refreshes the offer's gold and lets its countdown run again.
    void Close(platform::GameObject* g);
    // Abandons the run: reloads the main scene at rest, adding nothing to the totals.
    void Leave();
    // Quits the game; the quit handling writes the save.
    void Exit();
};

} // namespace game
