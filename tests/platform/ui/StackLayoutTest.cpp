#include "platform/ui/StackLayout.h"
#include "platform/object/World.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform;

namespace {

struct StackCase {
    const char* what;
    StackAxis axis;
    StackAlign align;
    std::vector<Vec3> placed; // children a, c and e, the ones that take a place
};

// Five children start at (7, 9, 3): b is hidden and d is being destroyed, so they keep their
// places and take none; the others keep their place across the axis and their depth.
TEST(StackLayout, PlacesTheChildrenThatTakeAPlaceAlongItsAxis) {
    const StackCase cases[] = {
        {"column from the top", StackAxis::Column, StackAlign::Start, {{7, 0, 3}, {7, -50, 3}, {7, -100, 3}}},
        {"centred column", StackAxis::Column, StackAlign::Centre, {{7, 50, 3}, {7, 0, 3}, {7, -50, 3}}},
        {"row from the left", StackAxis::Row, StackAlign::Start, {{0, 9, 3}, {50, 9, 3}, {100, 9, 3}}},
        {"centred row", StackAxis::Row, StackAlign::Centre, {{-50, 9, 3}, {0, 9, 3}, {50, 9, 3}}},
    };
    for (const StackCase& k : cases) {
        SCOPED_TRACE(k.what);
        TestEngine engine;
        GameObject* stack = engine.world().CreateObject("stack");
        auto* layout = stack->AddComponent<StackLayout>();
        layout->axis = k.axis;
        layout->align = k.align;
        layout->spacing = 50;
        std::vector<GameObject*> children;
        for (const char* name : {"a", "b", "c", "d", "e"}) {
            children.push_back(engine.world().CreateObject(name, &stack->transform()));
            children.back()->transform().SetLocalPosition({7, 9, 3});
        }
        children[1]->SetActive(false);
        engine.world().Destroy(children[3]);
        layout->Arrange();
        EXPECT_EQ(children[0]->transform().localPosition(), k.placed[0]);
        EXPECT_EQ(children[2]->transform().localPosition(), k.placed[1]);
        EXPECT_EQ(children[4]->transform().localPosition(), k.placed[2]);
        EXPECT_EQ(children[1]->transform().localPosition(), (Vec3{7, 9, 3}));
        EXPECT_EQ(children[3]->transform().localPosition(), (Vec3{7, 9, 3}));
    }
}

// A single child of a centred row sits on the origin; showing a second one moves both apart.
TEST(StackLayout, ShowingAChildMovesTheOthersAtTheNextFrame) {
    TestEngine engine;
    GameObject* stack = engine.world().CreateObject("stack");
    auto* layout = stack->AddComponent<StackLayout>();
    layout->axis = StackAxis::Row;
    layout->align = StackAlign::Centre;
    layout->spacing = 60;
    GameObject* first = engine.world().CreateObject("first", &stack->transform());
    GameObject* second = engine.world().CreateObject("second", &stack->transform());
    second->SetActive(false);
    engine.Frame(1.0f / 60);
    EXPECT_EQ(first->transform().localPosition().x, 0);
    second->SetActive(true);
    engine.Frame(1.0f / 60);
    EXPECT_EQ(first->transform().localPosition().x, -30);
    EXPECT_EQ(second->transform().localPosition().x, 30);
}

} // namespace
