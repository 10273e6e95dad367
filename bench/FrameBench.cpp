// Frame cost of a busy run, and the broad phase alone as the number of shapes grows.
//
// BM_Frame: one Engine::Frame(1/60) of a scene of 2,000 objects: 20 segments of scenery
// sprites, 500 trigger shapes that move every frame (50 of them bodies crossing the lanes
// through rows of coins, so contacts start and end all the time), a few components with
// Update, 50 animators, and a camera travelling along the run. Counters: the frame as a share of the 60 Hz
// and 120 Hz budgets, heap allocations per frame, contact starts per frame.
//
// BM_BroadPhase: the pairs among n boxes spread over a run-shaped strip (three lanes wide,
// long in y, the same density for every n). The same input every iteration: after the first,
// the order kept from the last call is already right, so this measures the sweep.
// BM_BroadPhaseMoving: the same strip with every box moving each iteration, the honest figure
// for a step of play; the kept order makes it about O(n).

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/object/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/BroadPhase.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/system/Result.h"
#include "platform/time/Time.h"
#include "tests/support/TestEngine.h"

#include "tests/support/AllocationCount.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <new>
#include <random>

namespace bench {

using namespace platform;

// Moves every shape of the scene each frame: bodies sweep across the lanes and back, coins
// bob a little in place, as the magnet and the enemies move things in a run.
class ShapeDriver : public Component {
    PLATFORM_COMPONENT(ShapeDriver)
public:
    struct Moving {
        Transform* transform; // owned by the scene; the driver lives and dies with it
        float velocity;       // world units per second along x
        float low, high;      // x range
    };
    std::vector<Moving> moving;

    static void Describe(TypeBuilder<ShapeDriver>&) {}
    void Update() override {
        float dt = services().Get<Time>().deltaTime();
        for (Moving& m : moving) {
            Vec3 p = m.transform->localPosition();
            p.x += m.velocity * dt;
            if (p.x < m.low || p.x > m.high)
                m.velocity = -m.velocity;
            m.transform->SetLocalPosition(p);
        }
    }
};

// Follows the run: travels up the segments and back.
class CameraTravel : public Component {
    PLATFORM_COMPONENT(CameraTravel)
public:
    float speed = 12; // world units per second
    static void Describe(TypeBuilder<CameraTravel>&) {}
    void Update() override {
        Vec3 p = transform().position();
        p.y += speed * services().Get<Time>().deltaTime();
        if (p.y < 0 || p.y > 200)
            speed = -speed;
        transform().SetPosition(p);
    }
};

// Counts the contacts its body's shapes start, as the boat's contact handler would receive them.
class ContactCounter : public Component {
    PLATFORM_COMPONENT(ContactCounter)
public:
    static long total;
    static void Describe(TypeBuilder<ContactCounter>&) {}
    void OnTriggerEnter2D(Collider2D&) override { ++total; }
};
long ContactCounter::total = 0;

// Stands for the few per-frame game components (score, timers, generator).
class Ticker : public Component {
    PLATFORM_COMPONENT(Ticker)
public:
    float elapsed = 0;
    int ticks = 0;
    void Tick() { ++ticks; }
    static void Describe(TypeBuilder<Ticker>& t) { t.PLATFORM_OPERATION(Tick); }
    void Update() override { elapsed += services().Get<Time>().deltaTime(); }
};

PLATFORM_REGISTER(ShapeDriver)
PLATFORM_REGISTER(CameraTravel)
PLATFORM_REGISTER(ContactCounter)
PLATFORM_REGISTER(Ticker)

constexpr int kObjects = 2000;
constexpr int kSegments = 20;
constexpr int kShapes = 500;
constexpr int kBodies = 50;
constexpr int kTickers = 10;
constexpr int kAnimators = 50;
constexpr float kLanes[] = {-2, 0, 2};

void BuildRun(World& world) {
    std::mt19937 random(1);
    std::uniform_real_distribution<float> jitter(-0.3f, 0.3f), along(0, 10);

    GameObject* cam = world.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    cam->AddComponent<CameraTravel>();
    GameObject* scripts = world.CreateObject("Scripts");
    auto* driver = scripts->AddComponent<ShapeDriver>();
    for (int i = 0; i < kTickers; ++i)
        scripts->AddComponent<Ticker>();

    std::vector<Transform*> segments;
    for (int s = 0; s < kSegments; ++s) {
        GameObject* segment = world.CreateObject("Segment");
        segment->transform().SetPosition({0, s * 10.0f, 0});
        segments.push_back(&segment->transform());
    }
    for (int i = 0; i < kShapes; ++i) {
        Transform* segment = segments[i % kSegments];
        bool body = i < kBodies;
        GameObject* o = world.CreateObject(body ? "Enemy" : "Coin", segment);
        float lane = kLanes[i % 3];
        o->transform().SetLocalPosition({lane, along(random), 0});
        o->AddComponent<SpriteRenderer>()->sprite = body ? "enemy_boat" : "coin";
        o->AddComponent<BoxCollider2D>()->size = body ? Vec2{0.8f, 1.2f} : Vec2{0.4f, 0.4f};
        if (body) {
            o->AddComponent<Rigidbody2D>();
            o->AddComponent<ContactCounter>();
            driver->moving.push_back({&o->transform(), 3.0f + i % 5, -3, 3});
        } else {
            driver->moving.push_back({&o->transform(), 0.2f, lane - 0.2f, lane + 0.2f});
        }
    }
    // 50 animated objects: a looping bob of a child's position and tint, with an event.
    auto controller =
        ParseController(R"({"layers": [{"states": [{"name": "Bob", "clip": {"length": 1, "loop": true,
        "curves": [{"path": "Float", "property": "position.y", "keys": [[0, 0], [0.5, 0.3], [1, 0]]},
                   {"path": "Float", "property": "SpriteRenderer.color.a", "keys": [[0, 1], [1, 0.5]]}],
        "events": [{"time": 0.5, "operation": "Tick"}]}}]}]})",
                        "bench");
    for (int i = 0; i < kAnimators; ++i) {
        GameObject* o = world.CreateObject("Animated", segments[i % kSegments]);
        o->transform().SetLocalPosition({kLanes[i % 3], along(random), 0});
        GameObject* child = world.CreateObject("Float", &o->transform());
        child->AddComponent<SpriteRenderer>()->sprite = "bottle";
        o->AddComponent<Ticker>();
        o->AddComponent<Animator>()->SetController(controller.value);
    }
    int scenery = kObjects - static_cast<int>(world.objectCount());
    for (int i = 0; i < scenery; ++i) {
        GameObject* o = world.CreateObject("Scenery", segments[i % kSegments]);
        o->transform().SetLocalPosition({kLanes[i % 3] + jitter(random), along(random), 0});
        o->AddComponent<SpriteRenderer>()->sprite = "rock";
    }
}

void BM_Frame(benchmark::State& state) {
    TestEngine engine;
    BuildRun(engine.world());
    for (int i = 0; i < 120; ++i) // Start calls done, buffers grown
        engine.Frame(1.0f / 60);
    long allocationsBefore = marlune::AllocationCount();
    long contactsBefore = ContactCounter::total;
    auto begin = std::chrono::steady_clock::now();
    for (auto _ : state)
        engine.Frame(1.0f / 60);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    double frames = static_cast<double>(state.iterations());
    double perFrame = seconds / frames;
    state.counters["objects"] = static_cast<double>(engine.world().objectCount());
    state.counters["of_60Hz_budget"] = perFrame / (1.0 / 60);
    state.counters["of_120Hz_budget"] = perFrame / (1.0 / 120);
    state.counters["allocs_per_frame"] = (marlune::AllocationCount() - allocationsBefore) / frames;
    state.counters["contacts_per_frame"] = (ContactCounter::total - contactsBefore) / frames;
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

void BM_BroadPhase(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::mt19937 random(2);
    std::uniform_real_distribution<float> x(-3, 3), y(0, n * 0.4f), extent(0.3f, 1.2f);
    std::vector<Bounds2D> bounds;
    for (int i = 0; i < n; ++i) {
        Vec2 min{x(random), y(random)};
        bounds.push_back({min, min + Vec2{extent(random), extent(random)}});
    }
    BroadPhase broadPhase;
    std::vector<BroadPhase::Pair> pairs;
    for (auto _ : state) {
        broadPhase.Find(bounds, pairs);
        benchmark::DoNotOptimize(pairs.data());
    }
    state.counters["pairs"] = static_cast<double>(pairs.size());
    state.SetComplexityN(n);
}
BENCHMARK(BM_BroadPhase)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oNLogN);

// The same strip in motion: every box moves each iteration, as shapes do from one step to the
// next (up to 0.2 units, the boat's travel in a frame at its top speed, turning back at the
// strip's ends), so no two iterations see the same input. The timing includes moving the boxes.
void BM_BroadPhaseMoving(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const float length = n * 0.4f;
    std::mt19937 random(2);
    std::uniform_real_distribution<float> x(-3, 3), y(0, length), extent(0.3f, 1.2f), step(-0.2f, 0.2f);
    std::vector<Bounds2D> bounds;
    std::vector<float> velocity;
    for (int i = 0; i < n; ++i) {
        Vec2 min{x(random), y(random)};
        bounds.push_back({min, min + Vec2{extent(random), extent(random)}});
        velocity.push_back(step(random));
    }
    BroadPhase broadPhase;
    std::vector<BroadPhase::Pair> pairs;
    broadPhase.Find(bounds, pairs); // the first order, sorted afresh
    const uint64_t movesBefore = broadPhase.moves(), sortsBefore = broadPhase.fullSorts();
    size_t pairCount = 0;
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            Bounds2D& b = bounds[i];
            if (b.min.y + velocity[i] < 0 || b.max.y + velocity[i] > length)
                velocity[i] = -velocity[i];
            b.min.y += velocity[i];
            b.max.y += velocity[i];
        }
        broadPhase.Find(bounds, pairs);
        pairCount += pairs.size();
        benchmark::DoNotOptimize(pairs.data());
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["pairs"] = pairCount / iterations;
    state.counters["moves_per_box"] = (broadPhase.moves() - movesBefore) / iterations / n;
    state.counters["full_sorts"] = static_cast<double>(broadPhase.fullSorts() - sortsBefore);
    state.SetComplexityN(n);
}
BENCHMARK(BM_BroadPhaseMoving)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

} // namespace bench
