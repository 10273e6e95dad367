#include "run/PlayerController.h"

#include "core/Audio.h"
#include "core/Bars.h"
#include "core/Bill.h"
#include "core/Counters.h"
#include "core/DontDestroy.h"
#include "core/MissionEvent.h"
#include "core/NullSafe.h"
#include "platform/anim/Animator.h"
#include "platform/object/Motion.h"
#include "platform/object/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Template.h"
#include "platform/system/NumberFormat.h"
#include "platform/system/Random.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "quests/Chest.h"
#include "quests/Daily.h"
#include "quests/Tasks.h"
#include "registry/Scripts.h"
#include "run/Animals.h"
#include "run/Commands.h"
#include "run/Enemy.h"
#include "run/PowerUps.h"
#include "run/SeaTiles.h"
#include "run/TapToPlay.h"
#include "run/TurnTiming.h"
#include "run/Underwater.h"
#include "ui/Panels.h"
#include "ui/Pause.h"
#include "ui/Players.h"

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
    // The word bar shows what earlier runs of the day found; it appears with the first letter.
    if (dd.letterPicked > 0)
        s->daily->PrintWord(wordBar.Get());
    missionMultiplier = dd.missionMultiplier;
    // A visit to the dock leaves the boat's lane layer in "Dock", held at its start, where no
    // lane change would ever be let through: the run sails from the rest pose.
    if (anim && anim->IsInState(0, "Dock"))
        anim->Play("Idle", 0, 0);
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
    mark->transform().SetRotation(services().Get<platform::Random>().Range(-180.0f, 180.0f));
    if (mudTransform)
        mark->transform().SetParent(mudTransform.Get(), true);
}

void PlayerController::EndSlipping() {
    if (!live)
        return;
    mud = false;
    s->com->leftRight = true;
    s->tasks->Mission(MissionEvent::MudSurvived);
}

void PlayerController::EndBlinking() {
    blinking = false;
}

float PlayerController::SpeedPosition() const {
    if (maxSpeed <= minSpeed)
        return speed > minSpeed ? 1.0f : 0.0f;
    return std::clamp((speed - minSpeed) / (maxSpeed - minSpeed), 0.0f, 1.0f);
}

bool PlayerController::Vulnerable() const {
    return !s->uw->dive && !blinking && !DeveloperMode();
}

void PlayerController::Collect(platform::GameObject& pickup) {
    platform::Vec3 at = pickup.transform().position();
    gameObject().world().Destroy(&pickup);
    if (platform::GameObject* sparkle = platform::Instantiate(star, nullptr, &at))
        sparkle->transform().SetRotation(0);
}

void PlayerController::OnTriggerEnter2D(platform::Collider2D& other) {
    if (!live)
        return;
    platform::GameObject& thing = other.gameObject();
    const std::string& tag = thing.tag();
    const bool dive = s->uw->dive;
    Audio& aud = *s->aud;
    Tasks& tasks = *s->tasks;

    if ((tag == "Coin" && !dive) || (tag == "UWCoin" && dive)) {
        aud.Coin();
        Collect(thing);
        AddCount(coin, 1);
        if (currentCoinText)
            currentCoinText->text = std::to_string(coin);
        tasks.Mission(MissionEvent::CoinPicked);
    } else if (tag == "LuckyChest" && !dive) {
        aud.Chest();
        Collect(thing);
        AddCount(s->chest->luckyChest, 1);
        tasks.Mission(MissionEvent::LuckyChestPicked);
    } else if (tag == "AnimalGo") {
        if (Animals* animal = thing.GetComponentInChildren<Animals>())
            animal->Go(speed);
        gameObject().world().Destroy(&thing);
    } else if (tag == "EnemyGo") {
        if (Enemy* enemy = thing.GetComponentInChildren<Enemy>()) {
            enemy->pc = this;
            enemy->Go(speed);
        }
        gameObject().world().Destroy(&thing);
    } else if (tag == "Letter" && !dive) {
        PickLetter(thing);
    } else if (tag == "Bottle" && !dive) {
        PickBottle(thing);
    } else if (tag == "Mask" && !dive) {
        PickMask(thing);
    } else if (tag == "Magnet" && !dive) {
        PickMagnet(thing);
    } else if (tag == "X2" && !dive) {
        PickX2(thing);
    } else if (tag == "Wall" && s->com->refused) {
        HitWall();
    } else if (tag == "Island" && Vulnerable()) {
        Death();
        aud.Island();
        island = true;
        slowingSpeed = speed;
        slowingStep = 1.5f * speed;
        if (anim) {
            anim->SetFloat("Braking", 1.75f + 0.5f * SpeedPosition());
            anim->Play("Braking", 1, 0);
        }
    } else if (tag == "Whirlpool" && Vulnerable()) {
        Death();
        aud.Whirlpool();
        platform::Vec3 centre = thing.transform().position();
        whirlpoolPos = {centre.x, centre.y};
        whirlpool = true;
        if (anim)
            anim->SetEnabled(false);
    } else if (tag == "Mud" && Vulnerable() && !mud) {
        s->com->leftRight = false;
        mud = true;
        aud.Mud();
        mudTransform = &thing.transform();
        if (anim) {
            anim->SetFloat("Slipping", 0.5f + 0.5f * SpeedPosition());
            anim->Play("Slipping", 1, 0);
        }
    } else if ((tag == "Rock" || tag == "BrokenShip") && Vulnerable()) {
        Death();
        WaterExplosion();
    } else if (tag == "Barrel" && Vulnerable()) {
        Death();
        FireExplosion();
        gameObject().world().Destroy(&thing);
        if (s->players->currentPlayer)
            s->players->currentPlayer->SetEnabled(false);
    } else if (tag == "Enemy" && Vulnerable()) {
        Death();
        WaterExplosion();
        tasks.Mission(MissionEvent::EnemyCrash);
    } else if (tag == "EnterStorm") {
        EnterStorm(thing);
    } else if (tag == "EnterLightning") {
        aud.Lightning();
        gameObject().world().Destroy(&thing);
        if (stormTransform)
            PlayState(stormTransform->gameObject().GetComponent<platform::Animator>(), "Lightning", 2);
    } else if (tag == "ExitStorm") {
        ExitStorm(thing);
    } else if (tag == "Scripts") {
        s->com->leftRight = true;
    }
}

void PlayerController::PickLetter(platform::GameObject& letter) {
    DontDestroy& dd = *s->dd;
    s->aud->Letter();
    Collect(letter);
    AddCount(dd.letterPicked, 1);
    s->daily->PrintWord(wordBar.Get());
    s->bars->PlayAnimation("Word");
    s->tasks->Mission(MissionEvent::LetterPicked);
    if (dd.letterPicked != static_cast<int>(s->daily->randWord.size()))
        return;
    dd.completedDay[dd.day] = true;
    s->bars->PlayAnimation("Daily " + std::to_string(dd.day + 1));
    s->tasks->Mission(MissionEvent::DailyWordDone);
    switch (dd.day) {
    case 0:
        AddCount(dd.totalCoin, 500);
        break;
    case 1:
        AddCount(dd.totalGold, 2);
        break;
    case 2:
        AddCount(dd.totalCoin, 1000);
        break;
    default:
        s->chest->superLuckyChest = 1;
        break;
    }
}

void PlayerController::PickBottle(platform::GameObject& bottle) {
    DontDestroy& dd = *s->dd;
    s->aud->Bottle();
    Collect(bottle);
    AddCount(dd.bottlePicked[dd.week], 1);
    int picked = dd.bottlePicked[dd.week];
    if (bottlePicked)
        bottlePicked->text = std::to_string(picked);
    s->tasks->Mission(MissionEvent::BottlePicked);
    if (picked != 10 * dd.week + 10)
        return;
    dd.completedWeek[dd.week] = true;
    s->bars->PlayAnimation("Weekly " + std::to_string(dd.week + 1));
    s->tasks->Mission(MissionEvent::WeeklyHuntDone);
    switch (dd.week) {
    case 0:
        AddCount(dd.bubbleHave, 8);
        break;
    case 1:
        AddCount(dd.cometHave, 6);
        break;
    case 2:
        AddCount(dd.rocketHave, 4);
        break;
    default:
        s->chest->extraLuckyChest = 1;
        break;
    }
}

void PlayerController::PickMask(platform::GameObject& maskPickup) {
    PowerUps& ups = *s->pUps;
    if (!Showing(ups.maskBar)) {
        s->uw->GoUnder();
        PowerUps::ShowFirst(ups.maskBar);
        ups.maskRealSpeed = speed;
        ups.maskTargetSpeed = 23;
        ups.maskTargetPos = 3;
        mask = true;
        accelerate = false;
    }
    s->aud->PickPowerUp();
    Collect(maskPickup);
    ups.FillBar("Mask Fill", 5, "Mask", s->dd->maskDuration);
    s->tasks->Mission(MissionEvent::MaskPicked);
    s->tasks->Mission(MissionEvent::PowerUpPicked);
}

void PlayerController::PickMagnet(platform::GameObject& magnetPickup) {
    PowerUps& ups = *s->pUps;
    if (!Showing(ups.magnetBar)) {
        if (ups.magnet)
            ups.magnet->SetActive(true);
        PowerUps::ShowFirst(ups.magnetBar);
    }
    s->aud->PickPowerUp();
    Collect(magnetPickup);
    ups.FillBar("Magnet Fill", 6, "Magnet", s->dd->magnetDuration);
    s->tasks->Mission(MissionEvent::MagnetPicked);
    s->tasks->Mission(MissionEvent::PowerUpPicked);
}

void PlayerController::PickX2(platform::GameObject& x2Pickup) {
    PowerUps& ups = *s->pUps;
    if (!Showing(ups.x2Bar)) {
        PlayState(ups.multiplierAnim.Get(), "Scale", 0);
        x2 = 2;
        PowerUps::ShowFirst(ups.x2Bar);
    }
    s->aud->PickPowerUp();
    Collect(x2Pickup);
    ups.FillBar("X2 Fill", 7, "X2", s->dd->x2Duration);
    s->tasks->Mission(MissionEvent::X2Picked);
    s->tasks->Mission(MissionEvent::PowerUpPicked);
}

void PlayerController::HitWall() {
    if (Showing(splash)) {
        Death();
        WaterExplosion();
        return;
    }
    Commands& com = *s->com;
    s->aud->Splash();
    float x = transform().position().x;
    if (x < 0)
        com.kickLeft = true;
    else if (x > 0)
        com.kickRight = true;
    if (splash) {
        splash->SetActive(true);
        // The splash's own animation hides it again when it ends.
        PlayState(splash->GetComponent<platform::Animator>(), "Splash", 0);
    }
    if (anim)
        anim->SetFloat("Turn", -0.5f * TurnFactor(SpeedPosition()));
    com.refused = false;
}

void PlayerController::EnterStorm(platform::GameObject& stormObject) {
    storm = true;
    PlayState(s->aud->anim.Get(), "Storm Play", 2);
    PlayState(s->aud->anim.Get(), "Chirping Stop", 0);
    PlayState(s->dd->anim.Get(), "Music Stop", 1);
    stormTransform = &stormObject.transform();
    if (auto* shape = stormObject.GetComponent<platform::BoxCollider2D>())
        gameObject().world().Destroy(shape);
    if (auto* stormAnim = stormObject.GetComponent<platform::Animator>())
        stormAnim->SetEnabled(true);
    stormObject.transform().SetParent(playerTransform.Get(), true);
    stormObject.transform().SetLocalPosition({0, 6, 0});
}

void PlayerController::ExitStorm(platform::GameObject& exit) {
    EndStorm();
    gameObject().world().Destroy(&exit);
    s->tasks->Mission(MissionEvent::StormLeft);
}

void PlayerController::EndStorm() {
    storm = false;
    PlayState(s->aud->anim.Get(), "Storm Stop", 2);
    PlayState(s->aud->anim.Get(), "Chirping Play", 0);
    PlayState(s->dd->anim.Get(), "Music Play", 1);
    if (stormTransform)
        PlayState(stormTransform->gameObject().GetComponent<platform::Animator>(), "Hide", 1);
}

void PlayerController::Death() {
    live = false;
    playing = false;
    forward = false;
    accelerate = false;
    s->com->leftRight = false;
    Show(waves, false);
    s->pUps->StopPowerUps();
    for (const Ref<Enemy>& enemy : enemies)
        if (enemy)
            enemy->StopEnemies();
    PlayState(s->aud->anim.Get(), "Waves Stop", 1);
    if (s->pause->pauseButton)
        s->pause->pauseButton->interactable = false;
    s->tasks->Mission(MissionEvent::Died);
}

void PlayerController::WaterExplosion() {
    s->aud->WaterExplosion();
    platform::Vec3 at = transform().position();
    if (platform::GameObject* splashCopy = platform::Instantiate(waterExplosion, nullptr, &at))
        splashCopy->transform().SetRotation(0);
    PlayState(anim.Get(), "Sank", 0);
    PlayState(camAnim.Get(), "Back", 0);
}

void PlayerController::FireExplosion() {
    s->aud->FireExplosion();
    platform::Vec3 at = transform().position();
    if (platform::GameObject* fire = platform::Instantiate(fireExplosion, nullptr, &at))
        fire->transform().SetRotation(0);
    PlayState(camAnim.Get(), "Back", 0);
}

void PlayerController::Reborn() {
    Underwater& uw = *s->uw;
    Show(uw.underwater, true);
    PlayState(uw.anim.Get(), "Reborn", 2);
    if (s->players->currentPlayer)
        s->players->currentPlayer->SetEnabled(true);
    if (anim)
        anim->SetEnabled(true);
    blinking = true;
    PlayState(anim.Get(), "Blinking", 1);
    PlayState(anim.Get(), "Idle", 0);
    PlayState(camAnim.Get(), "Idle", 0);
    Commands& com = *s->com;
    com.currentRoute = 1;
    if (anim)
        anim->SetFloat("Turn", -1);
    live = true;
    playing = true;
    forward = true;
    accelerate = true;
    com.leftRight = true;
    mud = false;
    whirlpool = false;
    island = false;
    Show(waves, true);
    PlayState(s->aud->anim.Get(), "Waves Play", 1);
    if (s->pause->pauseButton)
        s->pause->pauseButton->interactable = true;
    s->pUps->ContinuePowerUps();
    for (const Ref<Enemy>& enemy : enemies)
        if (enemy)
            enemy->ContinueEnemies();
}

void PlayerController::Update() {
    float dt = services().Get<platform::Time>().deltaTime();
    if (forward && playerTransform) {
        playerTransform->Translate({0, speed * dt, 0});
        LeapfrogSea(sea, playerTransform->position().y);
    }
    if (DeveloperMode())
        return;
    PowerUps& ups = *s->pUps;
    if (jump) {
        speed = platform::MoveTowards(speed, minSpeed, 5 * dt);
        if (speed == minSpeed) {
            jump = false;
            accelerate = true;
        }
    } else if (accelerate) {
        speed = platform::MoveTowards(speed, maxSpeed, 0.025f * dt);
    } else if (mask || comet) {
        float targetPos = mask ? ups.maskTargetPos : ups.cometTargetPos;
        float targetSpeed = mask ? ups.maskTargetSpeed : ups.cometTargetSpeed;
        if (diveTransform) {
            platform::Vec3 local = diveTransform->localPosition();
            platform::Vec2 p = platform::SmoothDamp(local.xy(), {0, targetPos}, vVelocity, 2, dt);
            diveTransform->SetLocalPosition({p.x, p.y, 0});
        }
        speed = platform::SmoothDamp(speed, targetSpeed, fVelocity, 2, dt);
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
        slowingSpeed = platform::MoveTowards(slowingSpeed, 0, slowingStep * dt);
        if (playerTransform)
            playerTransform->Translate({0, slowingSpeed * dt, 0});
    } else if (whirlpool) {
        platform::Transform& boat = transform();
        boat.Rotate(-300 * dt);
        boat.RotateAround({whirlpoolPos.x, whirlpoolPos.y, 0}, 150 * dt);
        platform::Vec2 p = platform::MoveTowards(boat.position().xy(), whirlpoolPos, 0.6f * dt);
        boat.SetPosition({p.x, p.y, 0});
        platform::Vec2 scale = platform::MoveTowards(boat.localScale().xy(), {0, 0}, 0.5f * dt);
        boat.SetLocalScale({scale.x, scale.y, 0});
    }
}

void PlayerController::FixedUpdate() {
    if (!live)
        return;
    if (++t < 4)
        return;
    t = 0;
    multiplier = SaturatedCount(std::int64_t{x2} * (std::int64_t{missionMultiplier} + rocket));
    AddCount(score, multiplier);
    if (multiplierText)
        multiplierText->text = "x" + std::to_string(multiplier);
    if (currentScoreText)
        currentScoreText->text = platform::NumberFormat::FormatPadded(score, 6);
    s->tasks->Mission(MissionEvent::ScoreStep);
    s->tasks->Mission(MissionEvent::ScorePoints);
}

} // namespace game
