// A script drives the real game headless to the start screen and takes a screenshot with the
// game's own command; the picture is a PNG of the asked size showing more than one colour.

#include "platform/headless/ScriptRunner.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/sdl/Screenshot.h"
#include "platform/system/Calendar.h"
#include "platform/system/DataDirectory.h"
#include "tests/support/TestEngine.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <unistd.h>

using namespace platform;

TEST(ScreenshotScenario, TheStartScreenAsAPicture) {
    // The process id in the name keeps test processes that run side by side apart, and clearing
    // the directory first removes what an earlier process with the same id left.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("marlune-shot-scenario-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    TestEngine engine;
    engine.dataDirectory() = DataDirectory::Open(dir.string()).value;
    engine.calendar().Set(LocalDateTime::Parse("2026-12-21T10:00:00").value);
    engine.input().SetScreenSize(270, 480);
    ASSERT_TRUE(engine.scenes().LoadSceneNow("Marlune").Ok());

    const std::string file = (dir / "start.png").string();
    auto script = ParseScript("frames 3\nexpect scene == \"Marlune\"\nscreenshot \"" + file + "\"\n");
    ASSERT_TRUE(script.Ok()) << script.error;
    ScriptHost host;
    // The callbacks hold the engine by reference, so it has to outlive the script run; being
    // declared earlier in the same scope, it does.
    host.engine = &engine.engine();
    host.frame = [&engine] { engine.Frame(1.0f / 60); };
    host.sceneName = [&engine] { return engine.scenes().activeSceneName(); };
    host.screenshot = [&engine](const std::string& path) {
        return Screenshot(engine.engine(), path, 270, 480);
    };
    std::ostringstream out, err;
    ASSERT_EQ(ScriptRunner(host).Run(script.value, out, err), 0) << err.str();

    SDL_Surface* png = IMG_Load(file.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 270);
    EXPECT_EQ(png->h, 480);
    // After the conversion each pixel is one Uint32, whatever format the PNG was loaded in. The
    // pitch counts bytes, so a quarter of it is the distance between rows in pixels, which may be
    // more than the width.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
    std::set<Uint32> colors;
    // Every fourth pixel both ways is enough to tell a drawn scene from a blank one: 68 columns by
    // 120 rows, 8160 samples.
    for (int y = 0; y < rgba->h; y += 4)
        for (int x = 0; x < rgba->w; x += 4)
            colors.insert(static_cast<const Uint32*>(rgba->pixels)[y * rgba->pitch / 4 + x]);
    EXPECT_GT(colors.size(), 20u) << "sea, boat, walls and menus";
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(png);
    std::filesystem::remove_all(dir);
}
