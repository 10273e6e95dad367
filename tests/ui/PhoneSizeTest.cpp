// Every screen the pictures of docs/screens show is legible and reachable on a small phone:
// laid out at 360 x 800 CSS pixels, every text a player reads is at least 12 px high as drawn
// (after any shrinking to fit), every button's touch area at least 44 x 44 px, and no text
// runs into the edge of the button it sits on. The scripts behind the pictures walk the game
// at their own size; at each picture the layout is measured at the phone's size instead.

#include "platform/headless/Script.h"
#include "platform/headless/ScriptRunner.h"
#include "platform/input/Input.h"
#include "platform/object/GameObject.h"
#include "platform/render/TextWrap.h"
#include "platform/scene/SceneManager.h"
#include "platform/sdl/SdlRenderTarget.h"
#include "platform/system/Calendar.h"
#include "platform/system/DataDirectory.h"
#include "platform/system/Device.h"
#include "platform/system/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/TestEngine.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using namespace platform;

namespace {

constexpr int kPhoneWidth = 360, kPhoneHeight = 800; // CSS pixels, one screen pixel each
constexpr float kSmallestText = 12;                  // CSS pixels of line height
constexpr float kSmallestTouch = 44;                 // CSS pixels each way
constexpr float kTextInset = 2; // a text keeps this far from its button's edges, CSS pixels
constexpr int kScriptWidth = 540, kScriptHeight = 960; // the size the scripts tap at

std::string PathOf(const GameObject& object) {
    std::string path = object.name();
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

const GameObject& RootOf(const GameObject& object) {
    const Transform* t = &object.transform();
    while (t->parent())
        t = t->parent();
    return t->gameObject();
}

// The nearest enabled button on the object or above it, or null.
const Button* ButtonOf(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (const Button* b = t->gameObject().GetComponent<Button>(); b && b->enabled())
            return b;
    return nullptr;
}

float Alpha(Color color, Color tint) {
    return color.a * tint.a;
}

bool Inside(const PixelRect& outer, const PixelRect& inner, float margin) {
    return inner.min.x >= outer.min.x + margin - 0.5f && inner.min.y >= outer.min.y + margin - 0.5f &&
           inner.max().x <= outer.max().x - margin + 0.5f && inner.max().y <= outer.max().y - margin + 0.5f;
}

// Measures what the desktop renderer draws: its line widths, at any size.
class Measure {
public:
    explicit Measure(Log& log) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kPhoneWidth, kPhoneHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        if (renderer_)
            target_ = std::make_unique<SdlRenderTarget>(renderer_, log);
    }
    ~Measure() {
        target_.reset();
        if (renderer_)
            SDL_DestroyRenderer(renderer_);
        if (surface_)
            SDL_FreeSurface(surface_);
    }
    bool ok() const { return target_ != nullptr; }
    float Width(std::string_view line, float pixels, bool bold) {
        return target_->LineWidth(line, pixels, bold);
    }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderTarget> target_;
};

// What one picture breaks, a line each.
std::vector<std::string> CheckLayout(EventSystem& events, Measure& measure) {
    std::vector<UiDrawItem> items;
    events.ForEachDrawable([&](const UiDrawItem& item) {
        const PixelRect shown = item.rect.Intersect(item.clip);
        if (shown.size.x >= kPhoneWidth - 1 && shown.size.y >= kPhoneHeight - 1 && item.image &&
            Alpha(item.image->color, item.tint) >= 0.3f) {
            // A backdrop: what lies beneath it is out of play.
            items.clear();
            return;
        }
        items.push_back(item);
    });

    std::vector<std::string> faults;
    const PixelRect screen{{0, 0}, {kPhoneWidth, kPhoneHeight}};
    for (const UiDrawItem& item : items) {
        const PixelRect shown = item.rect.Intersect(item.clip).Intersect(screen);
        if (shown.empty())
            continue;
        const std::string path = PathOf(*item.object);
        if (RootOf(*item.object).name() == "Developer")
            continue; // the developer's tools, shown only in developer mode
        const Button* button = ButtonOf(*item.object);

        if (button && &button->gameObject() == item.object && Inside(shown, item.rect, 0)) {
            // A whole button on the screen (one half scrolled out is reached by scrolling).
            if (item.rect.size.x < kSmallestTouch - 0.5f || item.rect.size.y < kSmallestTouch - 0.5f) {
                std::ostringstream s;
                s << path << ": touch area " << item.rect.size.x << " x " << item.rect.size.y;
                faults.push_back(s.str());
            }
        }

        const Text* text = item.text;
        if (!text || text->text.empty() || Alpha(text->color, item.tint) < 0.05f ||
            !shown.Contains(item.rect.center()))
            continue;
        const float pixels = text->fontSize * std::abs(item.unit.y);
        std::string lines = text->text;
        float drawn = pixels;
        const bool bold = text->bold;
        auto width = [&](std::string_view line, float px) { return measure.Width(line, px, bold); };
        if (text->wrap || text->shrinkToFit)
            drawn = FitText(text->text, item.rect.size, pixels, text->lineSpacing, text->wrap,
                            text->shrinkToFit, width, lines);
        if (drawn < kSmallestText - 0.05f) {
            std::ostringstream s;
            s << path << ": \"" << text->text << "\" " << drawn << " px high";
            faults.push_back(s.str());
        }
        UiFrame frame;
        if (!button || !FrameOf(button->transform(), frame) || !Inside(frame.rect, item.rect, 0))
            continue; // a caption beside or under its button may run wider than it
        // The block of lines as drawn, placed in the text's rectangle by its alignment.
        float blockWidth = 0;
        int count = 0;
        std::istringstream split(lines);
        for (std::string line; std::getline(split, line); ++count)
            blockWidth = std::max(blockWidth, width(line, drawn));
        const float blockHeight =
            drawn * (text->lineSpacing > 0 ? text->lineSpacing : 1) * std::max(count, 1);
        const Vec2 align = AlignmentPoint(text->alignment);
        const Vec2 block{blockWidth, blockHeight};
        const Vec2 at = item.rect.min +
                        Vec2{(item.rect.size.x - block.x) * align.x, (item.rect.size.y - block.y) * align.y};
        const PixelRect drawnRect{at, block};
        if (!Inside(frame.rect, drawnRect, kTextInset)) {
            std::ostringstream s;
            s << path << ": \"" << text->text << "\" (" << block.x << " x " << block.y
              << ") runs into its button's edge (" << frame.rect.size.x << " x " << frame.rect.size.y << ")";
            faults.push_back(s.str());
        }
    }
    return faults;
}

std::string HeaderValue(const std::string& source, const std::string& key) {
    std::istringstream in(source);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("# " + key + ": ", 0) == 0)
            return line.substr(key.size() + 4);
    return "";
}

// The stand-in device a script's "--device TRAITS" asks for, if any.
std::optional<StandInDevice::Traits> DeviceOf(const std::string& args) {
    std::istringstream words(args);
    for (std::string word; words >> word;) {
        if (word != "--device" || !(words >> word))
            continue;
        StandInDevice::Traits traits;
        traits.canVibrate = word.find("vibrate") != std::string::npos;
        traits.handheld = word.find("handheld") != std::string::npos;
        traits.prefersReducedMotion = word.find("reduced-motion") != std::string::npos;
        return traits;
    }
    return std::nullopt;
}

TEST(PhoneSize, EveryPictureIsLegibleAndReachableAt360By800) {
    const std::filesystem::path scripts =
        std::filesystem::path(MARLUNE_TESTS_DIR) / "../docs/screens/scripts";
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(scripts))
        if (entry.path().extension() == ".script")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    ASSERT_GT(files.size(), 20u);

    int pictures = 0;
    std::vector<std::string> faults;
    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        std::ifstream in(file);
        std::stringstream source;
        source << in.rdbuf();
        auto script = ParseScript(source.str());
        ASSERT_TRUE(script.Ok()) << script.error;

        const std::filesystem::path data = ScratchDirectory("phone");
        std::filesystem::create_directories(data);
        std::istringstream names(HeaderValue(source.str(), "files"));
        for (std::string name; names >> name;)
            std::ofstream(data / name).flush();
        TestEngine engine;
        engine.dataDirectory() = DataDirectory::Open(data.string()).value;
        engine.random().Seed(1);
        engine.calendar().Set(LocalDateTime::Parse("2026-12-21T10:00:00").value);
        const std::string args = HeaderValue(source.str(), "args");
        if (args.find("--developer") != std::string::npos)
            engine.SetLaunchFlag("developer");
        if (auto device = DeviceOf(args))
            engine.SetDevice(std::make_unique<StandInDevice>(*device));
        engine.input().SetScreenSize(kScriptWidth, kScriptHeight);
        ASSERT_TRUE(engine.scenes().LoadSceneNow("Launcher").Ok());
        Measure measure(engine.log());
        ASSERT_TRUE(measure.ok()) << SDL_GetError();

        ScriptHost host;
        host.engine = &engine.engine();
        host.scriptName = file.filename().string();
        host.frame = [&engine] { engine.Frame(1.0f / 60); };
        host.sceneName = [&engine] { return engine.scenes().activeSceneName(); };
        host.screenshot = [&](const std::string& picture) {
            engine.input().SetScreenSize(kPhoneWidth, kPhoneHeight);
            for (const std::string& fault : CheckLayout(engine.eventSystem(), measure))
                faults.push_back(picture + ": " + fault);
            engine.input().SetScreenSize(kScriptWidth, kScriptHeight);
            ++pictures;
            return Status{};
        };
        std::ostringstream out, err;
        EXPECT_EQ(ScriptRunner(host).Run(script.value, out, err), 0) << err.str();
    }
    EXPECT_GT(pictures, 40);
    std::string all;
    for (const std::string& fault : faults)
        all += fault + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults at 360 x 800:\n" << all;
}

} // namespace
