// Reading clips and controllers from their JSON text, and loading them by resource path.

#include "AnimFixture.h"

#include "platform/anim/AnimatorController.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/system/Result.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// The text gives no length and lists its events out of order, so both the derived length and the
// sorting are put to the test.
TEST(ClipParse, ReadsCurvesEventsAndTheDefaultLength) {
    auto clip = ParseClip(R"({"loop": true,
        "curves": [{"path": "A/B", "property": "SpriteRenderer.color.g", "interpolation": "constant",
                    "keys": [[0, 0], [2, 1]]}],
        "events": [{"time": 2, "operation": "X"}, {"time": 0.5, "operation": "Y", "argument": 3},
                   {"time": 1.5, "operation": "W", "argument": "s"}, {"time": 1, "operation": "Z", "argument": 0.5}]})",
                          "Anim/Good");
    ASSERT_TRUE(clip.Ok()) << clip.error;
    const AnimationClip& c = *clip.value;
    EXPECT_TRUE(c.loop);
    // The last key and the event "X" both lie at 2 s, and with no length given that becomes the
    // clip's length.
    EXPECT_FLOAT_EQ(c.length, 2) << "the latest key or event";
    ASSERT_EQ(c.curves.size(), 1u);
    const AnimationCurve& curve = c.curves[0];
    EXPECT_EQ(curve.path, "A/B");
    EXPECT_EQ(curve.target, CurveProperty::Field);
    EXPECT_EQ(curve.component, "SpriteRenderer");
    EXPECT_EQ(curve.field, "color");
    // Channels count from 0 in the order r, g, b, a, so ".g" is 1.
    EXPECT_EQ(curve.channel, 1);
    EXPECT_TRUE(curve.colourChannel);
    EXPECT_TRUE(curve.constant);

    // Sorted by time; the event at a loop's end moves to its start.
    ASSERT_EQ(c.events.size(), 4u);
    const char* order[] = {"X", "Y", "Z", "W"};
    // "X" was written at 2 s, the end of this loop, so it becomes time 0 and sorts ahead of "Y".
    float times[] = {0, 0.5f, 1, 1.5f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(c.events[i].operation, order[i]);
        EXPECT_FLOAT_EQ(c.events[i].time, times[i]);
    }
    // The kind follows the way the argument is written: none at all, 3 as an integer, 0.5 as a
    // float and "s" as a string.
    EXPECT_EQ(c.events[0].argument.kind, ValueKind::None);
    EXPECT_EQ(c.events[1].argument.kind, ValueKind::Int);
    EXPECT_EQ(c.events[1].argument.i, 3);
    EXPECT_EQ(c.events[2].argument.kind, ValueKind::Float);
    EXPECT_EQ(c.events[3].argument.s, "s");
}

TEST(ClipParse, CurvesInterpolateLinearlyOrHoldEachKey) {
    auto clip = ParseClip(R"({"curves": [
        {"property": "position.x", "keys": [[0, 0], [1, 10], [1, 20], [3, 0]]},
        {"property": "position.y", "interpolation": "constant", "keys": [[0.5, 1], [1.5, 2]]}
    ]})",
                          "Anim/Curves");
    ASSERT_TRUE(clip.Ok()) << clip.error;
    // Expected values for one time: linear belongs to the position.x curve and constant to
    // position.y. For example, at 2 s the first is halfway from 20 at 1 s to 0 at 3 s, which gives
    // 10, while the second has held 2 since its key at 1.5 s.
    struct Case {
        float time, linear, constant;
    } cases[] = {
        {-1, 0, 1}, // before the first key: its value
        {0.25f, 2.5f, 1}, {0.999f, 9.99f, 1},
        {1, 20, 1},                  // two keys at one time: a jump, the later one holds from then
        {2, 10, 2},       {5, 0, 2}, // after the last key: its value
    };
    for (const Case& c : cases) {
        // Evaluate fills an array with room for the four channels of a colour; a curve with a
        // single number puts it in the first element.
        std::array<float, 4> v{};
        clip.value->curves[0].Evaluate(c.time, false, v);
        EXPECT_NEAR(v[0], c.linear, 1e-4) << "t = " << c.time;
        clip.value->curves[1].Evaluate(c.time, false, v);
        EXPECT_FLOAT_EQ(v[0], c.constant) << "t = " << c.time;
        // Passing true makes even a linear curve hold its keys: at 2 s it yields 20, the value of
        // the last key reached, where the interpolated value was 10.
        clip.value->curves[0].Evaluate(c.time, true, v);
        EXPECT_FLOAT_EQ(v[0], c.time < 1 ? 0 : c.time < 3 ? 20 : 0) << "stepped, t = " << c.time;
    }
}

TEST(ClipParse, BadClipsAreRefusedWithTheFileAndTheReason) {
    // The reason is a part of the message, not the whole of it. The Listener rows depend on what
    // that type describes: heard is a member but is not among its described fields, so a curve
    // cannot name it.
    struct Case {
        const char* text;
        const char* reason;
    } cases[] = {
        {"[1, 2]", "a clip is an object"},
        {R"({"lenght": 1})", "unknown key \"lenght\""},
        {R"({"length": -1})", "\"length\" is a number of seconds >= 0"},
        {R"({"curves": [{"property": "colour", "keys": [[0, 1]]}]})", "curve 0: unknown property \"colour\""},
        {R"({"curves": [{"property": "Nobody.level", "keys": [[0, 1]]}]})", "no component type Nobody"},
        {R"({"curves": [{"property": "Listener.nothing", "keys": [[0, 1]]}]})",
         "Listener has no field nothing"},
        {R"({"curves": [{"property": "Listener.level.a", "keys": [[0, 1]]}]})", "has no such channel"},
        {R"({"curves": [{"property": "Listener.tint", "keys": [[0, 1]]}]})", "expects a colour"},
        {R"({"curves": [{"property": "Listener.heard", "keys": [[0, 1]]}]})", "no field heard"},
        {R"({"curves": [{"property": "position.x", "keys": [[1, 0], [0.5, 1]]}]})",
         "keys go by increasing time"},
        {R"({"curves": [{"property": "position.x", "keys": []}]})", "non-empty list"},
        {R"({"curves": [{"property": "position.x", "keys": [[0, "far"]]}]})", "expects a number"},
        {R"({"curves": [{"property": "position.x", "interpolation": "cubic", "keys": [[0, 1]]}]})",
         "\"interpolation\" is \"linear\" or \"constant\""},
        {R"({"length": 1, "events": [{"time": 2, "operation": "Mark"}]})",
         "comes after the clip's end at 1 s"},
        {R"({"events": [{"time": 0, "operation": "Mark", "argument": [1]}]})", "event 0: \"argument\""},
        {R"({"events": [{"time": 0}]})", "\"operation\" is missing"},
        {R"({"loop": true, "length": 0})", "a looping clip needs a length above 0"},
        {"{", "bad JSON"},
    };
    for (const Case& c : cases) {
        auto clip = ParseClip(c.text, "Anim/Bad");
        EXPECT_FALSE(clip.Ok()) << c.text;
        // A refused clip leaves no half-read value behind for a caller to use by mistake.
        EXPECT_EQ(clip.value, nullptr);
        // rfind with position 0 can match only at the very start, so this tests that the message
        // begins with the clip's path.
        EXPECT_EQ(clip.error.rfind("Anim/Bad: ", 0), 0u) << clip.error;
        EXPECT_NE(clip.error.find(c.reason), std::string::npos) << c.text << " gave: " << clip.error;
    }
}

// The clip is written inside its state, so this controller can be read without loading other
// resources. "Turn" names both a state and a parameter, and the two must not be confused.
TEST(ControllerParse, ReadsLayersStatesParametersAndTransitions) {
    auto controller = ParseController(R"({
        "parameters": {"Turn": 1.5, "Mask": 0},
        "layers": [
          {"states": [{"name": "Idle"}, {"name": "Turn", "speed": -2, "speedParameter": "Turn", "onEnd": "Idle",
                       "clip": {"length": 0.5}}],
           "transitions": [{"trigger": "Go", "to": "Turn"}, {"trigger": "Stop", "from": "Turn", "to": "Idle"}]},
          {},
          {"default": "B", "states": [{"name": "A"}, {"name": "B"}],
           "transitions": [{"trigger": "Go", "from": "A", "to": "B"}]}
        ]})",
                                      "Anim/Good");
    ASSERT_TRUE(controller.Ok()) << controller.error;
    const AnimatorController& c = *controller.value;
    ASSERT_EQ(c.parameters.size(), 2u);
    EXPECT_EQ(c.parameters[0].name, "Turn");
    EXPECT_FLOAT_EQ(c.parameters[0].defaultValue, 1.5f);
    // "Go" is used in the first and the third layer but listed once; transitions in both layers
    // refer to it by the same index.
    EXPECT_EQ(c.triggers, (std::vector<std::string>{"Go", "Stop"})) << "each trigger once, over all layers";
    ASSERT_EQ(c.layers.size(), 3u);
    const AnimatorLayer& base = c.layers[0];
    EXPECT_EQ(base.defaultState, 0) << "the first state by default";
    const AnimatorState& turn = base.states[1];
    EXPECT_FLOAT_EQ(turn.speed, -2);
    // References between parts are stored as indices: 0 is the parameter "Turn" here, and for
    // onEnd it is the state "Idle".
    EXPECT_EQ(turn.speedParameter, 0);
    EXPECT_EQ(turn.onEnd, 0);
    EXPECT_FLOAT_EQ(turn.length(), 0.5f);
    EXPECT_EQ(base.states[0].clip, nullptr) << "an empty state";
    // A transition without "from" gets -1, which cannot be mistaken for a state index; "Stop"
    // names "Turn" and so gets 1.
    EXPECT_EQ(base.transitions[0].from, -1) << "from any state";
    EXPECT_EQ(base.transitions[1].from, 1);
    // The empty object still takes up index 1, so the layer after it stays number 2. With no state
    // to start in, its default is -1.
    EXPECT_EQ(c.layers[1].defaultState, -1) << "an empty layer keeps the numbering";
    // The named default "B" wins over the first state, "A".
    EXPECT_EQ(c.layers[2].defaultState, 1);
    EXPECT_EQ(c.layers[2].transitions[0].trigger, 0);
}

// The reasons name the layer, state or trigger at fault, which is what lets an author find the
// place in a large controller.
TEST(ControllerParse, BadControllersAreRefusedWithTheirPlace) {
    struct Case {
        const char* text;
        const char* reason;
    } cases[] = {
        {R"({})", "\"layers\" expects a non-empty list"},
        {R"({"layers": [], "extra": 1})", "unknown key \"extra\""},
        {R"({"parameters": {"Turn": "fast"}, "layers": [{}]})", "parameter \"Turn\" expects a number"},
        {R"({"layers": [{"states": [{"name": "A", "speedParameter": "Turn"}]}]})",
         "layer 0: state \"A\": speed parameter \"Turn\" is not among"},
        {R"({"layers": [{"states": [{"name": "A", "onEnd": "Nowhere"}]}]})",
         "no state \"Nowhere\" to go to at its end"},
        {R"({"layers": [{"states": [{"name": "A", "onEnd": "A", "clip": {"loop": true, "length": 1}}]}]})",
         "state \"A\" loops, so it never ends"},
        {R"({"layers": [{"states": [{"name": "A"}, {"name": "A"}]}]})", "two states are named \"A\""},
        {R"({"layers": [{"states": [{}]}]})", "\"name\" is missing"},
        {R"({"layers": [{}, {"states": [{"name": "A"}], "transitions": [{"trigger": "T", "to": "X"}]}]})",
         "layer 1: transition on \"T\": no state \"X\" to go to"},
        {R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"trigger": "T", "from": "X", "to": "A"}]}]})",
         "no state \"X\" to go from"},
        {R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"to": "A"}]}]})",
         "\"trigger\" is missing"},
        {R"({"layers": [{"default": "B", "states": [{"name": "A"}]}]})", "no state \"B\" to start in"},
        {R"({"layers": [{"states": [{"name": "A", "clip": "Anim/Slide"}]}]})", "there is no resource layer"},
        {R"({"layers": [{"states": [{"name": "A", "clip": {"curves": [{"property": "size", "keys": [[0, 1]]}]}}]}]})",
         "state \"A\", clip: curve 0: unknown property \"size\""},
    };
    for (const Case& c : cases) {
        // No resources are passed in, so a clip given by path cannot be looked up and is refused,
        // while a clip written in place is parsed and reports its own errors together with the
        // state's name.
        auto controller = ParseController(c.text, "Anim/Bad");
        EXPECT_FALSE(controller.Ok()) << c.text;
        EXPECT_EQ(controller.error.rfind("Anim/Bad", 0), 0u) << controller.error;
        EXPECT_NE(controller.error.find(c.reason), std::string::npos)
            << c.text << " gave: " << controller.error;
    }
}

using Loading = test::AnimTest;

TEST_F(Loading, ControllersLoadTheirClipsThroughTheResourceLayerAndShareThem) {
    AssetRef<AnimatorController> flow = Controller("Anim/Flow");
    ASSERT_NE(flow, nullptr);
    // Asking for the same path again must return the same object, not an equal copy.
    EXPECT_EQ(Controller("Anim/Flow"), flow);
    EXPECT_EQ(flow->path, "Anim/Flow");
    const AnimatorLayer& base = flow->layers[0];
    AssetRef<AnimationClip> spin = engine.resources().Load<AnimationClip>("Anim/Spin");
    ASSERT_NE(spin, nullptr);
    // The states refer to the very clip that a direct load returns, so sharing holds between a
    // controller and other users as well as between two states.
    EXPECT_EQ(base.states[base.FindState("Idle")].clip, spin);
    EXPECT_EQ(base.states[base.FindState("Rewind")].clip, spin) << "one clip, loaded once";
    EXPECT_EQ(spin->path, "Anim/Spin");

    std::string error;
    EXPECT_EQ(engine.resources().Load<AnimatorController>("Anim/Broken", error), nullptr);
    // The message has to name both files: the missing clip, and the controller that asked for it,
    // since the clip's name alone would not show where the reference is.
    EXPECT_NE(error.find("Anim/Broken.controller.json"), std::string::npos) << error;
    EXPECT_NE(error.find("Anim/Missing.anim.json"), std::string::npos) << error;
}

TEST_F(Loading, EachCopyOfATemplateAnimatesItsOwnChildren) {
    std::string error;
    AssetRef<Template> actor = engine.resources().Load<Template>("Anim/Actor", error);
    ASSERT_NE(actor, nullptr) << error;
    // Both copies come from one template and share one controller, so a difference between them
    // can only come from state kept per animator.
    GameObject* first = Instantiate(actor);
    GameObject* second = Instantiate(actor);
    auto* a = first->GetComponent<Animator>();
    auto* b = second->GetComponent<Animator>();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->controller(), Controller("Anim/Flow"));
    a->Play("Slide", 0, 0.5f);
    // A frame of zero seconds writes the pose without advancing the state, so the position is
    // exactly that of the point played, 5.
    Frames(1, 0);
    EXPECT_FLOAT_EQ(first->transform().Find("Body")->localPosition().x, 5);
    // The second copy's child has not moved, which shows that the curves were bound below the
    // animator playing them and not to the first "Body" made.
    EXPECT_FLOAT_EQ(second->transform().Find("Body")->localPosition().x, 0);
    EXPECT_TRUE(b->IsInState(0, "Idle"));
}

} // namespace
