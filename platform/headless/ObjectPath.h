#pragma once
// Object paths of the script driver: a component type of the current scene, then fields and
// references, e.g. `DontDestroy.bottlePicked[2]`, `PlayerController.currentScoreText.text`,
// `Panels.shopPanel.active`, `PlayerController.playerTransform.y`.
//
// Besides reflected fields, a scene object (or a component, for its object) offers `active`,
// `name`, `tag`, `x`, `y` (world position), its children by index (`children[2]`, and
// `children.size`) and by name (`child("Close")`), and its components by type
// (`Panels.shopPanel.Image.color`); a component offers `enabled`; an image `fill` for its fill
// amount; an animator its layers (`layers[0].state`, `layers[0].time` the normalised time,
// `layers.size`); a list `size`; a vector `x`, `y`, `z`; a colour `r`, `g`, `b`, `a` (0..1).
// The bare word `scene` is the scene's name; `Time.timeScale`, `Time.time`,
// `Time.unscaledTime`, `Time.deltaTime` and `Time.frameCount` read the clock (`Time.timeScale`
// can be set).

#include "platform/object/Value.h"
#include "platform/system/Result.h"
#include "platform/ui/Layout.h"

#include <functional>
#include <string>

namespace platform {

class Engine;
class GameObject;

// Where an object lies on the screen, in pixels with y upward.
struct ScreenPlace {
    PixelRect rect;
    bool shown = false; // active in the hierarchy (a hidden object cannot be tapped)
};

class ObjectPaths {
public:
    // `sceneName` gives the current scene's name for the word `scene`.
    ObjectPaths(Engine& engine, std::function<std::string()> sceneName);

    Result<Value> Get(const std::string& path) const;
    Status Set(const std::string& path, const Value& value) const;
    // Invokes `Component.Operation` with an argument (None for no argument; a list for an
    // operation of several arguments).
    Status Call(const std::string& target, const Value& argument) const;
    // The scene object a path names: a component type alone (its object), a reference, a
    // child, or a component reached through them.
    Result<GameObject*> ObjectAt(const std::string& path) const;
    // The rectangle of the object's UI element, else of its sprite (or of the active sprites
    // below it) as the main camera shows it.
    Result<ScreenPlace> ScreenPlaceOf(const std::string& path) const;

private:
    Engine& engine_;
    std::function<std::string()> sceneName_;
};

} // namespace platform
