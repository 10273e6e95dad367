#pragma once
// Autopilot: a player that plays the real game through the finger's input path. It taps to start
// a run, reads the hazards ahead from the world, plans its lane changes with the same model as
// the segment check (run/LaneCourse) and swipes them, raises a bubble shield or fires a comet
// when no way is left and it holds one, closes any panel that stops a run (need panels, prompts,
// pause) by its own button, and works the panels between runs (the continue offer, lucky chests,
// the results) by tapping their buttons. It lives on a persistent object, so it plays on
// across scene loads; its own random source keeps the game's draws untouched.
//
// A level sets how human it plays: `reactionSeconds` is how long after a hazard comes into view
// at the top of the screen it can act on it, `mistakeRate` the chance that it makes a needed
// lane change late.

#include "platform/object/TypeBuilder.h"
#include "platform/system/Random.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "run/LaneCourse.h"

namespace platform {
class Animator;
class AnimatorController;
class BoxCollider2D;
class World;
} // namespace platform

namespace game {

class Scripts;
class TrainingController;

// What one level of play means.
struct AutopilotLevel {
    const char* name;
    float reactionSeconds;
    float mistakeRate;
    float continueRate; // chance of taking a continue offer that is affordable
};

// "beginner", "player", "expert"; null for another name.
const AutopilotLevel* FindAutopilotLevel(const std::string& name);

// The counts a soak reads.
struct AutopilotStats {
    int runsStarted = 0;
    int runsFinished = 0;          // reached the results
    int crashes = 0;               // deaths, continued or not
    std::vector<float> runSeconds; // scaled seconds from start to results, per finished run
    std::vector<float>
        firstCrashSeconds;              // scaled seconds from start to the first crash, per run that crashed
    std::vector<int> runScores;         // final scores, per finished run
    std::vector<int> runCoins;          // coins, per finished run
    std::map<int, int> deathsBySegment; // segment number under the boat at each crash (0: unknown)
};

class Autopilot : public platform::Component {
    PLATFORM_COMPONENT(Autopilot)
public:
    float reactionSeconds = 0.25f;
    float mistakeRate = 0;
    float continueRate = 0.5f;
    bool enabled = true;
    bool steering = true; // false: it lets go of the boat until the next run (a soak's length cap)

    static void Describe(platform::TypeBuilder<Autopilot>& t);

    // Plays at `level`, drawing its choices from a source seeded with `seed`.
    void SetLevel(const AutopilotLevel& level, std::uint64_t seed);
    const AutopilotStats& stats() const { return stats_; }
    // Scaled seconds since the current run started; 0 between runs.
    float RunSeconds() const;
    // Gives up the run in progress without counting it as finished (a soak abandons a run in
    // which the game stood still); it plays on from the next run.
    void ForgetRun();
    // The course it sees ahead of the boat now, for tests and the developer view.
    const LaneCourse& seen() const { return seen_; }

    void Update() override;

private:
    struct Swipe {
        int direction = 0; // -1 left, +1 right
        int frame = 0;     // frames since it began
    };
    struct CachedCourse {
        platform::Ref<platform::GameObject> segment; // a root object of the sea
        LaneCourse course;
        int number = 0; // its segment number; 0 for anything else
    };

    // What steering needs of the boat, in the run or in the training.
    struct BoatView {
        platform::BoxCollider2D* shape;
        platform::Animator* anim;
        int lane;
        bool leftRight; // lane changes are accepted
        float speed, minSpeed, maxSpeed;
    };
    // The rescues it holds now: shields in stock, and whether a comet can go.
    struct Rescue {
        int bubbles = 0;
        bool bubbleUp = false; // a shield is up already
        bool cometReady = false;
    };
    static Rescue RescueAt(const Scripts& s);
    void Steer(const BoatView& view, const Rescue& rescue);
    // The plan for now: the last one while it holds, else a new search up to `horizon`.
    LanePlan Plan(const LaneState& state, bool turning, float y, float horizon, const LaneTiming& timing,
                  float now);
    void PlayTraining();
    void BetweenRuns(Scripts& s);
    // Taps the first interactable button on screen that calls `operation` of a `targetType`
    // component (the topmost first when `topmost`); false when none is on screen.
    bool TapButton(const char* targetType, const char* operation, bool topmost = false);
    void Tap(platform::Vec2 at);
    void DoubleTap();
    void FeedInput();
    // True when the world's roots, or whether they are active, changed since the last call.
    bool RootsChanged();
    void ReadSea(platform::Vec2 boatHalf);
    int SegmentUnder(float y) const;
    void NoteRunEnd(Scripts& s);

    struct RootMark {
        platform::ObjectId id;
        bool active = false;
    };

    platform::Random random_;
    platform::Ref<Scripts> scripts_;
    platform::Ref<TrainingController> training_;
    std::vector<RootMark> roots_; // the world's roots at the last reading of the sea
    const platform::AnimatorController* turnClipOf_ = nullptr;
    float turnClipSeconds_ = 0.5f; // the turn clip's length in that controller
    AutopilotStats stats_;
    std::vector<CachedCourse> courses_;
    LaneCourse seen_;
    Swipe swipe_;
    std::vector<std::pair<int, platform::Vec2>> taps_; // frame offset, position of pending taps
    LanePlan plan_;        // the last search's result, made at scaled time planAt_
    bool planned_ = false; // plan_ may be used
    float planAt_ = 0, planSpeed_ = 0, planHorizon_ = 0;
    int planSighted_ = 0, planLane_ = 0; // blocks in sight and the boat's lane when it was made
    bool planTurning_ = false;
    int plannedTurn_ = 0;    // the turn the last plan asked for
    float hesitateUntil = 0; // a late reaction: no turn before this scaled time
    float nextUiTap_ = 0;    // real time of the next tap allowed on a panel
    bool wasLive_ = false;
    bool wasStarted_ = false;
    float runStart_ = 0;
    float lastRescue_ = -10; // scaled time of the last shield or comet used
};

// The bot on its persistent object "Autopilot", made on the first call, playing at `level`.
Autopilot& StartAutopilot(platform::World& world, const AutopilotLevel& level, std::uint64_t seed);
// Stops the bot, if there is one; the game goes on where it stands.
void StopAutopilot(platform::World& world);

} // namespace game
