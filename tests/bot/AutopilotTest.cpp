// The autopilot plays the real game through the finger's input path: an expert lasts, a beginner
// does not, and both go from run to run on their own.

#include "bot/Autopilot.h"
#include "../support/GameFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/UiRect.h"
#include <algorithm>

namespace {

class AutopilotTest : public GameTest {
protected:
    game::Autopilot& Start(const char* level, std::uint64_t seed) {
        Boot();
        platform::GameObject* host = engine.world().CreateObject("Autopilot");
        engine.world().MarkPersistent(*host);
        auto* bot = host->AddComponent<game::Autopilot>();
        bot->SetLevel(*game::FindAutopilotLevel(level), seed);
        return *bot;
    }
    // Plays until `runs` runs have reached the results, at most `limitSeconds` of game time.
    void PlayRuns(const game::Autopilot& bot, int runs, float limitSeconds) {
        for (int frame = 0; frame < limitSeconds * 60 && bot.stats().runsFinished < runs; ++frame)
            Frames(1);
    }
    static float Median(std::vector<float> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v[v.size() / 2];
    }
};

TEST_F(AutopilotTest, Probe) {
    game::Autopilot& bot = Start(getenv("LEVEL") ? getenv("LEVEL") : "expert", 1);
    PlayRuns(bot, 3, atof(getenv("SECS") ? getenv("SECS") : "120"));
    printf("score %d coin %d speed %.2f y %.1f live %d playing %d segs %d\n", pc().score, pc().coin, pc().speed, pc().playerTransform->position().y, pc().live, pc().playing, (int)bot.seen().lanes[0].size());
    std::vector<platform::Button*> bs;
    for (auto* r : engine.world().roots()) if (r->activeInHierarchy()) r->GetComponentsInChildren(bs);
    for (auto* b : bs) { auto* u = b->gameObject().GetComponent<platform::UiRect>(); auto rr = u ? u->ScreenRect() : platform::PixelRect{}; printf("button %s -> %s.%s inter %d at %.0f,%.0f %.0fx%.0f\n", b->gameObject().name().c_str(), b->target ? b->target->GetType().name.c_str() : "-", b->operation.c_str(), b->interactable, rr.min.x, rr.min.y, rr.size.x, rr.size.y); }
    for (float s : bot.stats().runSeconds) printf("run %.1f s\n", s);
    for (auto [seg, n] : bot.stats().deathsBySegment) printf("seg %d: %d\n", seg, n);
    printf("started %d finished %d crashes %d\n", bot.stats().runsStarted, bot.stats().runsFinished, bot.stats().crashes);
}

} // namespace
