#pragma once
// Achievements: the results of a finished run. Opening them ends the run for good: a storm
// still raging stops, the run's coins join the coin total, the final score (score + 2 per
// coin) may become the new high score, and one second later both numbers roll up on the
// panel over half a second. From the results the player goes home, plays again at once, or
// opens the boosts list.

#include "core/ResultsScreen.h"
#include "core/SceneRefs.h"
#include "platform/object/TypeBuilder.h"
#include "ui/BoostEntries.h"

#include <string_view>
#include <vector>

namespace platform {
class Template;
class Text;
} // namespace platform

namespace game {

class Scripts;

class Achievements : public platform::Component, public ResultsScreen {
    PLATFORM_COMPONENT(Achievements)
public:
    Ref<Scripts> s;
    platform::AssetRef<platform::Template> newHighScore; // celebration spawned for a new high score
    Ref<platform::Text> scoreText;                       // the score on the results panel
    Ref<platform::Text> coinText;                        // the run's coins on the results panel
    Ref<platform::Text> pointsText;                      // the run's points, the score before the coins
    Ref<platform::Text> bestText;                        // the best score, this run's included
    // The boosts panel's entries (BoostEntries.h).
    BoostEntries singleUse;
    BoostEntries upgrades;
    int targetScore = 0; // the run's final score
    float tRegulate = 1; // progress 0..1 of the roll-up; 1 or more: none running

    static void Describe(platform::TypeBuilder<Achievements>& t);

    // Opens the results of the run that just ended (the continue offer ran out and no chest is
    // pending). Schedules DontDestroy.Regulate and Regulate one second later when the run
    // collected coins.
    void AchievementsPanel();
    void OpenResults() override { AchievementsPanel(); }
    // Starts the roll-up of the score and coins (0.5 s of scaled time).
    void Regulate();
    // Back to the start screen: reloads the main scene without starting a run.
    void Home();
    // Plays again: reloads the main scene, which starts a run on its first frame.
    void Play();
    // Shows the boosts panel over the results and refreshes all its entries.
    void Boosts();
    // Refreshes the boosts panel: `single` 1 the single-use entries, `upgrade` 1 the upgrades.
    void Enable(int single, int upgrade);

    // Advances the roll-up.
    void Update() override;

private:
    void ShowRollUp(float k);
};

} // namespace game
