// A run in steady state allocates no heap memory. Segments coming and going may: the frame that
// places one, its marker's first frame (the pickup), the frame that removes one, and the frames
// up to the first trigger step that sees the new shapes (its buffers grow to a number of shapes
// never met before). So may a frame in which the boat's trigger contacts change, for the same
// reason.

#include "core/Scripts.h"
#include "platform/engine/Engine.h"
#include "platform/object/World.h"
#include "platform/physics/Physics.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Calendar.h"
#include "platform/system/DataDirectory.h"
#include "platform/system/Random.h"
#include "run/Generator.h"
#include "run/PlayerController.h"

#include "tests/support/AllocationCount.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace platform;

namespace {

TEST(GeneratorAllocation, FramesOfARunAllocateOnlyWhenASegmentComesOrGoes) {
    auto dir = std::filesystem::temp_directory_path() /
               ("marlune-generator-allocation-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    Engine engine;
    engine.dataDirectory() = DataDirectory::Open(dir.string()).value;
    engine.calendar().Set(LocalDateTime::Parse("2026-12-21T10:00:00").value);
    engine.random().Seed(5);
    ASSERT_TRUE(engine.scenes().LoadSceneNow("Marlune").Ok());
    engine.Frame(1.0f / 60);
    auto* pc = engine.world().FindObjectOfType<game::PlayerController>();
    auto* gen = engine.world().FindObjectOfType<game::Generator>();
    pc->Go();
    pc->live = false; // the boat sails through what it meets

    for (int i = 0; i < 600; ++i) // warm-up: every buffer of the frame has grown to its size
        engine.Frame(1.0f / 60);
    int steady = 0, changing = 0;
    int settling = 0; // frames still counted with the last change
    for (int i = 0; i < 3600; ++i) {
        size_t objects = engine.world().objectCount();
        size_t contacts = engine.physics().contactCount();
        const Transform* end = gen->endPoint.Get();
        long before = marlune::AllocationCount();
        engine.Frame(1.0f / 60);
        long allocations = marlune::AllocationCount() - before;
        if (engine.world().objectCount() != objects || gen->endPoint.Get() != end)
            settling = 3;
        if (settling > 0 || engine.physics().contactCount() != contacts) {
            --settling;
            ++changing;
            continue;
        }
        ++steady;
        EXPECT_EQ(allocations, 0) << "frame " << i << " of the run, at y "
                                  << pc->playerTransform->position().y;
    }
    EXPECT_GT(changing, 10) << "segments came and went";
    EXPECT_GT(steady, 2500);
    std::filesystem::remove_all(dir);
}

} // namespace
