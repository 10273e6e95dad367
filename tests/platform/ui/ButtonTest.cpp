/*
 * Taps a button through the UI test fixture and checks what its binding does. A binding is an
 * operation name, an argument kind with a matching value, and a target component; a click calls
 * the operation first and the `onClick` listeners after it. A binding that does not fit is found
 * at the click and logged as a warning, and the fixture collects those so that tests can expect
 * either none or an exact text. The last test sets the argument kind by name through reflection.
 */
#include "UiFixture.h"

#include "platform/object/World.h"
#include "platform/system/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"

using namespace platform;
using test::PointerProbe;

namespace {

class ButtonTest : public test::UiTest {
protected:
    ButtonTest() {
        GameObject* receiver = engine.world().CreateObject("receiver");
        target = Listen(receiver, 0);
        // The taps at (150, 150) in the tests below land on this box.
        GameObject* g = Box("button", canvas, {100, 100}, {200, 100});
        button = g->AddComponent<Button>();
        button->target = target;
        warnings = engine.log().Subscribe([this](LogLevel level, const std::string& message) {
            if (level == LogLevel::Warning)
                logged.push_back(message);
        });
    }
    // The subscriber writes to `logged`, which is destroyed before the inherited engine and its
    // log. Without this, a warning during the engine's teardown would reach a dead vector.
    ~ButtonTest() override { engine.log().Unsubscribe(warnings); }

    PointerProbe* target = nullptr;
    Button* button = nullptr;
    std::vector<std::string> logged;
    Log::Token warnings = 0;
};

TEST_F(ButtonTest, ClickCallsTheNamedOperationWithItsArgumentThenListeners) {
    button->operation = "Add";
    button->argumentKind = ArgKind::Int;
    button->intArgument = 4;
    std::vector<int> seen;
    // Reads the total while the click is being handled; 4 and then 8 prove that the operation had
    // already run, where 0 and 4 would mean the listener came first.
    button->onClick.push_back([&] { seen.push_back(target->total); });
    Tap({150, 150});
    Tap({150, 150});
    EXPECT_EQ(target->total, 8);
    EXPECT_EQ(seen, (std::vector<int>{4, 8})) << "listeners run after the operation";
    EXPECT_TRUE(logged.empty());
}

TEST_F(ButtonTest, StringAndObjectArgumentsReachTheOperation) {
    GameObject* panel = engine.world().CreateObject("panel");
    button->operation = "Hide";
    button->argumentKind = ArgKind::Object;
    // The panel itself is handed to the operation, so its active state shows which object arrived.
    button->objectArgument = panel;
    Tap({150, 150});
    EXPECT_FALSE(panel->activeSelf());

    button->operation = "Say";
    button->argumentKind = ArgKind::String;
    button->stringArgument = "Coin";
    Tap({150, 150});
    EXPECT_EQ(target->word, "Coin");
    EXPECT_TRUE(logged.empty());
}

TEST_F(ButtonTest, NonInteractableButtonTakesTheClickAndDoesNothing) {
    button->operation = "Add";
    button->argumentKind = ArgKind::Int;
    button->intArgument = 1;
    bool listened = false;
    button->onClick.push_back([&] { listened = true; });
    // The canvas behind the button listens for clicks too, so a click that went past the button
    // would appear in the probe's log.
    Listen(canvas, PointerHook::Click);
    button->interactable = false;
    Tap({150, 150});
    EXPECT_EQ(target->total, 0);
    EXPECT_FALSE(listened);
    EXPECT_TRUE(PointerProbe::Log().empty()) << "the click stops at the button";
    // Drawn dimmed while not interactable.
    Color tint;
    // `tint` is overwritten for each item and ends up as that of the last one drawn.
    engine.eventSystem().ForEachDrawable([&](const UiDrawItem& item) { tint = item.tint; });
    EXPECT_EQ(tint, button->disabledTint);
}

struct BadBinding {
    const char* operation;
    ArgKind kind;
    bool hasTarget;
    const char* reason;
};

TEST_F(ButtonTest, BindingsThatDoNotFitAreLoggedAtTheClick) {
    // The cases cover an unknown operation, a wrong argument kind, a missing argument and a
    // missing target. Each reason is the full expected text, since it is compared for equality.
    const BadBinding cases[] = {
        {"Nope", ArgKind::None, true, "PointerProbe has no operation Nope"},
        {"Add", ArgKind::String, true, "PointerProbe.Add takes an integer, the button passes a string"},
        {"Add", ArgKind::None, true, "PointerProbe.Add takes an integer, the button passes no argument"},
        {"Add", ArgKind::Int, false, "no target for operation Add"},
    };
    for (const BadBinding& k : cases) {
        SCOPED_TRACE(k.reason);
        logged.clear();
        button->operation = k.operation;
        button->argumentKind = k.kind;
        button->target = k.hasTarget ? target : nullptr;
        std::string error;
        // CheckBinding gives the same reason without a click; the logged warning only adds the
        // button's name in front.
        EXPECT_FALSE(button->CheckBinding(error));
        EXPECT_EQ(error, k.reason);
        Tap({150, 150});
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_EQ(logged[0], std::string("button \"button\": ") + k.reason);
    }
    // The target is shared by all cases, so a total of 0 shows that no mismatched click reached
    // `Add`.
    EXPECT_EQ(target->total, 0);
}

TEST_F(ButtonTest, ArgumentKindIsReflectedByName) {
    const FieldInfo* field = Button::StaticType().FindField("argumentKind");
    ASSERT_NE(field, nullptr);
    std::string error;
    EXPECT_TRUE(field->set(*button, Value::String("float"), error));
    EXPECT_EQ(button->argumentKind, ArgKind::Float);
    // Compared as text, so the getter must give back the name "float" and not the enum's number.
    EXPECT_EQ(ToString(field->get(*button)), ToString(Value::String("float")));
    EXPECT_FALSE(field->set(*button, Value::String("double"), error));
    EXPECT_EQ(error, "\"double\" is not one of none, int, float, string, object");
    // A rejected name leaves the earlier value in place.
    EXPECT_EQ(button->argumentKind, ArgKind::Float);
}

} // namespace
