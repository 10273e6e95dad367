/*
 * Closes a run's accounts once and then animates the result. AchievementsPanel needs the run's
 * points and coins still in PlayerController; it adds the coins to the totals in DontDestroy,
 * works out targetScore and compares it with the best. Regulate, called a second later, only
 * rewinds tRegulate, and Update then carries it back to 1 while ShowRollUp redraws both numbers
 * from it. Home and Play differ only in the go flag they leave in DontDestroy before loading the
 * same scene.
 */
#include "ui/Achievements.h"

#include "core/Audio.h"
#include "core/Counters.h"
#include "core/DontDestroy.h"
#include "core/MissionEvent.h"
#include "core/NullSafe.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Template.h"
#include "platform/system/Log.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "quests/Tasks.h"
#include "registry/Scripts.h"
#include "run/PlayerController.h"
#include "ui/BoostEntries.h"
#include "ui/Panels.h"

#include <algorithm>
#include <string>

namespace game {

void Achievements::Describe(platform::TypeBuilder<Achievements>& t) {
    t.PLATFORM_FIELD(s)
        .PLATFORM_FIELD(newHighScore)
        .PLATFORM_FIELD(scoreText)
        .PLATFORM_FIELD(coinText)
        .PLATFORM_FIELD(pointsText)
        .PLATFORM_FIELD(bestText)
        .PLATFORM_FIELD(singleUse)
        .PLATFORM_FIELD(upgrades)
        .PLATFORM_FIELD(targetScore)
        .PLATFORM_FIELD(tRegulate)
        .PLATFORM_OPERATION(AchievementsPanel)
        .PLATFORM_OPERATION(Regulate)
        .PLATFORM_OPERATION(Home)
        .PLATFORM_OPERATION(Play)
        .PLATFORM_OPERATION(Boosts);
}

PLATFORM_REGISTER(Achievements)

namespace {

// The celebration appears just beyond the right edge of the view, 82.5 % up.
constexpr platform::Vec3 kCelebrationViewport{1.1f, 0.825f, 0};

} // namespace

void Achievements::AchievementsPanel() {
    PlayerController& pc = *s->pc;
    DontDestroy& dd = *s->dd;

    // A storm outlasting the run ends here, and the music it faded out comes back.
    if (pc.storm)
        pc.EndStorm();
    pc.started = false;
    if (s->panels->achievementsPanel)
        s->panels->achievementsPanel->SetActive(true);

    // The old totals are copied before the coins are added; afterwards they would already equal
    // the new ones.
    dd.oldTotalCoin = dd.totalCoin;
    dd.oldTotalGold = dd.totalGold;
    AddCount(dd.totalCoin, pc.coin);

    if (scoreText)
        scoreText->text = std::to_string(pc.score);
    // The 64-bit factor keeps doubling the coins from overflowing an int. With 1200 points and 40
    // coins the target is 1280.
    targetScore = SumCount(pc.score, 2 * std::int64_t{pc.coin});

    // Equalling the best is no new record: no sound, mission event or celebration follows.
    if (dd.highScore < targetScore) {
        s->aud->NewHighScore();
        dd.highScore = targetScore;
        s->tasks->Mission(MissionEvent::HighScoreBeaten);
        if (newHighScore) {
            platform::Camera* camera = platform::Camera::Main(services());
            platform::Vec3 at =
                camera ? camera->ViewportToWorldPoint(kCelebrationViewport) : platform::Vec3{};
            // The converted point takes its depth from the camera, so z is set back to the plane
            // at 0.
            at.z = 0;
            platform::Instantiate(newHighScore, nullptr, &at);
        }
    }

    // The sum the roll-up shows: the points, plus two for every coin; and the best beside it.
    if (pointsText)
        pointsText->text = std::to_string(pc.score);
    if (bestText)
        bestText->text = std::to_string(dd.highScore);
    // The totals bar above shows the same best at once, not from the next screen on.
    if (s->pc->highScoreText)
        s->pc->highScoreText->text = std::to_string(dd.highScore);

    // Without coins targetScore equals the points already shown, so there is nothing to roll up.
    if (pc.coin > 0) {
        dd.Invoke("Regulate", 1);
        Invoke("Regulate", 1);
    }
}

void Achievements::Regulate() {
    tRegulate = 0;
}

void Achievements::Home() {
    s->dd->go = false;
    services().Get<platform::SceneManager>().LoadScene("Marlune");
}

void Achievements::Play() {
    s->dd->go = true;
    services().Get<platform::SceneManager>().LoadScene("Marlune");
}

void Achievements::Boosts() {
    if (!s->panels->boostsPanel) {
        services().Get<platform::Log>().Warning(
            "the scene gives no boosts panel; the results stay as they are");
        return;
    }
    s->panels->boostsPanel->SetActive(true);
    Enable(1, 1);
}

void Achievements::Enable(int single, int upgrade) {
    RefreshBoosts(services().Get<platform::Log>(), singleUse, upgrades, single, upgrade);
}

// Draws the roll-up at share k, fractions cut off: at 0.5, 1200 points with target 1280 show 1240,
// and 40 coins show 20. Working in double keeps large scores exact, which float would not.
void Achievements::ShowRollUp(float k) {
    const PlayerController& pc = *s->pc;
    if (scoreText)
        scoreText->text =
            std::to_string(static_cast<int>(pc.score + (targetScore - pc.score) * static_cast<double>(k)));
    if (coinText)
        coinText->text = std::to_string(static_cast<int>(pc.coin * static_cast<double>(k)));
}

void Achievements::Update() {
    if (tRegulate < 1) {
        // The last step may pass 1, say 0.98 to 1.02; the clamp below shows the exact final
        // numbers, and the next frame fails the test above.
        tRegulate += 2 * services().Get<platform::Time>().deltaTime();
        ShowRollUp(std::min(tRegulate, 1.0f));
    }
}

} // namespace game
