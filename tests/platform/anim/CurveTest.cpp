// Curves write transforms, active flags, enabled flags and reflected fields of the animated tree.

#include "AnimFixture.h"

#include "platform/object/World.h"
#include "platform/render/SpriteRenderer.h"

#include <gtest/gtest.h>

using namespace platform;
using test::Listener;

namespace {

using Curves = test::AnimTest;

TEST_F(Curves, EachKindOfTargetTakesTheCurvesValue) {
    Animator* a = Actor("Anim/Pose"); // "Show" has speed 0: each pose stays where it is played
    GameObject& body = a->transform().Find("Body")->gameObject();
    GameObject& flag = a->transform().Find("Flag")->gameObject();
    auto* fields = body.GetComponent<Listener>();
    auto* sprite = body.GetComponent<SpriteRenderer>();
    // The samples surround the steps: at 0.5 the constant curve jumps from 1 to 2 and the flag
    // object goes inactive, at 0.75 it becomes active again, and 0.6 lies between the two.
    for (float t : {0.0f, 0.25f, 0.5f, 0.6f, 0.75f, 1.0f}) {
        a->Play("Show", 0, t);
        Frames(1, 1.0f / 60);
        SCOPED_TRACE(t);
        EXPECT_FLOAT_EQ(body.transform().localPosition().x, 4 * t) << "linear";
        EXPECT_FLOAT_EQ(body.transform().localPosition().y, t < 0.5f ? 1 : 2) << "constant";
        EXPECT_FLOAT_EQ(a->transform().localScale().x, 1 + 2 * t) << "the animator's own object";
        EXPECT_EQ(flag.activeSelf(), t < 0.5f || t >= 0.75f) << "active is stepped";
        EXPECT_FLOAT_EQ(fields->level, t) << "a float field";
        EXPECT_EQ(fields->flag, t >= 0.5f) << "a flag field is stepped";
        EXPECT_NEAR(fields->tint.r, 1 - t, 1e-6) << "a whole colour";
        EXPECT_NEAR(fields->tint.b, t, 1e-6);
        // The alpha runs from an implied 1 to 0.5, so halfway it is 0.75.
        EXPECT_NEAR(fields->tint.a, 1 - 0.5f * t, 1e-6) << "alpha 1 when a key leaves it out";
        EXPECT_NEAR(sprite->color.a, 1 - t, 1e-6) << "one channel of a colour";
        EXPECT_FLOAT_EQ(sprite->color.r, 1) << "the other channels are left alone";
        EXPECT_FLOAT_EQ(sprite->size().y, 2 + 2 * t) << "one axis of a vector field";
        EXPECT_FLOAT_EQ(sprite->size().x, 1);
        EXPECT_EQ(sprite->enabled(), t < 0.5f) << "a component's enabled flag";
    }
    // Six frames have run, yet there is one message per missing target. The loop plays just
    // "Show", so binding also looks up the targets of states that are not playing.
    const std::vector<std::string> reported{
        "Animator on \"Actor\": state \"Partial\": no child \"Ghost\" for position.x",
        "Animator on \"Actor\": state \"Partial\": \"Flag\" has no SpriteRenderer for "
        "SpriteRenderer.color.a"};
    EXPECT_EQ(errors, reported) << "a missing target is reported once, when the curves are bound";
}

TEST_F(Curves, AStatesCurvesAreWrittenEveryFrameAndLaterLayersWriteLast) {
    Animator* a = Actor("Anim/Pose");
    Transform& body = *a->transform().Find("Body");
    a->Play("Show", 0, 0.5f);
    Frames(1, 0.1f);
    // Stands in for other code moving the object. The next frame must overwrite it with the held
    // pose, x = 4 * 0.5 = 2, although the state's time does not advance.
    body.SetLocalPosition({-1, -1, 0});
    Frames(1, 0.1f);
    EXPECT_FLOAT_EQ(body.localPosition().x, 2) << "the held pose is written again";
    // "Pin" sets x to 100 on layer 1, which is written after layer 0; y keeps the 2 that layer 0
    // wrote in the same frame.
    a->Play("Pin", 1);
    Frames(1, 0.1f);
    EXPECT_FLOAT_EQ(body.localPosition().x, 100);
    EXPECT_FLOAT_EQ(body.localPosition().y, 2) << "what layer 1 does not animate stays layer 0's";
}

TEST_F(Curves, CurvesWhoseTargetIsMissingAreSkippedAndTheRestApply) {
    Animator* a = Actor("Anim/Pose");
    a->Play("Partial");
    // Several frames, so an error repeated per frame would make the count below exceed 1.
    Frames(3, 0.1f);
    EXPECT_FLOAT_EQ(a->transform().Find("Body")->localPosition().z, 7);
    EXPECT_EQ(Errors("no child \"Ghost\""), 1);

    // Rebinding finds a child added later.
    engine.world().CreateObject("Ghost", &a->transform());
    // Targets are looked up at binding, so creating the child is not enough: without this call the
    // curve would stay skipped.
    a->Rebind();
    Frames(1, 0.1f);
    EXPECT_FLOAT_EQ(a->transform().Find("Ghost")->localPosition().x, 9);
}

} // namespace
