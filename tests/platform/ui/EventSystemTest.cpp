/*
 * Checks which UI element a tap or drag at a screen position hits, which object gets the event and
 * in what order events come. The tests lay out boxes on the fixture's canvas, attach probes with
 * Listen(), step the pointer one frame at a time and compare the shared log through Hooks(). A
 * test clears that log before a second comparison, or the earlier names would still be in it. The
 * last test checks draw order and clip rectangles, which involve no pointer.
 */
#include "UiFixture.h"

#include "platform/object/World.h"
#include "platform/time/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

using namespace platform;
using test::PointerProbe;

namespace {

using Events = std::vector<std::string>;

class EventSystemTest : public test::UiTest {};

TEST_F(EventSystemTest, TopmostElementThatAcceptsHitsWins) {
    GameObject* below = Box("below", canvas, {100, 100}, {400, 400});
    GameObject* above = Box("above", canvas, {300, 300}, {400, 400}); // later sibling: on top
    Listen(below);
    Listen(above);
    // The boxes overlap from (300, 300) to (500, 500): the first tap lies in both and goes to the
    // later one, the second lies in the lower box alone.
    Tap({350, 350});
    Tap({150, 150});
    EXPECT_EQ(Hooks(),
              (Events{"above.Down", "above.Up", "above.Click", "below.Down", "below.Up", "below.Click"}));

    // Canvases stack by sorting order, whichever was created first.
    PointerProbe::Log().clear();
    GameObject* overlay = engine.world().CreateObject("overlay");
    overlay->AddComponent<Canvas>()->sortingOrder = 1;
    Listen(Box("popup", overlay, {0, 0}, {200, 200}));
    GameObject* underlay = engine.world().CreateObject("underlay");
    // Created last, so creation order would put it on top. At (150, 150) the popup, the box below
    // and this backdrop all lie under the pointer, and the popup alone may answer.
    underlay->AddComponent<Canvas>()->sortingOrder = -1;
    Listen(Box("backdrop", underlay, {0, 0}, {1080, 1920}));
    Tap({150, 150});
    EXPECT_EQ(Hooks(), (Events{"popup.Down", "popup.Up", "popup.Click"}));
}

TEST_F(EventSystemTest, ElementsRefusingHitsLetThePointerThrough) {
    Listen(Box("below", canvas, {0, 0}, {500, 500}));
    GameObject* glass = Box("glass", canvas, {0, 0}, {500, 500});
    // This and the two objects after it are later siblings of the box below, so any of them would
    // take the tap if it accepted hits, and its probe would show that in the log.
    glass->GetComponent<Image>()->raycastTarget = false;
    Listen(glass);
    GameObject* group = engine.world().CreateObject("group", &canvas->transform()); // no graphic at all
    Listen(group);
    GameObject* label = engine.world().CreateObject("label", &canvas->transform());
    label->AddComponent<Text>()->text = "Mission 3 \nCompleted!"; // labels refuse hits by default
    Listen(label);
    Tap({250, 250});
    EXPECT_EQ(Hooks(), (Events{"below.Down", "below.Up", "below.Click"}));

    PointerProbe::Log().clear();
    label->GetComponent<Text>()->raycastTarget = true;
    Tap({250, 250});
    EXPECT_EQ(Hooks(), (Events{"label.Down", "label.Up", "label.Click"}));
}

TEST_F(EventSystemTest, HiddenElementsAreNeverHit) {
    Listen(Box("below", canvas, {0, 0}, {500, 500}));
    GameObject* panel = Box("panel", canvas, {0, 0}, {500, 500});
    // The button is active itself; its inactive parent is what hides it.
    Listen(Box("button", panel, {0, 0}, {500, 500}));
    panel->SetActive(false);
    GameObject* off = Box("off", canvas, {0, 0}, {500, 500});
    off->GetComponent<Image>()->SetEnabled(false);
    Listen(off);
    GameObject* outside = Box("outside", canvas, {0, 0}, {500, 500});
    GameObject* mask = Box("mask", canvas, {0, 0}, {100, 100}); // clips its child to 100 x 100
    mask->GetComponent<UiRect>()->clipChildren = true;
    mask->GetComponent<Image>()->raycastTarget = false;
    // Both objects sit at (0, 0), so the box keeps its 500 x 500 place. The tap at (250, 250) is
    // inside that rectangle but outside the mask's clip.
    outside->transform().SetParent(&mask->transform(), false);
    Listen(outside);
    Tap({250, 250});
    EXPECT_EQ(Hooks(), (Events{"below.Down", "below.Up", "below.Click"}));

    PointerProbe::Log().clear();
    Tap({50, 50}); // inside the mask: the clipped child is there
    EXPECT_EQ(Hooks(), (Events{"outside.Down", "outside.Up", "outside.Click"}));
}

struct SlopCase {
    std::vector<Vec2> path; // moves after the press at (500, 500), released at the last
    bool click;
};

TEST_F(EventSystemTest, ClickNeedsThePointerToStayWithinTenPixels) {
    // The limit is exclusive and measured in a straight line: 9 pixels still click, 10 do not, and
    // (6, 8) counts as sqrt(36 + 64) = 10.
    const SlopCase cases[] = {
        {{{500, 500}}, true},
        {{{509, 500}}, true},
        {{{500, 491}}, true},
        {{{510, 500}}, false},
        {{{506, 508}}, false},             // 10 pixels diagonally
        {{{512, 500}, {500, 500}}, false}, // away and back: it strayed
    };
    // Wanting the click alone keeps presses, releases and drags out of the log. The pad reaches
    // well past each path, so a missing click comes from the distance.
    Listen(Box("pad", canvas, {0, 0}, {1000, 1000}), PointerHook::Click);
    for (const SlopCase& k : cases) {
        SCOPED_TRACE(testing::PrintToString(k.path.back().x) + "," + testing::PrintToString(k.path.back().y));
        PointerProbe::Log().clear();
        Press({500, 500});
        for (Vec2 p : k.path)
            Move(p);
        Release(k.path.back());
        EXPECT_EQ(Hooks(), k.click ? Events{"pad.Click"} : Events{});
    }
}

TEST_F(EventSystemTest, DragsReportPositionsAndDeltasFromThePress) {
    Listen(Box("area", canvas, {0, 0}, {1080, 1920}), PointerHook::Drag);
    Press({100, 100});
    Move({103, 100}); // under the drag threshold
    Move({108, 100});
    Move({120, 104});
    Release({130, 90}); // moved on release: one more drag first
    ASSERT_EQ(Hooks(), (Events{"area.BeginDrag", "area.Drag", "area.Drag", "area.Drag", "area.EndDrag"}));
    const auto& log = PointerProbe::Log();
    const Vec2 positions[] = {{108, 100}, {108, 100}, {120, 104}, {130, 90}, {130, 90}};
    // The first delta counts from the press, not from the last move: 108 - 100 = 8, though the
    // pointer came from 103. BeginDrag carries the same 8 as the first Drag, which is why the sum
    // below takes the drags alone. EndDrag has no entry here, hence the i < 4 check.
    const Vec2 deltas[] = {{8, 0}, {8, 0}, {12, 4}, {10, -14}};
    Vec2 sum;
    for (size_t i = 0; i < log.size(); ++i) {
        SCOPED_TRACE(log[i].what);
        EXPECT_EQ(log[i].event.position, positions[i]);
        EXPECT_EQ(log[i].event.pressPosition, (Vec2{100, 100}));
        EXPECT_TRUE(log[i].event.dragging);
        if (i < 4) {
            EXPECT_EQ(log[i].event.delta, deltas[i]);
        }
        if (log[i].what == "area.Drag")
            sum = sum + log[i].event.delta;
    }
    EXPECT_EQ(sum, (Vec2{30, -10})) << "the drags add up to the way from the press";
    // Real-time stamps: pressed in the first frame, each event stamped with its own frame.
    float frame = 1.0f / 60;
    EXPECT_NEAR(log[0].event.pressTime, frame, 1e-6);
    // The press, the short move and the move past the threshold take one frame each, so the drag
    // begins at 3/60 = 0.05 s.
    EXPECT_NEAR(log[0].event.time, 3 * frame, 1e-6);
    EXPECT_NEAR(log[4].event.time, engine.time().realtimeSinceStartup(), 1e-6);
}

TEST_F(EventSystemTest, UpGoesToThePressedElementWhereverItIsReleased) {
    Listen(Box("a", canvas, {0, 0}, {300, 300}));
    Listen(Box("b", canvas, {600, 600}, {300, 300}));
    Press({100, 100});
    Move({700, 700});
    Release({700, 700});
    // No click follows, and b hears nothing although the pointer is over it. Up comes before
    // EndDrag.
    EXPECT_EQ(Hooks(), (Events{"a.Down", "a.BeginDrag", "a.Drag", "a.Up", "a.EndDrag"}));
    EXPECT_FALSE(engine.eventSystem().pointerDown());
}

TEST_F(EventSystemTest, EachEventBubblesToTheFirstAncestorWantingIt) {
    GameObject* screen = Box("screen", canvas, {0, 0}, {1080, 1920});
    GameObject* card = Box("card", screen, {100, 100}, {400, 400});
    GameObject* icon = Box("icon", card, {0, 0}, {100, 100}); // hit, handles nothing
    // The tap hits the icon and looks upwards for each event separately: the card wants clicks
    // alone, so Down and Up pass it and reach the screen.
    Listen(screen, PointerHook::Down | PointerHook::Up | PointerHook::Drag);
    Listen(card, PointerHook::Click);
    card->AddComponent<PointerProbe>()->hooks = PointerHook::Click; // every handler of the object gets it
    Tap({150, 150});
    EXPECT_EQ(Hooks(), (Events{"screen.Down", "screen.Up", "card.Click", "card.Click"}));
    EXPECT_EQ(engine.eventSystem().HitTest({150, 150}), icon);

    // A disabled handler does not count: the click goes on up (to nobody here).
    PointerProbe::Log().clear();
    for (const auto& c : card->components())
        if (auto* p = dynamic_cast<PointerProbe*>(c.get()))
            p->SetEnabled(false);
    // The screen wants no click either, so this one passes card and screen before it ends at the
    // canvas.
    Listen(canvas, PointerHook::Click);
    Tap({150, 150});
    EXPECT_EQ(Hooks(), (Events{"screen.Down", "screen.Up", "canvas.Click"}));
}

TEST_F(EventSystemTest, DrawOrderIsDepthFirstWithCanvasesBySortingOrder) {
    GameObject* top = engine.world().CreateObject("top");
    top->AddComponent<Canvas>()->sortingOrder = 5;
    Box("t", top, {0, 0}, {10, 10});
    GameObject* a = Box("a", canvas, {0, 0}, {10, 10});
    a->GetComponent<UiRect>()->clipChildren = true;
    Box("a1", a, {5, 5}, {10, 10});
    // Image and Text on one object give a single draw item, so b appears once in the order.
    Box("b", canvas, {0, 0}, {10, 10})->AddComponent<Text>();
    Box("hidden", a, {0, 0}, {10, 10})->SetActive(false);
    Events order;
    std::vector<PixelRect> clips;
    engine.eventSystem().ForEachDrawable([&](const UiDrawItem& item) {
        order.push_back(item.object->name());
        clips.push_back(item.clip);
    });
    EXPECT_EQ(order, (Events{"a", "a1", "b", "t"}));
    const PixelRect screen{{0, 0}, {1080, 1920}};
    // Clipping applies to the children and not to the element that asks for it: a keeps the whole
    // screen, while a1 at (5, 5) gets a's full 10 x 10 rectangle, not its overlap with it.
    EXPECT_EQ(clips, (std::vector<PixelRect>{screen, {{0, 0}, {10, 10}}, screen, screen}));
}

} // namespace
