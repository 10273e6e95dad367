// Names that do not exist are reported once and change nothing.

#include "AnimFixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace platform;

namespace {

using Reports = test::AnimTest;

// Every call is made twice and must log its message once. Reports are told apart by the whole
// message, so "Nope" passed to Play, SetFloat and SetTrigger gives a separate report for each.
TEST_F(Reports, UnknownNamesAreLoggedOnceAndDoNothing) {
    Animator* a = Actor("Anim/Flow");
    // Calls that return something check their fallback inside the lambda: 0, false or an empty
    // name. Both kinds of bad layer appear, a negative one and one past the end.
    struct Case {
        std::function<void()> call;
        const char* message;
    } cases[] = {
        {[&] { a->Play("Nope"); }, "Play: no state \"Nope\" on layer 0"},
        {[&] { a->Play("Idle", 5); }, "Play: no layer 5 (the controller has 2)"},
        {[&] { a->SetFloat("Nope", 3); }, "SetFloat: no parameter \"Nope\""},
        {[&] { EXPECT_EQ(a->GetFloat("Gone"), 0); }, "GetFloat: no parameter \"Gone\""},
        {[&] { a->SetTrigger("Nope"); }, "SetTrigger: no transition uses the trigger \"Nope\""},
        {[&] { a->ResetTrigger("Nope"); }, "ResetTrigger: no transition uses the trigger \"Nope\""},
        {[&] { EXPECT_FALSE(a->IsInState(0, "Nope")); }, "IsInState: no state \"Nope\" on layer 0"},
        {[&] { EXPECT_FALSE(a->IsInState(-1, "Idle")); }, "IsInState: no layer -1"},
        {[&] { EXPECT_EQ(a->NormalizedTime(2), 0); }, "NormalizedTime: no layer 2"},
        {[&] { EXPECT_EQ(a->CurrentStateName(9), ""); }, "CurrentStateName: no layer 9"},
    };
    for (const Case& c : cases) {
        c.call();
        c.call();
        EXPECT_EQ(Errors(c.message), 1) << c.message;
    }
    // The total equals the number of cases, so no call logged anything beyond its own message.
    EXPECT_EQ(errors.size(), std::size(cases));
    EXPECT_EQ(a->CurrentStateName(0), "Idle");
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 1);
    // One step from the start gives 0.25, which shows that none of the failed Play calls restarted
    // Idle.
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(a->NormalizedTime(0), 0.25f) << "still playing as before";
}

TEST_F(Reports, EventsWithoutAReceiverOrWithTheWrongArgumentAreLoggedOnce) {
    Animator* a = Actor("Anim/Flow");
    a->Play("Odd");
    // Four steps cover three seconds, and however often an event comes up in that time, its
    // complaint may appear only once. A string is not converted for an operation that takes an
    // integer.
    Frames(4, 0.75f);
    EXPECT_EQ(Errors("state \"Odd\": no component here has the operation Vanish"), 1);
    EXPECT_EQ(Errors("state \"Odd\", event Add: operation Add takes an integer, not a string"), 1);
    EXPECT_EQ(errors.size(), 2u);
}

// Built by hand, since Actor would supply a controller. Play names the missing controller, while
// SetTrigger gives its usual message, as without a controller there is no transition to use the
// trigger. The frames show that updating such an animator adds no second report.
TEST_F(Reports, AnAnimatorWithoutAControllerReportsAndDoesNothing) {
    GameObject* o = world.CreateObject("Bare");
    auto* a = o->AddComponent<Animator>();
    a->Play("Idle");
    a->SetTrigger("Go");
    Frames(2, 0.1f);
    EXPECT_EQ(Errors("Animator on \"Bare\": Play: no controller"), 1);
    EXPECT_EQ(Errors("no transition uses the trigger \"Go\""), 1);
    EXPECT_EQ(a->layerCount(), 0);
}

} // namespace
