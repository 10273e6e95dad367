// Counts heap marlune::AllocationCount() of this test program, to check that the physics step and the
// visibility pass allocate nothing once their buffers have grown.

#include "platform/object/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Visibility.h"
#include "tests/support/TestEngine.h"

#include "tests/support/AllocationCount.h"

#include <gtest/gtest.h>

#include <vector>

#include <cstdlib>
#include <new>

namespace test {

// Counts its notices without allocating.
class Counter : public platform::Component {
    PLATFORM_COMPONENT(Counter)
public:
    int contacts = 0;
    int invisible = 0;
    static void Describe(platform::TypeBuilder<Counter>&) {}
    void OnTriggerEnter2D(platform::Collider2D&) override { ++contacts; }
    void OnBecameInvisible() override { ++invisible; }
};

PLATFORM_REGISTER(Counter)

} // namespace test

namespace {

using namespace platform;

TEST(Allocation, SteadyStepsAndVisibilityPassesAllocateNothing) {
    TestEngine engine;
    World& world = engine.world();
    GameObject* cam = world.CreateObject("cam");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    GameObject* boat = world.CreateObject("boat");
    boat->AddComponent<Rigidbody2D>();
    boat->AddComponent<BoxCollider2D>();
    auto* counter = boat->AddComponent<test::Counter>();
    std::vector<Transform*> coins;
    for (int i = 0; i < 200; ++i) {
        GameObject* coin = world.CreateObject("coin");
        coin->transform().SetPosition({i * 0.5f - 50, (i % 7) * 0.3f, 0});
        coin->AddComponent<BoxCollider2D>()->size = {0.4f, 0.4f};
        coin->AddComponent<SpriteRenderer>();
        coin->AddComponent<test::Counter>();
        coins.push_back(&coin->transform());
    }
    // The boat sweeps along the row of coins and the coins drift in and out of the view.
    auto cycle = [&] {
        for (int step = 0; step < 200; ++step) {
            boat->transform().SetPosition({step * 0.5f - 50, 1, 0});
            for (size_t i = 0; i < coins.size(); ++i)
                coins[i]->SetPosition({i * 0.5f - 50, (i % 7) * 0.3f + ((step / 20) % 2) * 20.0f, 0});
            engine.physics().Step();
            engine.visibility().Run();
        }
    };
    cycle(); // grows the buffers
    marlune::AllocationCount() = 0;
    std::vector<int> probe(64);
    EXPECT_GT(long{marlune::AllocationCount()}, 0L) << "the counter sees allocations";
    int contactsBefore = counter->contacts;
    marlune::AllocationCount() = 0;
    cycle();
    long counted = marlune::AllocationCount();
    EXPECT_EQ(counted, 0);
    EXPECT_GT(counter->contacts, contactsBefore) << "contacts were made while counting";
    EXPECT_GT(coins[100]->gameObject().GetComponent<test::Counter>()->invisible, 1);
}

} // namespace
