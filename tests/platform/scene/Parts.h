#pragma once
// Test components for the scene layer: ScenePart has a field of every kind and notes what it
// saw in Awake; SceneSwitcher asks for a scene load from its Update.

#include "platform/object/TypeBuilder.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Template.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace test {

using namespace platform;

// Hooks as "objectName.Hook", and what SceneSwitcher found.
std::vector<std::string>& SceneLog();

class ScenePart : public Component {
    MARLUNE_COMPONENT(ScenePart)
public:
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    Vec3 offset;
    Vec2 size;
    Color tint;
    Ref<GameObject> other;
    Ref<ScenePart> peer;
    Ref<Transform> anchor;
    AssetRef<Template> spawn;
    std::vector<int> numbers;
    std::vector<Ref<GameObject>> targets;
    std::vector<Color> palette;
    std::array<Vec3, 2> corners{};

    // What Awake saw.
    bool awoke = false;
    std::string awakeLabel;
    int awakeCount = -1;
    bool awakePeer = false;
    bool awakeOther = false;

    static void Describe(TypeBuilder<ScenePart>& t) {
        t.MARLUNE_FIELD(flag)
            .MARLUNE_FIELD(count)
            .MARLUNE_FIELD(speed)
            .MARLUNE_FIELD(label)
            .MARLUNE_FIELD(offset)
            .MARLUNE_FIELD(size)
            .MARLUNE_FIELD(tint)
            .MARLUNE_FIELD(other)
            .MARLUNE_FIELD(peer)
            .MARLUNE_FIELD(anchor)
            .MARLUNE_FIELD(spawn)
            .MARLUNE_FIELD(numbers)
            .MARLUNE_FIELD(targets)
            .MARLUNE_FIELD(palette)
            .MARLUNE_FIELD(corners);
    }

    void Awake() override {
        awoke = true;
        awakeLabel = label;
        awakeCount = count;
        awakePeer = static_cast<bool>(peer);
        awakeOther = static_cast<bool>(other);
        SceneLog().push_back(gameObject().name() + ".Awake");
    }
    void Start() override { SceneLog().push_back(gameObject().name() + ".Start"); }
    void OnDestroy() override { SceneLog().push_back(gameObject().name() + ".OnDestroy"); }
};

class SceneSwitcher : public Component {
    MARLUNE_COMPONENT(SceneSwitcher)
public:
    std::string scene;
    bool async = false;
    std::string watch; // an object looked up right after the request
    static std::shared_ptr<const SceneLoad>& LastHandle();

    static void Describe(TypeBuilder<SceneSwitcher>& t) {
        t.MARLUNE_FIELD(scene).MARLUNE_FIELD(async).MARLUNE_FIELD(watch);
    }

    void Update() override;

private:
    bool asked_ = false;
};

} // namespace test
