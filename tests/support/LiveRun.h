#pragma once
// LiveRun: a run of the game's own main scene, as benchmarks and long tests play it. A fresh
// data directory, a fixed calendar and seed; the run starts at once and the boat is kept
// immune to hazards, so it sails on for as long as the caller wants, through the segments,
// pickups, storms and enemies the generator lays, in frames of 1/60 s.

#include "platform/object/World.h"
#include "run/PlayerController.h"
#include "tests/support/TestEngine.h"

#include <cstdint>
#include <filesystem>

namespace marlune {

class LiveRun {
public:
    explicit LiveRun(std::uint64_t seed = 1);
    ~LiveRun();
    LiveRun(const LiveRun&) = delete;
    LiveRun& operator=(const LiveRun&) = delete;

    // The scene loaded and the run started.
    bool ok() const { return ok_; }

    // One frame of 1/60 s with the boat immune (the blinking after a rebirth, held on).
    void Frame() {
        pc_->blinking = true;
        engine.Frame(1.0f / 60);
    }
    void Frames(long n) {
        for (long i = 0; i < n; ++i)
            Frame();
    }

    game::PlayerController& pc() { return *pc_; }
    bool live() const { return pc_ && pc_->live && pc_->playing; }

    TestEngine engine;

private:
    std::filesystem::path dir_;
    platform::Ref<game::PlayerController> pc_;
    bool ok_ = false;
};

} // namespace marlune
