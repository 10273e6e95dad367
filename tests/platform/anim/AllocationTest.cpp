// Counts heap marlune::AllocationCount() of this test program, to check that engine frames with busy
// animators allocate nothing once the animators are bound.

#include "AnimFixture.h"

#include "tests/support/AllocationCount.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

namespace {

using namespace platform;
using AnimatorAllocation = test::AnimTest;

TEST_F(AnimatorAllocation, FramesOfFiftyAnimatorsAllocateNothing) {
    // Each has a looping layer with five kinds of curve and two events, and a layer that goes
    // back and forth between two states through end transitions, one of them with an event.
    std::vector<Animator*> animators;
    for (int i = 0; i < 50; ++i) {
        animators.push_back(Actor("Anim/Busy"));
        if (i % 2)
            animators.back()->unscaledTime = true;
    }
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i)
            engine.Frame(1.0f / 60);
    };
    frames(60); // binds the curves, grows the buffers, starts every component
    auto* listener = animators[0]->gameObject().GetComponent<test::Listener>();
    int countBefore = listener->count, sumBefore = listener->sum;
    marlune::AllocationCount() = 0;
    frames(600);
    long counted = marlune::AllocationCount();
    EXPECT_EQ(counted, 0);
    EXPECT_GT(listener->count, countBefore) << "events fired while counting";
    EXPECT_GT(listener->sum, sumBefore);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

} // namespace
