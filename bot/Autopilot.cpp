#include "bot/Autopilot.h"

#include "core/DontDestroy.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/input/Input.h"
#include "platform/object/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiRect.h"
#include "registry/Scripts.h"
#include "run/Commands.h"
#include "run/Enemy.h"
#include "run/PlayerController.h"
#include "run/PowerUps.h"
#include "run/SaveMe.h"
#include "run/TapToPlay.h"
#include "training/TrainingCommands.h"
#include "training/TrainingController.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace game {

namespace {

constexpr AutopilotLevel kLevels[] = {
    {"beginner", 1.0f, 0.4f, 0.2f},
    {"player", 0.45f, 0.08f, 0.5f},
    {"expert", 0.25f, 0.0f, 0.8f},
};

constexpr float kSwipePixels = 60; // twice the lane input's threshold
constexpr float kPanelTapSeconds = 0.6f;
constexpr float kInputLagSeconds = 1.0f / 60; // input queued in a frame is read in the next

// The turn clip's length: the longest of the four lane changes of the boat's controller.
float TurnClipSeconds(const platform::Animator& anim) {
    float longest = 0;
    if (const platform::AnimatorController* controller = anim.controller().get())
        if (!controller->layers.empty())
            for (const platform::AnimatorState& state : controller->layers[0].states)
                for (const char* turn : {"Turn Left 1", "Turn Left 2", "Turn Right 1", "Turn Right 2"})
                    if (state.name == turn)
                        longest = std::max(longest, state.length());
    return longest > 0 ? longest : 0.5f;
}

// The boat's trigger shape: the active child of the colliders object.
platform::BoxCollider2D* BoatShape(const PlayerController& pc) {
    if (!pc.colliders)
        return nullptr;
    platform::Transform& all = pc.colliders->transform();
    // Only the direct children's own active flag is tested, and the first active one that holds a
    // box wins. With none, the null result makes Steer do nothing that frame.
    for (int i = 0; i < all.childCount(); ++i)
        if (all.GetChild(i)->gameObject().activeSelf())
            if (auto* shape = all.GetChild(i)->gameObject().GetComponentInChildren<platform::BoxCollider2D>())
                return shape;
    return nullptr;
}

// "Segment 12" -> 12; 0 for another name.
int SegmentNumber(const std::string& name) {
    const char* prefix = "Segment ";
    if (name.rfind(prefix, 0) != 0)
        return 0;
    // atoi stops at the first character that is not a digit, so text after the number does no
    // harm, and "Segment " with no number gives 0 as well.
    return std::atoi(name.c_str() + std::strlen(prefix));
}

} // namespace

// The pointer leads into the constant table above, so it stays valid for the whole program and the
// caller must not free it.
const AutopilotLevel* FindAutopilotLevel(const std::string& name) {
    for (const AutopilotLevel& level : kLevels)
        if (name == level.name)
            return &level;
    return nullptr;
}

// A second call finds the existing bot and only changes its level, seed and enabled flag. The
// counts in stats_ are not reset, so they run on across calls.
Autopilot& StartAutopilot(platform::World& world, const AutopilotLevel& level, std::uint64_t seed) {
    Autopilot* bot = world.FindObjectOfType<Autopilot>();
    if (!bot) {
        platform::GameObject* host = world.CreateObject("Autopilot");
        world.MarkPersistent(*host);
        bot = host->AddComponent<Autopilot>();
    }
    bot->SetLevel(level, seed);
    bot->enabled = true;
    return *bot;
}

// The component stays on its object and its Update still feeds input, so a press already sent gets
// its release.
void StopAutopilot(platform::World& world) {
    if (Autopilot* bot = world.FindObjectOfType<Autopilot>())
        bot->enabled = false;
}

void Autopilot::Describe(platform::TypeBuilder<Autopilot>& t) {
    t.PLATFORM_FIELD(reactionSeconds)
        .PLATFORM_FIELD(mistakeRate)
        .PLATFORM_FIELD(continueRate)
        .PLATFORM_FIELD(enabled)
        .PLATFORM_FIELD(steering);
}

PLATFORM_REGISTER(Autopilot)

void Autopilot::SetLevel(const AutopilotLevel& level, std::uint64_t seed) {
    reactionSeconds = level.reactionSeconds;
    mistakeRate = level.mistakeRate;
    continueRate = level.continueRate;
    random_.Seed(seed);
}

void Autopilot::Update() {
    FeedInput();
    if (!enabled)
        return;
    platform::SceneManager& scenes = services().Get<platform::SceneManager>();
    if (scenes.activeSceneName() == "Training") {
        PlayTraining();
        return;
    }
    if (scenes.activeSceneName() != "Marlune")
        return;
    // The scene's Scripts is looked up once per scene: a reload destroys it with the scene.
    Scripts* s = scripts_.Get();
    if (!s)
        scripts_ = s = gameObject().world().FindObjectOfType<Scripts>();
    if (!s || !s->pc)
        return;
    PlayerController& pc = *s->pc;
    if (pc.started && !wasStarted_) {
        ++stats_.runsStarted;
        runStart_ = services().Get<platform::Time>().time();
        courses_.clear();
        steering = true;
    }
    if (wasLive_ && !pc.live && pc.started) {
        ++stats_.crashes;
        if (stats_.firstCrashSeconds.size() < static_cast<size_t>(stats_.runsStarted))
            stats_.firstCrashSeconds.push_back(services().Get<platform::Time>().time() - runStart_);
        ++stats_.deathsBySegment[SegmentUnder(pc.playerTransform ? pc.playerTransform->position().y : 0)];
    }
    if (wasStarted_ && !pc.started)
        NoteRunEnd(*s);
    wasStarted_ = pc.started;
    wasLive_ = pc.live;

    if (pc.playing && pc.live) {
        if (steering && s->com)
            Steer({BoatShape(pc), pc.anim.Get(), s->com->currentRoute, s->com->leftRight, pc.speed,
                   pc.minSpeed, pc.maxSpeed},
                  RescueAt(*s));
    } else
        BetweenRuns(*s);
}

float Autopilot::RunSeconds() const {
    return wasStarted_ ? services().Get<platform::Time>().time() - runStart_ : 0;
}

void Autopilot::ForgetRun() {
    wasStarted_ = false;
    wasLive_ = false;
    steering = true;
    courses_.clear();
    plannedTurn_ = 0;
    planned_ = false;
}

void Autopilot::NoteRunEnd(Scripts& s) {
    ++stats_.runsFinished;
    stats_.runSeconds.push_back(services().Get<platform::Time>().time() - runStart_);
    // Each coin is worth two points on top of the score: 500 with 40 coins is stored as 580. The
    // three lists grow together, so one index means the same run in all of them.
    stats_.runScores.push_back(s.pc->score + 2 * s.pc->coin);
    stats_.runCoins.push_back(s.pc->coin);
}

Autopilot::Rescue Autopilot::RescueAt(const Scripts& s) {
    Rescue r;
    if (!s.dd || !s.pUps)
        return r;
    const PowerUps& pUps = *s.pUps;
    r.bubbles = s.dd->bubbleHave;
    r.bubbleUp = pUps.bubble;
    r.cometReady = s.dd->cometHave > 0 && !pUps.comet && pUps.cometUsed < PowerUps::kMaxPerRun;
    return r;
}

// Both ends count as inside: a course of length 40 whose object stands at 120 covers 120 to 160.
// The first match wins, and it gives 0 if that object has no segment number.
int Autopilot::SegmentUnder(float y) const {
    for (const CachedCourse& c : courses_)
        if (c.segment && c.course.length > 0) {
            float origin = c.segment->transform().position().y;
            if (origin <= y && y <= origin + c.course.length)
                return c.number;
        }
    return 0;
}

bool Autopilot::RootsChanged() {
    const std::vector<platform::GameObject*>& roots = gameObject().world().roots();
    bool changed = roots.size() != roots_.size();
    roots_.resize(roots.size());
    for (size_t i = 0; i < roots.size(); ++i) {
        RootMark mark{roots[i]->Id(), roots[i]->activeInHierarchy()};
        changed = changed || !(roots_[i].id == mark.id && roots_[i].active == mark.active);
        roots_[i] = mark;
    }
    return changed;
}

void Autopilot::ReadSea(platform::Vec2 boatHalf) {
    // The world's roots change when a segment comes or goes: only then is there anything new.
    if (!RootsChanged() && !courses_.empty())
        return;
    courses_.erase(
        std::remove_if(courses_.begin(), courses_.end(), [](const CachedCourse& c) { return !c.segment; }),
        courses_.end());
    // What lies on the sea is read when it is first seen, before any of its enemies is released:
    // the model accounts for their motion from where they wait.
    for (platform::GameObject* root : gameObject().world().roots()) {
        // The boat's own tree carries the camera; a released enemy leaves its segment for the
        // root, but its segment's course already holds where it meets the boat.
        if (!root->activeInHierarchy() ||
            std::any_of(courses_.begin(), courses_.end(),
                        [&](const CachedCourse& c) { return c.segment.Id() == root->Id(); }) ||
            root->GetComponentInChildren<platform::Camera>() || root->GetComponent<Enemy>())
            continue;
        courses_.push_back({platform::Ref<platform::GameObject>(root), ReadLaneCourse(*root, boatHalf),
                            SegmentNumber(root->name())});
    }
    seen_ = LaneCourse{};
    for (const CachedCourse& c : courses_)
        seen_.Append(c.course, 0);
}

void Autopilot::Steer(const BoatView& view, const Rescue& rescue) {
    platform::Camera* camera = platform::Camera::Main(services());
    if (!view.shape || !view.anim || !camera)
        return;
    platform::Bounds2D boat = view.shape->bounds();
    ReadSea(boat.size() * 0.5f);

    float p =
        std::clamp((view.speed - view.minSpeed) / std::max(view.maxSpeed - view.minSpeed, 1e-3f), 0.0f, 1.0f);
    if (view.anim->controller().get() != turnClipOf_) {
        turnClipOf_ = view.anim->controller().get();
        turnClipSeconds_ = TurnClipSeconds(*view.anim);
    }
    LaneTiming timing = LaneTiming::At(p, view.minSpeed, view.maxSpeed, turnClipSeconds_);
    timing.speed = std::max(view.speed, 0.1f);

    // Where the boat stands: a lane change under way holds both its lanes and the timing gate.
    LaneState state;
    state.lane = view.lane;
    const std::string& clip = view.anim->CurrentStateName(0);
    float t = view.anim->NormalizedTime(0);
    bool turning = clip.rfind("Turn ", 0) == 0 && clip.back() != '3' && t < 1;
    if (turning) {
        int from = state.lane + (clip.find("Left") != std::string::npos ? 1 : -1);
        float rest = (1 - t) * timing.turnSeconds;
        if (from >= 0 && from <= 2)
            state.busySeconds[from] = rest;
        state.busySeconds[state.lane] = rest;
        state.gateSeconds = std::max(0.0f, timing.chainFraction - t) * timing.turnSeconds;
    }
    if (!view.leftRight)
        state.gateSeconds = std::max(state.gateSeconds, 0.25f);
    // A swipe made now reaches the game next frame: no change can start sooner.
    state.gateSeconds = std::max(state.gateSeconds, kInputLagSeconds);

    // It acts on what has been in view for its reaction time: the top of the view, pulled back
    // by the distance sailed meanwhile.
    float y = boat.center().y;
    float top = camera->viewBox().bounds().max.y;
    float horizon = std::max(y, top + boat.size().y * 0.5f - timing.speed * reactionSeconds);
    float now = services().Get<platform::Time>().time();
    LanePlan plan = Plan(state, turning, y, horizon, timing, now);

    if (!plan.clear && plan.reached - y < timing.speed * 0.6f && now - lastRescue_ > 1.5f) {
        // No way through: a shield if it holds one, else a comet. It never asks for one it has
        // not got: the game would pause the run on the need panel.
        if (rescue.bubbles > 0 && !rescue.bubbleUp) {
            DoubleTap();
            lastRescue_ = now;
        } else if (rescue.cometReady && TapButton("PowerUps", "Comet")) {
            lastRescue_ = now;
        }
    }

    if (plan.firstTurnSeconds > kInputLagSeconds + 0.5f / 120)
        plan.firstTurn = 0; // not yet
    if (plan.firstTurn != plannedTurn_) {
        plannedTurn_ = plan.firstTurn;
        if (plannedTurn_ != 0 && random_.Value() < mistakeRate)
            hesitateUntil = now + random_.Range(0.15f, 0.45f);
    }
    if (plannedTurn_ == 0 || now < hesitateUntil || swipe_.direction != 0 || !taps_.empty())
        return;
    // The finger goes down and flicks across in this frame, and lifts in the next.
    swipe_.direction = plannedTurn_;
    swipe_.frame = 0;
    FeedInput();
    plannedTurn_ = 0; // the next plan decides afresh once the swipe is done
    planned_ = false;
}

LanePlan Autopilot::Plan(const LaneState& state, bool turning, float y, float horizon,
                         const LaneTiming& timing, float now) {
    // What has come into sight: every block that starts before the horizon.
    int sighted = 0;
    for (const std::vector<LaneBlock>& lane : seen_.lanes)
        for (const LaneBlock& b : lane)
            sighted += b.low < horizon;
    // The last plan holds while nothing new is in sight, the boat is where it left it and sails
    // at the speed it was made for, and its way reaches the horizon (a change may still be under
    // way there). A way that is caught short is searched again every frame.
    bool holds = planned_ && plan_.reached + 0.01f >= planHorizon_ && sighted == planSighted_ &&
                 state.lane == planLane_ && turning == planTurning_ &&
                 std::abs(timing.speed - planSpeed_) <= 0.01f * planSpeed_;
    if (!holds) {
        plan_ = PlanLanes(seen_, y, horizon, state, timing, 1);
        planned_ = true;
        planAt_ = now;
        planSighted_ = sighted;
        planLane_ = state.lane;
        planTurning_ = turning;
        planSpeed_ = timing.speed;
        planHorizon_ = horizon;
    }
    LanePlan plan = plan_;
    plan.firstTurnSeconds -= now - planAt_;
    return plan;
}

void Autopilot::PlayTraining() {
    TrainingController* tc = training_.Get();
    if (!tc)
        training_ = tc = gameObject().world().FindObjectOfType<TrainingController>();
    if (!tc || !tc->forward || !tc->tCom) {
        courses_.clear(); // a restart lays the course afresh
        planned_ = false;
        return;
    }
    platform::Transform* collider = tc->transform().Find("Collider");
    auto* shape =
        collider ? collider->gameObject().GetComponentInChildren<platform::BoxCollider2D>() : nullptr;
    Steer({shape, tc->anim.Get(), tc->tCom->currentRoute, tc->tCom->leftRight, tc->speed, tc->minSpeed,
           tc->maxSpeed},
          Rescue{});
}

void Autopilot::BetweenRuns(Scripts& s) {
    plannedTurn_ = 0;
    planned_ = false;
    float now = services().Get<platform::Time>().realtimeSinceStartup();
    if (now < nextUiTap_ || swipe_.direction != 0 || !taps_.empty())
        return;
    nextUiTap_ = now + kPanelTapSeconds;
    // A panel over the run (a need panel, a prompt, the pause panel) is closed first, as a
    // player would, by its own button.
    if (TapButton("Panels", "Close", true) || TapButton("Pause", "Resume"))
        return;
    // The panels of a finished run, in the order they come, then the start screen.
    if (TapButton("Chest", "TapToOpen") || TapButton("Chest", "TapToContinue"))
        return;
    // A continue for gold only with the gold for it: short of it, the prompt would wait for a
    // purchase the autopilot does not make.
    const bool canPay = s.saveMe && s.dd->totalGold >= s.saveMe->price;
    if (random_.Value() < continueRate &&
        ((canPay && TapButton("SaveMe", "SaveMePay")) || TapButton("SaveMe", "SaveMeFree")))
        return;
    if (TapButton("SaveMe", "SaveMeSkip") || TapButton("Achievements", "Play"))
        return;
    if (!s.pc->started && s.ttp && s.ttp->play && s.ttp->gameObject().activeInHierarchy())
        Tap({services().Get<platform::Input>().screenWidth() * 0.5f,
             services().Get<platform::Input>().screenHeight() * 0.5f});
}

bool Autopilot::TapButton(const char* targetType, const char* operation, bool topmost) {
    std::vector<platform::Button*> buttons;
    for (platform::GameObject* root : gameObject().world().roots())
        if (root->activeInHierarchy())
            root->GetComponentsInChildren(buttons);
    // What is drawn last lies on top.
    if (topmost)
        std::reverse(buttons.begin(), buttons.end());
    for (platform::Button* button : buttons) {
        if (!button->interactable || button->operation != operation || !button->target ||
            button->target->GetType().name != targetType)
            continue;
        auto* rect = button->gameObject().GetComponent<platform::UiRect>();
        if (!rect)
            continue;
        platform::PixelRect r = rect->ScreenRect();
        if (r.empty())
            continue;
        Tap(r.center());
        return true;
    }
    return false;
}

void Autopilot::Tap(platform::Vec2 at) {
    taps_.push_back({0, at});
}

void Autopilot::DoubleTap() {
    platform::Vec2 centre{services().Get<platform::Input>().screenWidth() * 0.5f,
                          services().Get<platform::Input>().screenHeight() * 0.4f};
    taps_.push_back({0, centre});
    // The wait starts once this tap heads the queue. If the first press goes out on frame 0 and
    // its release on frame 1, frames 2 to 5 count down and the second press follows on frame 6.
    taps_.push_back({4, centre}); // 4 frames later: well inside the double-tap window
}

// Sends this frame's part of the gesture under way; the events reach the game next frame.
void Autopilot::FeedInput() {
    platform::Input& input = services().Get<platform::Input>();
    platform::Vec2 centre{input.screenWidth() * 0.5f, input.screenHeight() * 0.4f};
    if (swipe_.direction != 0) {
        switch (swipe_.frame++) {
        case 0:
            input.QueuePointer(platform::PointerAction::Down, centre);
            input.QueuePointer(platform::PointerAction::Move,
                               centre + platform::Vec2{swipe_.direction * kSwipePixels, 0});
            break;
        default:
            input.QueuePointer(platform::PointerAction::Up,
                               centre + platform::Vec2{swipe_.direction * kSwipePixels, 0});
            swipe_.direction = 0;
        }
        return;
    }
    if (taps_.empty())
        return;
    auto& [wait, at] = taps_.front();
    if (wait > 0) {
        --wait;
        return;
    }
    if (wait == 0) {
        input.QueuePointer(platform::PointerAction::Down, at);
        wait = -1;
        return;
    }
    input.QueuePointer(platform::PointerAction::Up, at);
    taps_.erase(taps_.begin());
}

} // namespace game
