// The developer console sits where the run's own display stays readable.
#include "devtools/ConsoleToggle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "tests/support/GameFixture.h"

#include <string>
#include <vector>

namespace {

using ConsolePlacement = GameTest;

TEST_F(ConsolePlacement, CoversNoneOfTheRunDisplay) {
    Boot(true);
    Seconds(1);
    pc().Go();
    Seconds(2);
    platform::GameObject* console = engine.world().FindObjectOfType<game::ConsoleToggle>()->console.Get();
    ASSERT_TRUE(console && console->activeInHierarchy());
    const platform::PixelRect covered = console->GetComponent<platform::UiRect>()->ScreenRect();
    ASSERT_FALSE(covered.empty());

    // Every element of the run bar that draws something: the score, the multiplier, the coin
    // and bottle counters, the pause button.
    std::vector<platform::UiRect*> shown;
    pc().runBar->GetComponentsInChildren<platform::UiRect>(shown);
    int checked = 0;
    for (platform::UiRect* rect : shown) {
        const platform::GameObject& g = rect->gameObject();
        const auto* text = g.GetComponent<platform::Text>();
        const auto* image = g.GetComponent<platform::Image>();
        if (!g.activeInHierarchy() || (!image && !(text && !text->text.empty())))
            continue;
        ++checked;
        EXPECT_TRUE(rect->ScreenRect().Intersect(covered).empty()) << g.name();
    }
    EXPECT_GE(checked, 5);
}

} // namespace
