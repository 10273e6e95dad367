// Animation events: once per crossing whatever the frame step, and delivered by operation name.

#include "AnimFixture.h"

#include <gtest/gtest.h>

using namespace platform;
using test::Listener;

namespace {

using Events = test::AnimTest;

// Cuts the "@state" part off what Mark recorded, so that sequences can be compared without regard
// to the state.
std::vector<std::string> Labels(const Listener& listener) {
    std::vector<std::string> labels;
    for (const std::string& h : listener.heard)
        labels.push_back(h.substr(0, h.find('@')));
    return labels;
}

TEST_F(Events, ALoopFiresEachEventOncePerCrossingWhateverTheStep) {
    // 3.2 s of a 1 s loop with events at 0 and 0.5: the start at 0, 1, 2, 3 and the middle
    // at 0.5, 1.5, 2.5, in time order, for one frame of 3.2 s as for 192 frames.
    const std::vector<std::string> expected{"start", "half", "start", "half", "start", "half", "start"};
    for (float step : {1.0f / 60, 0.2f, 0.8f, 1.6f, 3.2f}) {
        Animator* a = Actor("Anim/Flow");
        // Adding 0.5 before the cast rounds to the nearest count; plain truncation could lose a
        // frame when a quotient such as 3.2 / 0.2 comes out just below 16.
        Frames(static_cast<int>(3.2f / step + 0.5f), step);
        EXPECT_EQ(Labels(*a->gameObject().GetComponent<Listener>()), expected) << "steps of " << step;
        world.DestroyImmediate(&a->gameObject());
    }
}

TEST_F(Events, AClipFiresEachEventOnceAndNothingWhileHeldAtItsEnd) {
    for (float step : {0.05f, 0.3f, 2.0f}) {
        Animator* a = Actor("Anim/Flow");
        // Replaces the default state before its first frame, which is why no "start" is heard
        // ahead of "a" and "b".
        a->Play("Slide");
        // The frames cover about 2 s: a step of 0.3 gives 7 frames, or 2.1 s, and a step of 2
        // crosses the whole clip in one.
        Frames(static_cast<int>(2.0f / step + 0.5f), step);
        EXPECT_TRUE(a->IsInState(0, "Rest")) << "steps of " << step;
        EXPECT_EQ(Labels(*a->gameObject().GetComponent<Listener>()), (std::vector<std::string>{"a", "b"}))
            << "steps of " << step;
        world.DestroyImmediate(&a->gameObject());
    }
}

TEST_F(Events, PlayingFromTheStartFiresAnEventAtTheStartEachTime) {
    Animator* a = Actor("Anim/Flow");
    auto* listener = a->gameObject().GetComponent<Listener>();
    Frames(1, 0.1f);
    EXPECT_EQ(Labels(*listener), (std::vector<std::string>{"start"})) << "the default state, from 0";
    // Brings the loop to 0.4 s, short of the event at 0.5, so the next label can come only from
    // playing the state again.
    Frames(3, 0.1f);
    a->Play("Idle");
    Frames(1, 0.1f);
    EXPECT_EQ(Labels(*listener), (std::vector<std::string>{"start", "start"}));
}

TEST_F(Events, EveryComponentOfTheAnimatorsObjectWithTheOperationHearsIt) {
    Animator* a = Actor("Anim/Flow");
    auto* first = a->gameObject().GetComponent<Listener>();
    auto* second = a->gameObject().AddComponent<Listener>();
    second->SetEnabled(false);
    auto* child = a->transform().Find("Body")->gameObject().GetComponent<Listener>();
    // One frame of 0.6 s crosses the events at 0 and at 0.5.
    Frames(1, 0.6f);
    EXPECT_EQ(Labels(*first), (std::vector<std::string>{"start", "half"}));
    EXPECT_EQ(Labels(*second), Labels(*first)) << "a disabled component hears events too";
    EXPECT_TRUE(child->heard.empty()) << "children do not";
}

} // namespace
