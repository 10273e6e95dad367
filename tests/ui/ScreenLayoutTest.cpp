// Every screen holds together on the phones' shapes: nothing drawn leaves the screen, and no
// two elements half cover each other.
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Canvases.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Text.h"
#include "run/PowerUps.h"
#include "run/SaveMe.h"
#include "ui/MainMenu.h"
#include "ui/Panels.h"
#include "ui/Pause.h"

#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

using namespace platform;

namespace {

// A portrait screen in pixels, with its shape as the name shown in failures.
struct Screen {
    const char* shape;
    int width, height;
};
// The first entry is also the one the others are measured against in the edge test below.
const Screen kScreens[] = {
    {"9:16", 540, 960}, {"9:19.5", 720, 1560}, {"9:20", 720, 1600}, {"3:4", 768, 1024}};

// One visible element: the rectangle is what is left after clipping, and image is false for a
// plain label.
struct Drawn {
    GameObject* object;
    PixelRect rect;
    bool image;
};

class ScreenLayout : public GameTest {
protected:
    // The elements drawn now, but the notification bars, which slide over everything on purpose,
    // the backdrops that cover the whole screen, and whatever a backdrop dims.
    std::vector<Drawn> Elements(Vec2 screen) {
        std::vector<Drawn> out;
        // Stays null when no such child exists, and then nothing is left out on its account.
        GameObject* bars = nullptr;
        for (GameObject* root : engine.world().roots())
            if (root->name() == "Canvas")
                for (int i = 0; i < root->transform().childCount(); ++i)
                    if (root->transform().GetChild(i)->gameObject().name() == "Bars")
                        bars = &root->transform().GetChild(i)->gameObject();
        engine.eventSystem().ForEachDrawable([&](const UiDrawItem& item) {
            // Content scrolled out of its view counts just with the part that shows, and not at
            // all when nothing is left.
            PixelRect rect = item.rect.Intersect(item.clip);
            if (rect.empty() || (item.image && item.image->color.a == 0 && !item.text))
                return;
            // One pixel of slack lets a backdrop count as full screen despite rounding. With an
            // alpha of 0.3 or more it throws away what was collected so far, which relies on
            // elements coming in drawing order, back to front. A fainter one throws away nothing,
            // but is not listed itself either.
            if (rect.size.x >= screen.x - 1 && rect.size.y >= screen.y - 1) {
                // A backdrop: what lies beneath it is out of play.
                if (item.image && item.image->color.a >= 0.3f)
                    out.clear();
                return;
            }
            if (bars && Within(*item.object, *bars))
                return;
            out.push_back({item.object, rect, item.image != nullptr});
        });
        return out;
    }
    // The scene object at a path of names from a root.
    GameObject* Find(const std::string& path) {
        // For "Canvas/RunBar/Pause" the first slash is at 6 and gives the root; then start 7 with
        // the slash at 13 gives "RunBar", and start 14 without a further slash gives the rest. A
        // missing step ends the walk with null. Hidden objects are found too, and of equal names
        // the last one wins.
        size_t start = 0, slash = path.find('/');
        GameObject* at = nullptr;
        for (GameObject* root : engine.world().roots())
            if (root->name() == path.substr(0, slash))
                at = root;
        while (at && slash != std::string::npos) {
            start = slash + 1;
            slash = path.find('/', start);
            const std::string name =
                path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            GameObject* next = nullptr;
            for (int i = 0; i < at->transform().childCount(); ++i)
                if (at->transform().GetChild(i)->gameObject().name() == name)
                    next = &at->transform().GetChild(i)->gameObject();
            at = next;
        }
        return at;
    }
    // An object counts as within itself, so the bars' own root is left out along with its
    // children.
    static bool Within(const GameObject& object, const GameObject& ancestor) {
        for (const Transform* t = &object.transform(); t; t = t->parent())
            if (&t->gameObject() == &ancestor)
                return true;
        return false;
    }
    // Built from the object up to its root, giving failures the same form of path that Find takes.
    static std::string PathOf(const GameObject& object) {
        std::string path = object.name();
        for (const Transform* t = object.transform().parent(); t; t = t->parent())
            path = t->gameObject().name() + "/" + path;
        return path;
    }
    // Half a pixel of slack on each side absorbs rounding, so elements that share an edge still
    // count as contained.
    static bool Contains(const PixelRect& outer, const PixelRect& inner) {
        return inner.min.x >= outer.min.x - 0.5f && inner.min.y >= outer.min.y - 0.5f &&
               inner.max().x <= outer.max().x + 0.5f && inner.max().y <= outer.max().y + 0.5f;
    }

    void Check(const Screen& screen, const char* state) {
        SCOPED_TRACE(std::string(screen.shape) + " " + state);
        const Vec2 size{static_cast<float>(screen.width), static_cast<float>(screen.height)};
        const PixelRect whole{{0, 0}, size};
        const std::vector<Drawn> drawn = Elements(size);
        // With nothing drawn the loops below would check nothing and pass.
        ASSERT_FALSE(drawn.empty());
        for (const Drawn& d : drawn)
            EXPECT_TRUE(Contains(whole, d.rect)) << PathOf(*d.object) << " leaves the screen";
        // Layered content (one inside the other, or a part of the other) is fine; two elements
        // that half cover each other are not. Two labels may share a line.
        for (size_t i = 0; i < drawn.size(); ++i)
            for (size_t j = i + 1; j < drawn.size(); ++j) {
                const Drawn& a = drawn[i];
                const Drawn& b = drawn[j];
                if (!a.image && !b.image)
                    continue;
                if (Within(*a.object, *b.object) || Within(*b.object, *a.object))
                    continue;
                if (Contains(a.rect, b.rect) || Contains(b.rect, a.rect))
                    continue;
                const PixelRect overlap = a.rect.Intersect(b.rect);
                EXPECT_TRUE(overlap.size.x <= 1 || overlap.size.y <= 1)
                    << PathOf(*a.object) << " and " << PathOf(*b.object) << " overlap";
            }
    }
};

TEST_F(ScreenLayout, StartScreenRunResultsAndPanelsHoldOnEveryShape) {
    // Each entry brings a freshly booted game to one screen. Values set in dd() can carry over to
    // later entries, as the note in the last one shows, so the order counts and an entry should
    // set what it depends on.
    const std::vector<std::pair<const char*, std::function<void()>>> states{
        {"start screen", [] {}},
        {"my adventure", [this] { scripts().mm->MyAdventure(0); }},
        {"daily tab with a fix",
         [this] {
             // Days count from zero. On day 2 with only entry 0 completed, entry 1 is a past day
             // that was missed. The values are set before the tab is opened.
             dd().day = 2;
             dd().completedDay = {true, false, false, false};
             scripts().mm->MyAdventure(0);
         }},
        {"daily tab on the fourth day",
         [this] {
             dd().day = 3;
             dd().completedDay = {true, true, true, true};
             scripts().mm->MyAdventure(0);
         }},
        {"weekly tab with a fix",
         [this] {
             dd().week = 2;
             dd().completedWeek = {true, false, false, false};
             // The weekly states take both calls: the first opens the adventure panel as in the
             // daily states, the second goes on to the weekly tab.
             scripts().mm->MyAdventure(0);
             scripts().mm->MyAdventure(3);
         }},
        {"weekly tab in the fourth week",
         [this] {
             dd().week = 3;
             dd().completedWeek = {true, true, true, true};
             scripts().mm->MyAdventure(0);
             scripts().mm->MyAdventure(3);
         }},
        {"shop", [this] { scripts().mm->Shop(0); }},
        {"dock", [this] { scripts().mm->Dock(0); }},
        {"run",
         [this] {
             pc().Go();
             Seconds(1);
         }},
        {"pause",
         [this] {
             pc().Go();
             Seconds(1);
             scripts().pause->PausePanel();
             Seconds(0.5f); // the panel's opening, in real time
         }},
        {"results",
         [this] {
             pc().Go();
             Seconds(1);
             pc().coin = 12;
             // Goes straight to the end of the run, without needing a crash first.
             scripts().saveMe->SaveMeEnd();
             Seconds(2);
         }},
        {"quit question", [this] { scripts().panels->exitPanel->SetActive(true); }},
        {"out of comets",
         [this] {
             pc().Go();
             Seconds(1);
             // With none left, asking for a comet brings up the prompt this state is about.
             dd().cometHave = 0;
             scripts().pUps->Comet();
             // Asking marks the comet as used, whose bar would then join the later runs here
             // with its count badge over the icon on purpose.
             dd().cometEverUsed = false;
         }},
    };
    for (const Screen& screen : kScreens)
        for (const auto& [name, setUp] : states) {
            // The size is set before the boot, so the game starts on the new shape, and the frame
            // after setUp lets the layout settle before it is measured.
            engine.input().SetScreenSize(screen.width, screen.height);
            Boot();
            setUp();
            Frames(1);
            Check(screen, name);
        }
}

} // namespace

// The bars and buttons of the top and bottom rows keep their distance to their own edge of the
// screen, counted in the canvas's reference pixels, whatever the shape.
TEST_F(ScreenLayout, EdgeRowsKeepToTheirEdges) {
    struct Edge {
        const char* path;
        bool top;
    };
    const Edge edges[] = {{"Canvas/OverallBar", true},
                          {"Canvas/MainButtons/SettingsButton", true},
                          {"Canvas/MainButtons/Title", true},
                          {"Canvas/MainButtons/Row/Shop", false},
                          {"Canvas/RunBar/Pause", true}};
    // One list per element, with one entry per screen in the order of kScreens.
    std::vector<std::vector<float>> gaps(std::size(edges));
    for (const Screen& screen : kScreens) {
        engine.input().SetScreenSize(screen.width, screen.height);
        Boot();
        // No run is started here, so the bar with the pause button has to be shown by hand.
        scripts().pc->runBar->SetActive(true);
        Frames(1);
        const float scale =
            Canvas::FitScale({static_cast<float>(screen.width), static_cast<float>(screen.height)},
                             Canvas::kReferenceResolution);
        for (size_t i = 0; i < std::size(edges); ++i) {
            GameObject* object = Find(edges[i].path);
            ASSERT_NE(object, nullptr) << edges[i].path;
            UiFrame frame;
            ASSERT_TRUE(FrameOf(object->transform(), frame));
            // Height is counted from the bottom of the screen, so the gap at the top is the screen
            // height less the element's upper edge. Dividing by the scale makes shapes comparable:
            // 20 pixels at a scale of 0.5 are 40 reference pixels.
            const float gap = edges[i].top ? screen.height - frame.rect.max().y : frame.rect.min.y;
            gaps[i].push_back(gap / scale);
        }
    }
    // The first screen's gap is the measure, and the others may differ from it by one reference
    // pixel.
    for (size_t i = 0; i < std::size(edges); ++i)
        for (float gap : gaps[i])
            EXPECT_NEAR(gap, gaps[i][0], 1)
                << edges[i].path << (edges[i].top ? " from the top" : " from the bottom");
}
