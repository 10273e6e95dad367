/*
 * Prepares an engine with its own data directory, clock and seed, loads the main scene and starts
 * the boat. A failed load or a missing player leaves `ok_` false, which callers must check before
 * stepping frames.
 */
#include "tests/support/LiveRun.h"

#include "platform/scene/SceneManager.h"
#include "platform/system/Calendar.h"
#include "platform/system/DataDirectory.h"
#include "platform/system/Random.h"
#include "platform/system/Result.h"

#include <string>
#include <unistd.h>

namespace marlune {

namespace {
int serial = 0; // runs made by this process, for their data directories' names
}

LiveRun::LiveRun(std::uint64_t seed) {
    // Process id and serial keep simultaneous runs apart; leftovers under the same name are
    // cleared first.
    dir_ = std::filesystem::temp_directory_path() /
           ("marlune-live-run-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    std::filesystem::remove_all(dir_);
    engine.dataDirectory() = platform::DataDirectory::Open(dir_.string()).value;
    engine.calendar().Set(platform::LocalDateTime::Parse("2026-12-21T10:00:00").value);
    engine.random().Seed(seed);
    ok_ = engine.scenes().LoadSceneNow("Marlune").Ok();
    if (!ok_)
        return;
    engine.Frame(1.0f / 60);
    pc_ = engine.world().FindObjectOfType<game::PlayerController>();
    ok_ = pc_.Get() != nullptr;
    if (ok_)
        pc_->Go();
}

LiveRun::~LiveRun() {
    std::filesystem::remove_all(dir_);
}

} // namespace marlune
