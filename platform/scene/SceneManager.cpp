#include "platform/scene/SceneManager.h"

#include "platform/object/World.h"
#include "platform/scene/Json.h"
#include "platform/scene/ObjectBuilder.h"
#include "platform/scene/Resources.h"
#include "platform/system/Log.h"
#include "platform/system/Result.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <vector>

namespace platform {

struct SceneManager::Request {
    std::string name;
    std::shared_ptr<SceneLoad> handle; // background loads only
    bool read = false;                 // the file has been read and parsed into `doc`
    nlohmann::ordered_json doc;
    std::size_t contents = 0; // a hash of the file as read
    std::string error;
};

SceneManager::SceneManager(World& world, Resources& resources, Log& log)
    : world_(world), resources_(resources), log_(log) {}

SceneManager::~SceneManager() = default;

std::string SceneManager::SceneFile(const std::string& name) {
    return "Scenes/" + name + ".scene.json";
}

void SceneManager::LoadScene(const std::string& name) {
    auto request = std::make_unique<Request>();
    request->name = name;
    Replace(std::move(request));
}

std::shared_ptr<const SceneLoad> SceneManager::LoadSceneAsync(const std::string& name) {
    auto request = std::make_unique<Request>();
    request->name = name;
    request->handle = std::make_shared<SceneLoad>();
    request->handle->sceneName_ = name;
    std::shared_ptr<const SceneLoad> handle = request->handle;
    Replace(std::move(request));
    return handle;
}

Status SceneManager::LoadSceneNow(const std::string& name) {
    // Leaves pending_ alone: a request already waiting there still runs at the next Update.
    Request request;
    request.name = name;
    Status status = Read(request) ? Switch(request) : Status::Fail(request.error);
    Finish(request, status);
    return status;
}

// Finish never runs for the replaced request, so its handle is closed here; otherwise its holder
// would wait for isDone() forever.
void SceneManager::Replace(std::unique_ptr<Request> next) {
    if (pending_ && pending_->handle) {
        pending_->handle->error_ = "replaced by the load of scene \"" + next->name + "\"";
        pending_->handle->done_ = true;
    }
    pending_ = std::move(next);
}

void SceneManager::Update() {
    if (!pending_)
        return;
    if (pending_->handle && !pending_->read) {
        // A background load reads now and switches on a later frame.
        if (!Read(*pending_)) {
            // Emptied before Finish, so a load requested from onContentFailure is kept as the new
            // pending one.
            std::unique_ptr<Request> failed = std::move(pending_);
            Finish(*failed, Status::Fail(failed->error));
        }
        return;
    }
    // Taken out first: hooks run by the switch may request the next load.
    std::unique_ptr<Request> request = std::move(pending_);
    // Groups as (read || Read) ? Switch : Fail: a background request arrives parsed, a plain one
    // is read here and switches in the same call.
    Status status = request->read || Read(*request) ? Switch(*request) : Status::Fail(request->error);
    Finish(*request, status);
}

bool SceneManager::Read(Request& request) {
    request.read = true;
    std::string file = SceneFile(request.name);
    std::string nameError, contents, error;
    if (request.name.find('/') != std::string::npos || !IsValidResourcePath(request.name, nameError)) {
        request.error = "scene \"" + request.name + "\": not a plain scene name";
        return false;
    }
    if (!resources_.ReadFile(file, contents, error)) {
        request.error = "scene \"" + request.name + "\": " + error;
        return false;
    }
    request.contents = std::hash<std::string>{}(contents);
    if (!ParseJson(contents, request.doc, error)) {
        request.error = file + ": " + error;
        return false;
    }
    if (!request.doc.is_object() || !request.doc.contains("objects")) {
        request.error = file + ": expected {\"objects\": [...]}";
        return false;
    }
    for (const auto& [key, unused] : request.doc.items())
        if (key != "objects") {
            request.error = file + ": unknown key \"" + key + "\"";
            return false;
        }
    return true;
}

void SceneManager::DestroyScene(const std::vector<GameObject*>& keep) {
    std::vector<GameObject*> old;
    for (GameObject* root : world_.roots())
        if (!root->persistent() && std::find(keep.begin(), keep.end(), root) == keep.end())
            old.push_back(root);
    for (GameObject* root : old)
        world_.Destroy(root);
    world_.FlushDestroys();
}

Status SceneManager::Switch(Request& request) {
    // A scene file that has built once builds again: its old scene can go first, so that the
    // memory it frees is reused by the new one and the pools never hold two scenes. Any other
    // is built beside the old one, which stays if the build fails.
    auto known = built_.find(request.name);
    const bool buildsAgain = known != built_.end() && known->second == request.contents;
    if (buildsAgain)
        DestroyScene({});
    std::vector<GameObject*> built;
    std::string error;
    if (!BuildSceneObjects(resources_, world_, request.doc["objects"], built, error)) {
        if (buildsAgain)
            activeScene_.clear(); // nothing is left of it
        return Status::Fail(SceneFile(request.name) + ": " + error);
    }
    built_[request.name] = request.contents;

    // The new objects are there but not alive: the old scene goes before they wake.
    std::vector<Ref<GameObject>> fresh(built.begin(), built.end());
    if (!buildsAgain)
        DestroyScene(built);

    activeScene_ = request.name;
    std::vector<GameObject*> alive;
    for (const Ref<GameObject>& root : fresh)
        if (GameObject* object = root.Get())
            alive.push_back(object);
    world_.BringToLife(alive);
    return {};
}

void SceneManager::Finish(Request& request, const Status& status) {
    if (request.handle) {
        request.handle->error_ = status.error;
        request.handle->done_ = true;
    }
    if (!status.Ok()) {
        log_.Error(status.error);
        // A scene the game asked for and cannot have leaves it nowhere to go.
        if (resources_.onContentFailure)
            resources_.onContentFailure(status.error);
    }
}

} // namespace platform
