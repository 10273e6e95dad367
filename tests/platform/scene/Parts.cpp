/*
 * Holds the log and load handle that the scene tests share, and the component that requests a
 * scene load once, on its first Update.
 */
#include "Parts.h"

#include "platform/object/World.h"
#include "platform/scene/SceneManager.h"
#include "tests/support/TestEngine.h"

namespace test {

std::vector<std::string>& SceneLog() {
    static std::vector<std::string> log;
    return log;
}

std::shared_ptr<const SceneLoad>& SceneSwitcher::LastHandle() {
    static std::shared_ptr<const SceneLoad> handle;
    return handle;
}

void SceneSwitcher::Update() {
    if (asked_)
        return;
    asked_ = true;
    if (async)
        LastHandle() = services().Get<SceneManager>().LoadSceneAsync(scene);
    else
        services().Get<SceneManager>().LoadScene(scene);
    // Looked up straight after the request, so the log shows whether the old scene was still there
    // at that moment.
    bool found = gameObject().world().Find(watch) != nullptr;
    SceneLog().push_back(std::string(found ? "found " : "lost ") + watch);
}

PLATFORM_REGISTER(ScenePart)
PLATFORM_REGISTER(SceneSwitcher)

} // namespace test
