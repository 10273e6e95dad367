#pragma once
// SceneManager: which scene is running and the switch to another. A scene is the file
// "Scenes/NAME.scene.json" under the content root (format: assets/README.md). Switching
// destroys every object that is not persistent (World::MarkPersistent keeps one across loads),
// then brings the new scene's objects to life: their Awake and OnEnable run during the switch,
// with every field set and reference resolved, and their Start on the next frame. A load that
// fails keeps the current scene, logs the error, naming the file, object and field, and reports
// it to Resources::onContentFailure (the engine ends the run on it). A scene file that has built
// before is built again after the old scene has gone, so the memory of one is reused by the next.

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct Status; // platform/system/Result.h
template <typename T> struct Result;

class GameObject;
class Log;
class Resources;
class World;

// The progress of a background load.
class SceneLoad {
public:
    const std::string& sceneName() const { return sceneName_; }
    // The scene has switched, or the load has failed.
    bool isDone() const { return done_; }
    bool succeeded() const { return done_ && error_.empty(); }
    const std::string& error() const { return error_; }

private:
    friend class SceneManager;
    std::string sceneName_;
    std::string error_;
    bool done_ = false;
};

class SceneManager {
public:
    SceneManager(World& world, Resources& resources, Log& log);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // Switches to the scene at step 7 of this frame, after the deferred destroys; until then
    // the current scene's objects are all still there. A later request replaces this one.
    void LoadScene(const std::string& name);
    // Reads the scene now and switches on a later frame, never in the frame that asked.
    std::shared_ptr<const SceneLoad> LoadSceneAsync(const std::string& name);
    // Switches at once. Only between frames (start-up, tests), never from a hook.
    Status LoadSceneNow(const std::string& name);

    // The name of the running scene; empty before the first load.
    const std::string& activeSceneName() const { return activeScene_; }
    // A switch has been requested and has not happened yet.
    bool loadPending() const { return pending_ != nullptr; }

    // Frame step 7: prepares or performs the requested switch.
    void Update();

    // The file of a scene, relative to the content root.
    static std::string SceneFile(const std::string& name);

private:
    struct Request;
    void Replace(std::unique_ptr<Request> next);
    bool Read(Request& request);
    Status Switch(Request& request);
    // Destroys every root that is neither persistent nor in `keep`, at once.
    void DestroyScene(const std::vector<GameObject*>& keep);
    void Finish(Request& request, const Status& status);

    World& world_;
    Resources& resources_;
    Log& log_;
    std::string activeScene_;
    std::unique_ptr<Request> pending_;
    std::map<std::string, std::size_t> built_; // scene name -> a hash of the file that last built
};

} // namespace platform
