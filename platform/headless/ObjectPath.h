#pragma once
// Object paths of the script driver: a component type of the current scene, then fields and
// references, e.g. `DontDestroy.bottlePicked[2]`, `PlayerController.currentScoreText.text`,
// `Panels.shopPanel.active`, `PlayerController.playerTransform.y`.
//
// Besides reflected fields, a scene object (or a component, for its object) offers `active`,
// `name`, `tag`, `x`, `y` (world position) and a component `enabled`; an image offers `fill`
// for its fill amount; a list offers `size`. The bare word `scene` is the scene's name.

#include "platform/object/Value.h"
#include "platform/system/Result.h"

#include <functional>
#include <string>

namespace platform {

class Engine;

// How a path failed: the script driver ends with status 2 for both, naming the line.
struct PathError {
    std::string message;
};

class ObjectPaths {
public:
    // `sceneName` gives the current scene's name for the word `scene`.
    ObjectPaths(Engine& engine, std::function<std::string()> sceneName);

    Result<Value> Get(const std::string& path) const;
    Status Set(const std::string& path, const Value& value) const;
    // Invokes `Component.Operation` with an argument (None for no argument).
    Status Call(const std::string& target, const Value& argument) const;

private:
    Engine& engine_;
    std::function<std::string()> sceneName_;
};

} // namespace platform
