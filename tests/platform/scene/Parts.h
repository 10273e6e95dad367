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
    PLATFORM_COMPONENT(ScenePart)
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
        t.PLATFORM_FIELD(flag)
            .PLATFORM_FIELD(count)
            .PLATFORM_FIELD(speed)
            .PLATFORM_FIELD(label)
            .PLATFORM_FIELD(offset)
            .PLATFORM_FIELD(size)
            .PLATFORM_FIELD(tint)
            .PLATFORM_FIELD(other)
            .PLATFORM_FIELD(peer)
            .PLATFORM_FIELD(anchor)
            .PLATFORM_FIELD(spawn)
            .PLATFORM_FIELD(numbers)
            .PLATFORM_FIELD(targets)
            .PLATFORM_FIELD(palette)
            .PLATFORM_FIELD(corners);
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
    PLATFORM_COMPONENT(SceneSwitcher)
public:
    std::string scene;
    bool async = false;
    std::string watch; // an object looked up right after the request
    static std::shared_ptr<const SceneLoad>& LastHandle();

    static void Describe(TypeBuilder<SceneSwitcher>& t) {
        t.PLATFORM_FIELD(scene).PLATFORM_FIELD(async).PLATFORM_FIELD(watch);
    }

    void Update() override;

private:
    bool asked_ = false;
};

} // namespace test
