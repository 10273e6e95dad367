#include "run/PlayerController.h"

#include "core/Audio.h"
#include "core/DontDestroy.h"
#include "core/Scripts.h"
#include "core/TapToPlay.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Template.h"
#include "platform/system/NumberFormat.h"
#include "platform/ui/Text.h"
#include "quests/Tasks.h"
#include "run/Commands.h"
#include "run/Enemy.h"
#include "run/Motion.h"
#include "run/PowerUps.h"
#include "run/Underwater.h"
#include "ui/Bill.h"
#include "ui/Panels.h"

#include <algorithm>

namespace game {

void PlayerController::Describe(platform::TypeBuilder<PlayerController>& t) {
    using P = PlayerController;
    t.Field("sea", &P::sea)
        .Field("playerTransform", &P::playerTransform)
        .Field("diveTransform", &P::diveTransform)
        .Field("wordBar", &P::wordBar)
        .Field("trailPos", &P::trailPos)
        .Field("debug", &P::debug)
        .Field("colliders", &P::colliders)
        .Field("waves", &P::waves)
        .Field("balloons", &P::balloons)
        .Field("star", &P::star)
        .Field("mudTrail", &P::mudTrail)
        .Field("fireExplosion", &P::fireExplosion)
        .Field("waterExplosion", &P::waterExplosion)
        .Field("splash", &P::splash)
        .Field("runBar", &P::runBar)
        .Field("overallBar", &P::overallBar)
        .Field("mainButtons", &P::mainButtons)
        .Field("totalCoinText", &P::totalCoinText)
        .Field("totalGoldText", &P::totalGoldText)
        .Field("highScoreText", &P::highScoreText)
        .Field("currentCoinText", &P::currentCoinText)
        .Field("currentScoreText", &P::currentScoreText)
        .Field("multiplierText", &P::multiplierText)
        .Field("bottlePicked", &P::bottlePicked)
        .Field("bottleTotal", &P::bottleTotal)
        .Field("anim", &P::anim)
        .Field("camAnim", &P::camAnim)
        .Field("s", &P::s)
        .Field("enemies", &P::enemies)
        .Field("mudTransform", &P::mudTransform)
        .Field("stormTransform", &P::stormTransform)
        .Field("coin", &P::coin)
        .Field("score", &P::score)
        .Field("missionMultiplier", &P::missionMultiplier)
        .Field("x2", &P::x2)
        .Field("rocket", &P::rocket)
        .Field("multiplier", &P::multiplier)
        .Field("stabilizedSpeed", &P::stabilizedSpeed)
        .Field("forward", &P::forward)
        .Field("accelerate", &P::accelerate)
        .Field("comet", &P::comet)
        .Field("mask", &P::mask)
        .Field("mud", &P::mud)
        .Field("jump", &P::jump)
        .Field("live", &P::live)
        .Field("storm", &P::storm)
        .Field("blinking", &P::blinking)
        .Field("playing", &P::playing)
        .Field("started", &P::started)
        .Field("whirlpoolPos", &P::whirlpoolPos)
        .Field("vVelocity", &P::vVelocity)
        .Field("minSpeed", &P::minSpeed)
        .Field("maxSpeed", &P::maxSpeed)
        .Field("speed", &P::speed)
        .Field("t", &P::t)
        .Field("slowingSpeed", &P::slowingSpeed)
        .Field("slowingStep", &P::slowingStep)
        .Field("fVelocity", &P::fVelocity)
        .Field("island", &P::island)
        .Field("whirlpool", &P::whirlpool)
        .Operation("Go", &P::Go)
        .Operation("Equipment", &P::Equipment)
        .Operation("Status", &P::Status)
        .Operation("LeaveTrail", &P::LeaveTrail)
        .Operation("EndSlipping", &P::EndSlipping)
        .Operation("EndBlinking", &P::EndBlinking);
}

MARLUNE_REGISTER(PlayerController)

namespace {
void Show(const platform::Ref<platform::GameObject>& object, bool on) {
    if (object)
        object->SetActive(on);
}
} // namespace

void PlayerController::Start() {
    DontDestroy& dd = *s->dd;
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
    s->ttp->CancelInvoke("Animals");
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
    if (bottleTotal)
        bottleTotal->text = "/" + std::to_string(10 * dd.week + 10);
    missionMultiplier = dd.missionMultiplier;
    Show(runBar, true);
    live = true;
    forward = true;
    jump = true;
    s->pUps->Invoke("CometRocket", 1);
    Equipment();
}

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

void PlayerController::LeaveTrail() {
    if (!live || !mudTrail || !trailPos)
        return;
    platform::Vec3 at = trailPos->position();
    platform::GameObject* mark = platform::Instantiate(mudTrail, nullptr, &at);
    if (!mark)
        return;
    mark->transform().SetRotation(engine().random().Range(-180.0f, 180.0f));
    if (mudTransform)
        mark->transform().SetParent(mudTransform.Get(), true);
}

void PlayerController::EndSlipping() {
    if (!live)
        return;
    mud = false;
    s->com->leftRight = true;
    s->tasks->Mission(5);
}

void PlayerController::EndBlinking() {
    blinking = false;
}

float PlayerController::SpeedPosition() const {
    if (maxSpeed <= minSpeed)
        return speed > minSpeed ? 1.0f : 0.0f;
    return std::clamp((speed - minSpeed) / (maxSpeed - minSpeed), 0.0f, 1.0f);
}

void PlayerController::OnTriggerEnter2D(platform::Collider2D& other) {
    if (!live)
        return;
    if (other.gameObject().tag() == "Scripts")
        s->com->leftRight = true;
}

void PlayerController::Update() {
    float dt = engine().time().deltaTime();
    if (forward && playerTransform) {
        playerTransform->Translate({0, speed * dt, 0});
        float y = playerTransform->position().y;
        for (auto& tile : sea)
            if (tile && y > tile->position().y + 24.72f)
                tile->TranslateWorld({0, 61.44f, 0});
    }
    if (DeveloperMode())
        return;
    PowerUps& ups = *s->pUps;
    if (jump) {
        speed = MoveTowards(speed, minSpeed, 5 * dt);
        if (speed == minSpeed) {
            jump = false;
            accelerate = true;
        }
    } else if (accelerate) {
        speed = MoveTowards(speed, maxSpeed, 0.025f * dt);
    } else if (mask || comet) {
        float targetPos = mask ? ups.maskTargetPos : ups.cometTargetPos;
        float targetSpeed = mask ? ups.maskTargetSpeed : ups.cometTargetSpeed;
        if (diveTransform) {
            platform::Vec3 local = diveTransform->localPosition();
            platform::Vec2 p = SmoothDamp(local.xy(), {0, targetPos}, vVelocity, 2, dt);
            diveTransform->SetLocalPosition({p.x, p.y, 0});
        }
        speed = SmoothDamp(speed, targetSpeed, fVelocity, 2, dt);
        float height = diveTransform ? diveTransform->localPosition().y : 0;
        auto undive = [this] {
            if (s->uw->anim)
                s->uw->anim->Play("Undive", 1, 0);
        };
        if (mask) {
            if (ups.maskTargetPos < 0 && height < 0) {
                stabilizedSpeed = ups.maskTargetSpeed;
                undive();
                mask = false;
                accelerate = true;
            }
        } else if (ups.cometTargetPos > 0 && height > ups.cometTargetPos - 1) {
            ups.cometTargetPos = -1;
            ups.cometTargetSpeed = ups.cometRealSpeed;
        } else if (ups.cometTargetPos < 0 && height < 0) {
            stabilizedSpeed = ups.cometTargetSpeed;
            undive();
            blinking = true;
            accelerate = true;
            comet = false;
        }
    } else if (island) {
        slowingSpeed = MoveTowards(slowingSpeed, 0, slowingStep * dt);
        if (playerTransform)
            playerTransform->Translate({0, slowingSpeed * dt, 0});
    } else if (whirlpool) {
        platform::Transform& boat = transform();
        boat.Rotate(-300 * dt);
        boat.RotateAround({whirlpoolPos.x, whirlpoolPos.y, 0}, 150 * dt);
        platform::Vec2 p = MoveTowards(boat.position().xy(), whirlpoolPos, 0.6f * dt);
        boat.SetPosition({p.x, p.y, 0});
        platform::Vec2 scale = MoveTowards(boat.localScale().xy(), {0, 0}, 0.5f * dt);
        boat.SetLocalScale({scale.x, scale.y, 0});
    }
}

void PlayerController::FixedUpdate() {
    if (!live)
        return;
    if (++t < 4)
        return;
    t = 0;
    multiplier = x2 * (missionMultiplier + rocket);
    score += multiplier;
    if (multiplierText)
        multiplierText->text = "x" + std::to_string(multiplier);
    if (currentScoreText)
        currentScoreText->text = platform::NumberFormat::FormatPadded(score, 6);
    s->tasks->Mission(2);
    s->tasks->Mission(92);
}

} // namespace game
