// States, transitions, speeds and time sources of an Animator driven by the engine's frame.

#include "AnimFixture.h"
#include "platform/anim/Animation.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>

using namespace platform;
using test::Listener;

namespace {

using Playback = test::AnimTest;

// Slide moves this child along x from 0 to 10, so the value is ten times Slide's normalised time.
// Find's result is used unchecked, so the actor must have a child named Body.
float BodyX(Animator* a) {
    return a->transform().Find("Body")->localPosition().x;
}
// Returns the listener's own list, so each read sees what was heard up to that moment. An entry is
// the event's label, an @ and the state the animator was in when the handler ran.
std::vector<std::string>& Heard(Animator* a) {
    return a->gameObject().GetComponent<Listener>()->heard;
}

TEST_F(Playback, StartsInEachLayersDefaultState) {
    Animator* a = Actor("Anim/Flow");
    EXPECT_EQ(a->layerCount(), 2);
    EXPECT_EQ(a->CurrentStateName(0), "Idle");
    EXPECT_EQ(a->CurrentStateName(1), "Off");
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 1);
}

// Pop lasts one second. Three steps of 0.25 leave it at 0.75, and the fourth lands exactly on the
// end, so nothing of the step is left over and Idle starts at 0. Quarter seconds are exact in
// binary, which keeps rounding from moving the end to another frame.
TEST_F(Playback, AnEndTransitionFiresAtTheClipsLength) {
    Animator* a = Actor("Anim/Flow");
    a->Play("Pop");
    Frames(3, 0.25f);
    EXPECT_TRUE(a->IsInState(0, "Pop"));
    EXPECT_FLOAT_EQ(a->NormalizedTime(0), 0.75f);
    Frames(1, 0.25f);
    EXPECT_TRUE(a->IsInState(0, "Idle"));
    EXPECT_FLOAT_EQ(a->NormalizedTime(0), 0);
    // The event at the end fires after the transition, so its handler sees the new state.
    EXPECT_EQ(Heard(a), (std::vector<std::string>{"popEnd@Idle"}));
}

// However 2.5 seconds are cut up, the chain must end halfway through C. A single step of 2.5 has
// to pass the ends of A and B and hand the remaining time on to the next state.
TEST_F(Playback, EndTransitionsChainWithinOneStepAndCarryTheRestOfIt) {
    for (float step : {2.5f, 0.5f, 0.1f}) {
        Animator* a = Actor("Anim/Chain");
        // Adding 0.5 rounds the quotient to the nearest whole number before the cast cuts it off:
        // 2.5 / 0.1 + 0.5 gives about 25.5, so 25 frames.
        Frames(static_cast<int>(2.5f / step + 0.5f), step);
        EXPECT_EQ(a->CurrentStateName(0), "C") << "steps of " << step;
        EXPECT_NEAR(a->NormalizedTime(0), 0.5f, 1e-4) << "steps of " << step;
        std::vector<std::string> labels;
        // Only the part before the @ is kept, so the comparison covers the order and number of
        // events and not the state each handler saw.
        for (const std::string& h : Heard(a))
            labels.push_back(h.substr(0, h.find('@')));
        EXPECT_EQ(labels, (std::vector<std::string>{"A", "B", "C"})) << "steps of " << step;
        // Removed at once, or this animator would go on running during the next round's frames.
        world.DestroyImmediate(&a->gameObject());
    }
}

TEST_F(Playback, TriggersMoveFromTheirStateOrFromAnyStateAtTheNextStep) {
    Animator* a = Actor("Anim/Flow");
    a->Play("Slide");
    a->SetTrigger("Back");
    EXPECT_TRUE(a->IsInState(0, "Slide")) << "a trigger acts at the step";
    Frames(1, 0.1f);
    EXPECT_TRUE(a->IsInState(0, "Back"));
    // 0.1 s at speed 2 moves a one-second clip by 0.2. The whole step goes to Back and none of it
    // to Slide.
    EXPECT_NEAR(a->NormalizedTime(0), 0.2f, 1e-5) << "entered at the step and advanced by it, at speed 2";
    EXPECT_EQ(Heard(a), (std::vector<std::string>{"back@Back"}));

    // "Back" applies only from Slide: set elsewhere, it waits until the state matches.
    a->Play("Rest");
    a->SetTrigger("Back");
    // Two steps in Rest show that a trigger with no matching transition is neither used nor
    // dropped when a step passes.
    Frames(2, 0.1f);
    EXPECT_TRUE(a->IsInState(0, "Rest"));
    a->Play("Slide");
    Frames(1, 0.1f);
    EXPECT_TRUE(a->IsInState(0, "Back")) << "the kept trigger fired once the state matched";
    a->Play("Slide");
    Frames(1, 0.1f);
    EXPECT_TRUE(a->IsInState(0, "Slide")) << "the trigger was used up";

    // A reset trigger never fires.
    a->SetTrigger("Back");
    a->ResetTrigger("Back");
    Frames(1, 0.1f);
    EXPECT_TRUE(a->IsInState(0, "Slide"));

    // "Reset" applies from any state.
    for (const char* from : {"Idle", "Pop", "Slide", "Rest"}) {
        a->Play(from);
        a->SetTrigger("Reset");
        Frames(1, 0.1f);
        EXPECT_TRUE(a->IsInState(0, "Rest")) << "from " << from;
    }
    // A trigger that has to wait, or is reset before use, counts as normal use and logs no error.
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// Idle turns a full circle per one-second loop. Nine steps of 0.25 make 2.25 loops: the normalised
// time keeps the whole loops, while the pose uses only the fraction, and 0.25 of 360 is 90
// degrees.
TEST_F(Playback, ALoopingStateWrapsItsPoseAndCountsItsLoops) {
    Animator* a = Actor("Anim/Flow");
    Frames(9, 0.25f);
    EXPECT_TRUE(a->IsInState(0, "Idle"));
    EXPECT_FLOAT_EQ(a->NormalizedTime(0), 2.25f);
    EXPECT_FLOAT_EQ(a->transform().localRotation(), 90);
}

TEST_F(Playback, PlayStartsAtTheGivenNormalisedTime) {
    Animator* a = Actor("Anim/Flow");
    a->Play("Slide", 0, 0.5f);
    // A frame of zero length applies the pose of the new start without moving the time, so the
    // position can be checked at exactly 0.5.
    Frames(1, 0);
    EXPECT_FLOAT_EQ(a->NormalizedTime(0), 0.5f);
    EXPECT_FLOAT_EQ(BodyX(a), 5);
    // This step runs from 0.5 to 0.75 and meets b. The other event, a, sits at 0.25, before the
    // start.
    Frames(1, 0.25f);
    EXPECT_EQ(Heard(a), (std::vector<std::string>{"b@Slide"})) << "the event before the start stays silent";

    a->Play("Slide", 0, 3);
    EXPECT_FLOAT_EQ(a->NormalizedTime(0), 1) << "clamped: Slide does not loop";
    // Idle loops, so 2.5 is kept as two loops and a half instead of being clamped, and the half
    // loop gives 180 degrees.
    a->Play("Idle", 0, 2.5f);
    Frames(1, 0);
    EXPECT_FLOAT_EQ(a->NormalizedTime(0), 2.5f);
    EXPECT_FLOAT_EQ(a->transform().localRotation(), 180);
}

TEST_F(Playback, ASpeedOfZeroHoldsThePoseAndFiresNothing) {
    Animator* a = Actor("Anim/Flow");
    a->SetFloat("Speed", 0);
    a->Play("Slide", 0, 0.25f); // an event sits exactly here
    // Thirty frames would show an event that fires again on every step while the time rests on it.
    Frames(30, 0.1f);
    EXPECT_TRUE(a->IsInState(0, "Slide"));
    EXPECT_FLOAT_EQ(a->NormalizedTime(0), 0.25f);
    EXPECT_FLOAT_EQ(BodyX(a), 2.5f);
    EXPECT_TRUE(Heard(a).empty());

    // Once it moves, the start of the play is crossed.
    a->SetFloat("Speed", 1);
    // The step goes from 0.25 to 0.35. The start point belongs to the stretch covered, so a fires
    // now, and once only.
    Frames(1, 0.1f);
    EXPECT_EQ(Heard(a), (std::vector<std::string>{"a@Slide"}));
}

TEST_F(Playback, ANegativeSpeedPlaysBackwardsAndHoldsAtTheStart) {
    Animator* a = Actor("Anim/Flow");
    a->SetFloat("Speed", -1);
    // Starts at the end, because a clip that runs backwards from 0 would have nowhere to go.
    a->Play("Slide", 0, 1);
    Frames(1, 0.5f);
    EXPECT_FLOAT_EQ(a->NormalizedTime(0), 0.5f);
    EXPECT_FLOAT_EQ(BodyX(a), 5);
    Frames(1, 0.5f);
    EXPECT_FLOAT_EQ(BodyX(a), 0);
    // Four more steps push against the start. The time must stay at 0, with no wrap, since Slide
    // does not loop, and no event may repeat.
    Frames(4, 0.5f);
    EXPECT_TRUE(a->IsInState(0, "Slide")) << "no end transition at the start";
    EXPECT_FLOAT_EQ(a->NormalizedTime(0), 0);
    EXPECT_EQ(Heard(a), (std::vector<std::string>{"b@Slide", "a@Slide"})) << "crossed backwards, once each";

    // Forwards again from the start: the same events, then the end transition.
    a->SetFloat("Speed", 1);
    // The first step covers 0 to 0.5 and fires a within Slide. The second passes b and also
    // reaches the end, so b's handler already sees Rest. The list still holds the two events from
    // the backward run.
    Frames(2, 0.5f);
    EXPECT_TRUE(a->IsInState(0, "Rest"));
    EXPECT_EQ(Heard(a), (std::vector<std::string>{"b@Slide", "a@Slide", "a@Slide", "b@Rest"}));
}

TEST_F(Playback, ABackwardLoopWrapsBelowItsStart) {
    Animator* a = Actor("Anim/Flow");
    a->Play("Rewind", 0, 0.25f);
    Frames(1, 0.5f);
    // Rewind runs backwards although Speed is still 1. From 0.25 a step of 0.5 leads to -0.25,
    // which is kept as it is, while the pose wraps it to 0.75 of a turn, or 270 degrees.
    EXPECT_FLOAT_EQ(a->NormalizedTime(0), -0.25f);
    EXPECT_FLOAT_EQ(a->transform().localRotation(), 270);
    // On to -0.75, past -0.5, which wraps to the middle of the clip. The loop point at 0 was
    // passed in the step before, hence the order of the two events.
    Frames(1, 0.5f);
    EXPECT_EQ(Heard(a), (std::vector<std::string>{"start@Rewind", "half@Rewind"}));
}

TEST_F(Playback, UnscaledAnimatorsRunAtTimeScaleZeroAndScaledOnesStop) {
    Animator* scaled = Actor("Anim/Flow", "Scaled");
    Animator* unscaled = Actor("Anim/Flow", "Unscaled");
    unscaled->unscaledTime = true;
    engine.time().SetTimeScale(0);
    Frames(3, 0.25f);
    EXPECT_FLOAT_EQ(scaled->NormalizedTime(0), 0);
    EXPECT_FLOAT_EQ(unscaled->NormalizedTime(0), 0.75f);
    engine.time().SetTimeScale(0.5f);
    // At half scale two frames of 0.25 give the scaled animator 0.25 s. The unscaled one gets the
    // full 0.5 s on top of its 0.75.
    Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(scaled->NormalizedTime(0), 0.25f);
    EXPECT_FLOAT_EQ(unscaled->NormalizedTime(0), 1.25f);
}

TEST_F(Playback, OnlyEnabledAnimatorsOnActiveObjectsAdvance) {
    Animator* disabled = Actor("Anim/Flow", "Disabled");
    Animator* hidden = Actor("Anim/Flow", "Hidden");
    Animator* running = Actor("Anim/Flow", "Running");
    disabled->SetEnabled(false);
    hidden->gameObject().SetActive(false);
    Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(disabled->NormalizedTime(0), 0);
    EXPECT_FLOAT_EQ(hidden->NormalizedTime(0), 0);
    EXPECT_FLOAT_EQ(running->NormalizedTime(0), 0.5f);
    // Disabled and hidden animators are left out of the count as well as out of the update.
    EXPECT_EQ(engine.animation().animatorCount(), 1u);
    disabled->SetEnabled(true);
    hidden->gameObject().SetActive(true);
    // Both go on from 0 by this one step. The time that passed while they were off is not made up.
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(disabled->NormalizedTime(0), 0.25f);
    EXPECT_FLOAT_EQ(hidden->NormalizedTime(0), 0.25f);
    world.Destroy(&running->gameObject());
    // The count is read only after a frame, because Destroy does not have to act at once. The two
    // animators switched on again remain.
    Frames(1, 0.25f);
    EXPECT_EQ(engine.animation().animatorCount(), 2u);
}

TEST_F(Playback, ReflectedPlayFindsTheStateOnAnyLayerAndSetTriggerNamesATrigger) {
    Animator* a = Actor("Anim/Flow");
    const TypeInfo& type = a->GetType();
    std::string error;
    // The reflected call passes only a name and no layer. Blink is found on layer 1, and layer 0
    // is left in Idle.
    ASSERT_TRUE(type.FindOperation("Play")->invoke(*a, Value::String("Blink"), error)) << error;
    EXPECT_TRUE(a->IsInState(1, "Blink"));
    EXPECT_TRUE(a->IsInState(0, "Idle"));
    ASSERT_TRUE(type.FindOperation("SetTrigger")->invoke(*a, Value::String("Reset"), error)) << error;
    Frames(1, 0.3f);
    EXPECT_TRUE(a->IsInState(0, "Rest"));
    EXPECT_FALSE(a->transform().Find("Flag")->gameObject().activeSelf()) << "Blink's pose at 0.3 s";
}

TEST_F(Playback, SettingAnotherControllerStartsOver) {
    Animator* a = Actor("Anim/Flow");
    a->SetFloat("Speed", 3);
    a->Play("Slide", 0, 0.5f);
    a->SetController(Controller("Anim/Chain"));
    EXPECT_EQ(a->layerCount(), 1);
    EXPECT_EQ(a->CurrentStateName(0), "A");
    a->SetController(Controller("Anim/Flow"));
    EXPECT_EQ(a->CurrentStateName(0), "Idle");
    // The 3 set earlier is gone: coming back to Flow brings its default of 1, not the values from
    // before the change.
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 1);
    a->SetController(nullptr);
    EXPECT_EQ(a->layerCount(), 0);
    // An animator without a controller must get through a frame, and then reports no layers and an
    // empty state name.
    Frames(1, 0.1f);
    EXPECT_EQ(a->CurrentStateName(0), "");
}

} // namespace
