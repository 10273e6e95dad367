// Cost of copying a template into the scene and destroying the copy again, as the segment
// generator does for every segment of a run.
//
// BM_InstantiateTemplate: a 300-object template shaped like a segment (23 rows of 12 coins
// with a sprite, a trigger box and a reference to their row) is instantiated into the live
// world (Awake and OnEnable included) and destroyed at once. Counters: one copy and destroy
// as a share of the 60 Hz and 120 Hz frame budgets, objects per copy.

#include "platform/object/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "tests/support/TestEngine.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace bench {

using namespace platform;

// A pickup that knows the row it sits in, so each copy has references to remap.
class RowMember : public Component {
    PLATFORM_COMPONENT(RowMember)
public:
    Ref<GameObject> row;
    int lane = 0;
    static void Describe(TypeBuilder<RowMember>& t) { t.PLATFORM_FIELD(row).PLATFORM_FIELD(lane); }
};

PLATFORM_REGISTER(RowMember)

constexpr int kRows = 23;
constexpr int kPerRow = 12; // 1 root + 23 rows + 276 coins = 300 objects

AssetRef<Template> BuildSegmentTemplate(World& prototypes) {
    GameObject* root = prototypes.CreateUnborn("Segment", nullptr);
    for (int r = 0; r < kRows; ++r) {
        GameObject* row = prototypes.CreateUnborn("Row", &root->transform());
        row->transform().SetLocalPosition({0, r * 1.0f, 0});
        for (int i = 0; i < kPerRow; ++i) {
            GameObject* coin = prototypes.CreateUnborn("Coin", &row->transform());
            coin->SetTag("Coin");
            coin->transform().SetLocalPosition({(i % 3 - 1) * 2.0f, (i / 3) * 0.25f, 0});
            coin->AddComponent<SpriteRenderer>()->sprite = "coin";
            coin->AddComponent<BoxCollider2D>()->size = Vec2{0.4f, 0.4f};
            auto* member = coin->AddComponent<RowMember>();
            member->row = row;
            member->lane = i % 3;
        }
    }
    return std::make_shared<Template>(*root);
}

void BM_InstantiateTemplate(benchmark::State& state) {
    TestEngine engine;
    AssetRef<Template> segment = BuildSegmentTemplate(engine.resources().prototypes());
    World& world = engine.world();
    size_t objects = 0;
    auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        GameObject* copy = Instantiate(segment);
        objects = world.objectCount();
        world.DestroyImmediate(copy);
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    double perCopy = seconds / static_cast<double>(state.iterations());
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["of_60Hz_budget"] = perCopy / (1.0 / 60);
    state.counters["of_120Hz_budget"] = perCopy / (1.0 / 120);
}
BENCHMARK(BM_InstantiateTemplate)->Unit(benchmark::kMicrosecond);

} // namespace bench
