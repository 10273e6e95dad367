/*
 * Runs the boat's side of a run, from the start screen to the score on the HUD. Start either waits
 * on the start screen or calls Go at once; Go sets the run flags, swaps the menus for the run's
 * HUD and ends with Equipment, which switches on the parts of the selected boat. After that Update
 * hands each frame to MoveBoat, each trigger contact goes to TouchBoat, and FixedUpdate adds
 * points while `live` is set. The three share this object's public fields, so a flag changed by
 * one steers the others.
 */
#include "run/PlayerController.h"

#include "core/Audio.h"
#include "core/Bill.h"
#include "core/Counters.h"
#include "core/DontDestroy.h"
#include "core/MissionEvent.h"
#include "core/NullSafe.h"
#include "platform/anim/Animator.h"
#include "platform/object/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Template.h"
#include "platform/system/NumberFormat.h"
#include "platform/system/Random.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "quests/Daily.h"
#include "quests/Tasks.h"
#include "registry/Scripts.h"
#include "run/BoatContacts.h"
#include "run/BoatMotion.h"
#include "run/Commands.h"
#include "run/Enemy.h"
#include "run/PowerUps.h"
#include "run/TapToPlay.h"
#include "ui/Panels.h"

#include <algorithm>

namespace game {

void PlayerController::Describe(platform::TypeBuilder<PlayerController>& t) {
    t.PLATFORM_FIELD(sea)
        .PLATFORM_FIELD(playerTransform)
        .PLATFORM_FIELD(diveTransform)
        .PLATFORM_FIELD(wordBar)
        .PLATFORM_FIELD(trailPos)
        .PLATFORM_FIELD(debug)
        .PLATFORM_FIELD(colliders)
        .PLATFORM_FIELD(waves)
        .PLATFORM_FIELD(balloons)
        .PLATFORM_FIELD(star)
        .PLATFORM_FIELD(mudTrail)
        .PLATFORM_FIELD(fireExplosion)
        .PLATFORM_FIELD(waterExplosion)
        .PLATFORM_FIELD(splash)
        .PLATFORM_FIELD(runBar)
        .PLATFORM_FIELD(overallBar)
        .PLATFORM_FIELD(mainButtons)
        .PLATFORM_FIELD(totalCoinText)
        .PLATFORM_FIELD(totalGoldText)
        .PLATFORM_FIELD(highScoreText)
        .PLATFORM_FIELD(currentCoinText)
        .PLATFORM_FIELD(currentScoreText)
        .PLATFORM_FIELD(multiplierText)
        .PLATFORM_FIELD(bottlePicked)
        .PLATFORM_FIELD(bottleTotal)
        .PLATFORM_FIELD(anim)
        .PLATFORM_FIELD(camAnim)
        .PLATFORM_FIELD(s)
        .PLATFORM_FIELD(enemies)
        .PLATFORM_FIELD(mudTransform)
        .PLATFORM_FIELD(stormTransform)
        .PLATFORM_FIELD(coin)
        .PLATFORM_FIELD(score)
        .PLATFORM_FIELD(missionMultiplier)
        .PLATFORM_FIELD(x2)
        .PLATFORM_FIELD(rocket)
        .PLATFORM_FIELD(multiplier)
        .PLATFORM_FIELD(stabilizedSpeed)
        .PLATFORM_FIELD(forward)
        .PLATFORM_FIELD(accelerate)
        .PLATFORM_FIELD(comet)
        .PLATFORM_FIELD(mask)
        .PLATFORM_FIELD(mud)
        .PLATFORM_FIELD(jump)
        .PLATFORM_FIELD(live)
        .PLATFORM_FIELD(storm)
        .PLATFORM_FIELD(blinking)
        .PLATFORM_FIELD(playing)
        .PLATFORM_FIELD(started)
        .PLATFORM_FIELD(whirlpoolPos)
        .PLATFORM_FIELD(vVelocity)
        .PLATFORM_FIELD(minSpeed)
        .PLATFORM_FIELD(maxSpeed)
        .PLATFORM_FIELD(speed)
        .PLATFORM_FIELD(t)
        .PLATFORM_FIELD(slowingSpeed)
        .PLATFORM_FIELD(slowingStep)
        .PLATFORM_FIELD(fVelocity)
        .PLATFORM_FIELD(island)
        .PLATFORM_FIELD(whirlpool)
        .PLATFORM_OPERATION(Go)
        .PLATFORM_OPERATION(Equipment)
        .PLATFORM_OPERATION(Status)
        .PLATFORM_OPERATION(LeaveTrail)
        .PLATFORM_OPERATION(EndSlipping)
        .PLATFORM_OPERATION(EndBlinking)
        .PLATFORM_OPERATION(Death)
        .PLATFORM_OPERATION(WaterExplosion)
        .PLATFORM_OPERATION(FireExplosion)
        .PLATFORM_OPERATION(Reborn);
}

PLATFORM_REGISTER(PlayerController)

void PlayerController::Start() {
    enemies.reserve(16); // more than a run ever has on the move, so play does not grow the list
    DontDestroy& dd = *s->dd;
    // With `go` set, the start screen's work is skipped: no totals are written, the repeating
    // "Animals" call is not scheduled and no interstitial is requested.
    if (dd.go) {
        Go();
        return;
    }
    Status();
    s->ttp->InvokeRepeating("Animals", 7.5f, 7.5f);
    dd.ShowInterstitial();
}

void PlayerController::Go() {
    DontDestroy& dd = *s->dd;
    // Start schedules this call every 7.5 seconds on the start-screen path; left alone it would go
    // on firing during the run.
    s->ttp->CancelInvoke("Animals");
    // The limit and the reset value differ: 171 becomes 150, while 170 stays as it is.
    if (dd.tExtra > 170)
        dd.tExtra = 150;
    if (multiplierText)
        multiplierText->color = s->pUps->c0;
    s->aud->Bubbles();
    playing = true;
    started = true;
    Show(s->panels->tapToPlayPanel, false);
    Show(mainButtons, false);
    Show(s->bill->coinBill, false);
    Show(s->bill->goldBill, false);
    Show(s->panels->settingsPanel, false);
    Show(overallBar, false);
    if (bottlePicked)
        bottlePicked->text = std::to_string(dd.bottlePicked[dd.week]);
    // The week counts from 0, so the target is "/10" in week 0 and "/40" in week 3. The same index
    // picks the week's own bottle count above.
    if (bottleTotal)
        bottleTotal->text = std::string("/").append(std::to_string(10 * dd.week + 10));
    // The word bar shows what earlier runs of the day found; it appears with the first letter.
    if (dd.letterPicked > 0)
        s->daily->PrintWord(wordBar.Get());
    // The score step multiplies by this copy, not by the value kept in DontDestroy.
    missionMultiplier = dd.missionMultiplier;
    // A visit to the dock leaves the boat's lane layer in "Dock", held at its start, where no
    // lane change would ever be let through: the run sails from the rest pose.
    if (anim && anim->IsInState(0, "Dock"))
        anim->Play("Idle", 0, 0);
    Show(runBar, true);
    // Scoring, mud marks and the end of slipping all test this flag. It must also still be set
    // when CometRocket fires a second later, or the comet and rocket bars stay hidden.
    live = true;
    forward = true;
    jump = true;
    s->pUps->Invoke("CometRocket", 1);
    Equipment();
}

// The selected boat's number is the child index under `colliders`, `waves` and `balloons`, so the
// three must list the boats in the same order. Children are only switched on here, never off:
// another boat's shapes left active in the scene would stay active beside the chosen ones. An
// absent parent or child is skipped.
void PlayerController::Equipment() {
    int boat = s->dd->selectedPlayer;
    if (colliders)
        if (platform::Transform* child = colliders->transform().GetChild(boat))
            child->gameObject().SetActive(true);
    if (waves) {
        if (platform::Transform* child = waves->transform().GetChild(boat))
            child->gameObject().SetActive(true);
        if (auto* wavesAnim = waves->GetComponent<platform::Animator>())
            wavesAnim->SetEnabled(true);
    }
    if (s->aud->anim)
        s->aud->anim->Play("Waves Play", 1, 0);
    // The shield is handed to PowerUps without being shown. When no child matches, the reference
    // is cleared rather than left on an earlier boat's shield.
    platform::Transform* balloon = balloons ? balloons->transform().GetChild(boat) : nullptr;
    s->pUps->balloon = balloon ? &balloon->gameObject() : nullptr;
}

void PlayerController::Status() {
    const DontDestroy& dd = *s->dd;
    if (totalCoinText)
        totalCoinText->text = std::to_string(dd.totalCoin);
    if (totalGoldText)
        totalGoldText->text = std::to_string(dd.totalGold);
    if (highScoreText)
        highScoreText->text = std::to_string(dd.highScore);
}

void PlayerController::ShowTotal(bool coins, int value) {
    if (platform::Text* label = coins ? totalCoinText.Get() : totalGoldText.Get())
        label->text = std::to_string(value);
}

// Places one mark at `trailPos` with a random turn of up to half a circle either way. It is
// created without a parent and then attached to the mud patch last entered; with no patch known it
// stays unattached.
void PlayerController::LeaveTrail() {
    if (!live || !mudTrail || !trailPos)
        return;
    platform::Vec3 at = trailPos->position();
    platform::GameObject* mark = platform::Instantiate(mudTrail, nullptr, &at);
    if (!mark)
        return;
    mark->transform().SetRotation(services().Get<platform::Random>().Range(-180.0f, 180.0f));
    if (mudTransform)
        mark->transform().SetParent(mudTransform.Get(), true);
}

void PlayerController::EndSlipping() {
    // A boat that crashed while slipping must not get its lane changes back from a late animation
    // event, nor count the mud as survived.
    if (!live)
        return;
    mud = false;
    s->com->leftRight = true;
    s->tasks->Mission(MissionEvent::MudSurvived);
}

void PlayerController::EndBlinking() {
    blinking = false;
}

// Gives the speed as a share of the range: with 5 and 12 as limits, 8.5 gives 3.5 / 7 = 0.5, and a
// launch speed below 5 gives 0.
float PlayerController::SpeedPosition() const {
    // An empty or reversed range would divide by zero or turn the scale round, so the result
    // becomes a plain step at `minSpeed`.
    if (maxSpeed <= minSpeed)
        return speed > minSpeed ? 1.0f : 0.0f;
    return std::clamp((speed - minSpeed) / (maxSpeed - minSpeed), 0.0f, 1.0f);
}

void PlayerController::OnTriggerEnter2D(platform::Collider2D& other) {
    TouchBoat(*this, other.gameObject());
}

void PlayerController::Update() {
    MoveBoat(*this, services().Get<platform::Time>().deltaTime());
}

// Scores on every fourth physics step, so the points depend on the time survived and not on the
// frame rate. The counter stands still while the boat is dead and carries on from there after a
// rebirth.
void PlayerController::FixedUpdate() {
    if (!live)
        return;
    // `t` has 3 as its default, so with that value the first live step scores at once and the next
    // score comes four steps later.
    if (++t < 4)
        return;
    t = 0;
    // The sum and product are taken in 64 bits, so they cannot overflow before SaturatedCount.
    // With X2 running, a mission multiplier of 3 and a rocket bonus of 5, the step is worth 2 * (3
    // + 5) = 16 points.
    multiplier = SaturatedCount(std::int64_t{x2} * (std::int64_t{missionMultiplier} + rocket));
    AddCount(score, multiplier);
    if (multiplierText)
        multiplierText->text = std::string("x").append(std::to_string(multiplier));
    if (currentScoreText)
        currentScoreText->text = platform::NumberFormat::FormatPadded(score, 6);
    // The missions are told last, when `score` and `multiplier` already hold this step's values.
    s->tasks->Mission(MissionEvent::ScoreStep);
    s->tasks->Mission(MissionEvent::ScorePoints);
}

} // namespace game
