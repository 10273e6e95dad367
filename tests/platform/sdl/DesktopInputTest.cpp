/*
 * Builds SDL events by hand, passes them to DesktopInput::Handle and checks what reaches the
 * engine: pointer events, keys, the screen size, and pause and quit notices. No window is opened,
 * so sizes come from the 540 by 960 given to the fixture or from a size event. Pointer events and
 * key presses are read after TakePointer, which begins an input frame; notices are read from a
 * probe component, and the screen size directly from the engine. The last test runs the whole
 * DesktopLoop where there is no display.
 */
#include "platform/sdl/DesktopInput.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/object/TypeBuilder.h"
#include "platform/object/World.h"
#include "platform/sdl/DesktopApp.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test {

// Records the application notifications it gets.
class AppProbe : public platform::Component {
    PLATFORM_COMPONENT(AppProbe)
public:
    // Kept in order of arrival, so a test can compare the whole sequence and catch a doubled or
    // missing notice.
    std::vector<std::string> heard;
    static void Describe(platform::TypeBuilder<AppProbe>&) {}
    void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { heard.push_back("quit"); }
};

PLATFORM_REGISTER(AppProbe)

} // namespace test

namespace platform {
namespace {

// SDL_Event is a union, so the fields are written through the member that fits the type: motion
// for a move, button for a press or release. The button argument has no effect on a move.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// SDL gives finger positions as fractions of the window, from 0 to 1 with y downwards, not as
// pixels. The default touch id stands for an ordinary touch device; it only has to differ from
// SDL_MOUSE_TOUCHID.
SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID finger = 1, SDL_TouchID touch = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event KeyPress(SDL_Scancode code, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// For a size change the two data values are the new width and height; the other window events here
// leave them at 0.
SDL_Event Window(Uint8 what, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}

// The engine is declared before the input that is built on it, so it is made first and destroyed
// last. Each test gets a fresh set, with no events or notices left from another.
class DesktopInputTest : public ::testing::Test {
protected:
    DesktopInputTest() { probe = engine.world().CreateObject("probe")->AddComponent<test::AppProbe>(); }

    // Begins an input frame and returns the pointer events gathered since the last one. Key
    // presses handled before it show in GetKeyDown after it, and the next call ends them, so the
    // key test calls it and drops the result.
    std::vector<PointerInput> TakePointer() {
        std::vector<PointerInput> out;
        engine.input().BeginFrame(out);
        return out;
    }

    Engine engine;
    DesktopInput input{engine, 540, 960};
    test::AppProbe* probe = nullptr;
};

TEST_F(DesktopInputTest, TheMouseIsTheFingerWithYUp) {
    input.Handle(Mouse(SDL_MOUSEMOTION, 5, 5)); // not pressed: no event
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 0));
    input.Handle(Mouse(SDL_MOUSEMOTION, 20, 959));
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 20, 100, 0, SDL_BUTTON_RIGHT)); // other buttons: ignored
    input.Handle(Mouse(SDL_MOUSEBUTTONUP, 30, 480));
    auto events = TakePointer();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].action, PointerAction::Down);
    // A pixel row y becomes 959 - y in a window 960 high: 0 gives 959, 959 gives 0 and 480 gives
    // 479.
    EXPECT_EQ(events[0].position, (Vec2{10, 959})); // the top row
    EXPECT_EQ(events[1].action, PointerAction::Move);
    EXPECT_EQ(events[1].position, (Vec2{20, 0})); // the bottom row
    EXPECT_EQ(events[2].action, PointerAction::Up);
    EXPECT_EQ(events[2].position, (Vec2{30, 479}));
}

TEST_F(DesktopInputTest, TheFirstFingerIsTheFingerAndMadeUpDuplicatesAreIgnored) {
    input.Handle(Finger(SDL_FINGERDOWN, 0.5f, 0.25f));
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 270, 240, SDL_TOUCH_MOUSEID)); // made from the touch
    input.Handle(Finger(SDL_FINGERDOWN, 0.9f, 0.9f, 2));                   // a second finger
    input.Handle(Finger(SDL_FINGERMOTION, 0.9f, 0.9f, 2));
    input.Handle(Finger(SDL_FINGERMOTION, 0.25f, 0.5f));
    // Letting go of the second finger must not end the press of the first, which is still down.
    input.Handle(Finger(SDL_FINGERUP, 0.9f, 0.9f, 2));
    input.Handle(Finger(SDL_FINGERUP, 0.25f, 0.75f));
    // No finger is down by now, so only the touch id can tell this one from a real press.
    input.Handle(Finger(SDL_FINGERDOWN, 0.1f, 0.1f, 3, SDL_MOUSE_TOUCHID)); // made from the mouse
    auto events = TakePointer();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].action, PointerAction::Down);
    // Fractions scale by the full size: 0.5 * 540 is 270 and (1 - 0.25) * 960 is 720, without the
    // one pixel taken off for mouse rows.
    EXPECT_EQ(events[0].position, (Vec2{270, 720}));
    EXPECT_EQ(events[1].action, PointerAction::Move);
    EXPECT_EQ(events[1].position, (Vec2{135, 480}));
    EXPECT_EQ(events[2].action, PointerAction::Up);
    EXPECT_EQ(events[2].position, (Vec2{135, 240}));
}

TEST_F(DesktopInputTest, ALandscapeWindowPlaysInAColumnAndPressesBesideItAreNotTheGames) {
    struct Case {
        int width, height;
        SDL_Rect column;
    };
    // The column is at most three quarters of the height wide. For 1280 x 720 that is 540, leaving
    // (1280 - 540) / 2 = 370 on the left; for 1000 x 100 it is 75, and the 462.5 left over on each
    // side is cut to 462. A window narrower than that is used whole.
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}},    // portrait: the whole window
        {1280, 720, {370, 0, 540, 720}}, // landscape: 3:4 of the height, centred
        {720, 960, {0, 0, 720, 960}},    // exactly 3:4
        {1000, 100, {462, 0, 75, 100}},
    };
    for (const Case& c : cases) {
        const SDL_Rect r = GameColumn(c.width, c.height);
        // SDL_Rect has no equality operator, so the four numbers are compared as vectors, which
        // also prints them on failure.
        EXPECT_EQ((std::vector<int>{r.x, r.y, r.w, r.h}),
                  (std::vector<int>{c.column.x, c.column.y, c.column.w, c.column.h}))
            << c.width << " x " << c.height;
    }
    input.Handle(Window(SDL_WINDOWEVENT_SIZE_CHANGED, 1280, 720));
    // The engine is told the size of the column, not of the window, so the game lays itself out
    // within 540 x 720.
    EXPECT_EQ(engine.input().screenWidth(), 540);
    EXPECT_EQ(engine.input().screenHeight(), 720);
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 1200, 40)); // a bar: where the window's corner is
    input.Handle(Mouse(SDL_MOUSEBUTTONUP, 1200, 40));
    // A finger fraction is of the whole window: 0.1 * 1280 is 128, left of the column's start at
    // 370.
    input.Handle(Finger(SDL_FINGERDOWN, 0.1f, 0.5f));
    input.Handle(Finger(SDL_FINGERUP, 0.1f, 0.5f));
    // Nothing may come through, not even the releases, as their presses were never taken up.
    EXPECT_TRUE(TakePointer().empty());
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 370 + 500, 40)); // the column's top right
    input.Handle(Mouse(SDL_MOUSEMOTION, 1279, 40));          // dragged out of it: still the finger
    input.Handle(Mouse(SDL_MOUSEBUTTONUP, 1279, 40));
    input.Handle(Finger(SDL_FINGERDOWN, 0.5f, 0.5f));
    input.Handle(Finger(SDL_FINGERUP, 0.5f, 0.5f));
    auto events = TakePointer();
    ASSERT_EQ(events.size(), 5u);
    // Positions count from the column's left edge: 870 - 370 is 500, and row 40 of 720 becomes 719
    // - 40 = 679.
    EXPECT_EQ(events[0].position, (Vec2{500, 679}));
    // A drag is not clamped to the column: 1279 - 370 is 909, well past its width of 540.
    EXPECT_EQ(events[1].position, (Vec2{909, 679}));
    EXPECT_EQ(events[2].action, PointerAction::Up);
    // The finger at half the window is at 640, and 640 - 370 is 270, the middle of the column.
    EXPECT_EQ(events[3].position, (Vec2{270, 360}));
}

TEST_F(DesktopInputTest, KeysMapToTheGamesKeys) {
    struct Case {
        SDL_Scancode code;
        platform::Key key;
    };
    // Two scancodes share Key::Escape. No key is released between the rows, yet the second press
    // must count as a new one.
    const Case cases[] = {
        {SDL_SCANCODE_ESCAPE, Key::Escape}, {SDL_SCANCODE_AC_BACK, Key::Escape},
        {SDL_SCANCODE_LEFT, Key::Left},     {SDL_SCANCODE_RIGHT, Key::Right},
        {SDL_SCANCODE_UP, Key::Up},         {SDL_SCANCODE_DOWN, Key::Down},
        {SDL_SCANCODE_A, Key::A},           {SDL_SCANCODE_D, Key::D},
        {SDL_SCANCODE_SPACE, Key::Space},   {SDL_SCANCODE_RETURN, Key::Enter},
    };
    for (const Case& c : cases) {
        input.Handle(KeyPress(c.code));
        TakePointer();
        EXPECT_TRUE(engine.input().GetKeyDown(c.key)) << SDL_GetScancodeName(c.code);
    }
    input.Handle(KeyPress(SDL_SCANCODE_ESCAPE, true)); // a held key repeating
    input.Handle(KeyPress(SDL_SCANCODE_Q));
    // Also ends the frame in which the last key of the table went down; without it Enter would
    // still read as just pressed.
    TakePointer();
    for (const Case& c : cases)
        EXPECT_FALSE(engine.input().GetKeyDown(c.key));
}

TEST_F(DesktopInputTest, ResizingSetsTheScreenAndTheFingerFollows) {
    input.Handle(Window(SDL_WINDOWEVENT_SIZE_CHANGED, 300, 600));
    EXPECT_EQ(engine.input().screenWidth(), 300);
    EXPECT_EQ(engine.input().screenHeight(), 600);
    input.Handle(Finger(SDL_FINGERDOWN, 0.5f, 0.5f));
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 0, 0)); // the finger is down: the mouse waits
    auto events = TakePointer();
    ASSERT_EQ(events.size(), 1u);
    // The fractions now scale by the new size: half of 300 and half of 600. With the old size this
    // would be 270 and 480.
    EXPECT_EQ(events[0].position, (Vec2{150, 300}));
}

TEST_F(DesktopInputTest, FocusAndMinimisingPauseOnceAndCloseQuits) {
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
    // Going without focus is enough to pause, even while the window stays visible.
    input.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_TRUE(input.paused());
    input.Handle(Window(SDL_WINDOWEVENT_MINIMIZED)); // still paused: no second notice
    input.Handle(Window(SDL_WINDOWEVENT_RESTORED));  // still without focus
    input.Handle(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_FALSE(input.paused());
    // The background and foreground events pause and resume by themselves, with no change of
    // focus, and add the second pair of notices.
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    input.Handle(background);
    background.type = SDL_APP_DIDENTERFOREGROUND;
    input.Handle(background);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Closing the window and SDL_QUIT both arrive here, as they can when the last window closes,
    // but the probe must hear a single quit.
    input.Handle(Window(SDL_WINDOWEVENT_CLOSE));
    input.Handle(quit);
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_EQ(probe->heard, (std::vector<std::string>{"pause", "resume", "pause", "resume", "quit"}));

    auto events = TakePointer(); // the held finger was let go at the pause
    // The press and one release: the second pause finds no finger held and adds nothing. The
    // release comes at the last known position, with row 10 turned into 949.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].action, PointerAction::Up);
    EXPECT_EQ(events[1].position, (Vec2{10, 949}));
}

TEST(DesktopApp, WithoutADisplayNothingRuns) {
    // SDL's dummy driver shows nothing on any screen. The setting replaces one already there and
    // lasts for the rest of the process.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Engine engine;
    bool booted = false;
    WindowOptions options;
    options.boot = [&] {
        booted = true;
        return Status{};
    };
    // The missing display must be noticed before boot is called and before any frame is counted,
    // so the caller gets kNoDisplay with the engine not yet started.
    EXPECT_EQ(DesktopLoop(options).Run(engine), kNoDisplay);
    EXPECT_FALSE(booted);
    EXPECT_EQ(engine.time().frameCount(), 0);
}

} // namespace
} // namespace platform
