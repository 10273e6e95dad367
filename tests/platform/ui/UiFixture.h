/*
 * Each pointer helper queues one action and runs one frame of 1/60 s, and the events that arise in
 * it reach the probes through the engine. The probes append to one static log, so the order of
 * calls across objects is kept; Hooks() turns it into names to compare. The log outlives a single
 * test, so the fixture's constructor empties it before anything else.
 */
#pragma once
// Shared pieces of the UI tests: a component that records the pointer events it gets, and a
// fixture with an engine, a canvas and helpers that drive the pointer through Input.

#include "platform/input/Input.h"
#include "platform/object/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiRect.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test {

// A free function because the class is still incomplete where kAllHooks is initialised: a
// constexpr member function could not be called there.
constexpr int PointerHookAll() {
    using namespace platform::PointerHook;
    return static_cast<int>(Down | Up | Click | Drag);
}

class PointerProbe : public platform::Component, public platform::PointerHandler {
    PLATFORM_COMPONENT(PointerProbe)
public:
    // Holds its own copy of the event, so it can be examined after the call has returned.
    struct Entry {
        std::string what; // "object.Hook"
        platform::PointerEvent event;
    };
    static std::vector<Entry>& Log();

    static constexpr int kAllHooks = PointerHookAll();
    // A hook left out here is not merely unrecorded: the event goes on to the next ancestor that
    // wants it.
    int hooks = kAllHooks; // PointerHook bits wanted
    // Together with word this serves the operations below and has no part in pointer events: total
    // adds up, word keeps the last text.
    int total = 0;
    std::string word;

    void Add(int n) { total += n; }
    void Say(std::string w) { word = std::move(w); }
    // A null object is ignored.
    void Hide(platform::GameObject* g) {
        if (g)
            g->SetActive(false);
    }

    static void Describe(platform::TypeBuilder<PointerProbe>& t) {
        t.PLATFORM_FIELD(hooks).PLATFORM_OPERATION(Add).PLATFORM_OPERATION(Say).PLATFORM_OPERATION(Hide);
    }

    unsigned PointerHooks() const override { return static_cast<unsigned>(hooks); }
    void OnPointerDown(const platform::PointerEvent& e) override { Record("Down", e); }
    void OnPointerUp(const platform::PointerEvent& e) override { Record("Up", e); }
    void OnPointerClick(const platform::PointerEvent& e) override { Record("Click", e); }
    void OnBeginDrag(const platform::PointerEvent& e) override { Record("BeginDrag", e); }
    void OnDrag(const platform::PointerEvent& e) override { Record("Drag", e); }
    void OnEndDrag(const platform::PointerEvent& e) override { Record("EndDrag", e); }

private:
    void Record(const char* hook, const platform::PointerEvent& e) {
        Log().push_back({gameObject().name() + "." + hook, e});
    }
};

class UiTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    // The members are built before this body runs, so the engine is ready for use here.
    UiTest() {
        PointerProbe::Log().clear();
        engine.input().SetScreenSize(1080, 1920); // canvas scale 1: pixels are reference pixels
        canvas = engine.world().CreateObject("canvas");
        canvas->AddComponent<platform::Canvas>();
    }

    // An element anchored at its parent's bottom-left corner: at `min`, `size` large (reference
    // pixels), with an Image that accepts hits.
    platform::GameObject* Box(const std::string& name, platform::GameObject* parent, platform::Vec2 min,
                              platform::Vec2 size) {
        platform::GameObject* g = engine.world().CreateObject(name, &parent->transform());
        auto* r = g->AddComponent<platform::UiRect>();
        r->anchorMin = r->anchorMax = r->pivot = {0, 0};
        r->size = size;
        g->transform().SetLocalPosition({min.x, min.y, 0});
        g->AddComponent<platform::Image>();
        return g;
    }
    // Each call adds a new probe, so an object listened to twice logs an event twice where the
    // hooks overlap.
    PointerProbe* Listen(platform::GameObject* g, unsigned hooks = PointerProbe::kAllHooks) {
        auto* p = g->AddComponent<PointerProbe>();
        p->hooks = static_cast<int>(hooks);
        return p;
    }

    void Press(platform::Vec2 p) { Step(platform::PointerAction::Down, p); }
    void Move(platform::Vec2 p) { Step(platform::PointerAction::Move, p); }
    void Release(platform::Vec2 p) { Step(platform::PointerAction::Up, p); }
    void Tap(platform::Vec2 p) {
        Press(p);
        Release(p);
    }
    // One action per frame keeps the timing predictable: a tap takes two frames, and event times
    // can be counted in steps.
    void Step(platform::PointerAction action, platform::Vec2 p) {
        engine.input().QueuePointer(action, p);
        engine.Frame(kFrame);
    }

    // The recorded "object.Hook" names, in order.
    static std::vector<std::string> Hooks() {
        std::vector<std::string> out;
        for (const auto& e : PointerProbe::Log())
            out.push_back(e.what);
        return out;
    }

    TestEngine engine;
    platform::GameObject* canvas = nullptr;
};

} // namespace test
