#pragma once
// Template: a tree of objects described once (a ".template.json" file, or built by a loader
// such as the segment one) and copied into the scene as often as needed. Its prototype lives
// in the resource layer's inert world, where it never runs; a copy is a World::Instantiate of
// it, with references inside the tree remapped to the copy.

#include "platform/object/Asset.h"
#include "platform/object/GameObject.h"

#include <memory>
#include <string>

namespace platform {

class Resources;
struct AssetFile;

class Template final : public Asset {
public:
    // `prototype`: a root object of Resources::prototypes(), which keeps it alive.
    explicit Template(GameObject& prototype) : prototype_(&prototype) {}

    // The prototype tree, or null once the resource layer is gone.
    GameObject* prototype() const { return prototype_.Get(); }

private:
    Ref<GameObject> prototype_;
};

// A live copy of the template under `parent` (keeping its local values) or at the root of the
// running scene, placed at the world `position` when given. Awake and OnEnable of the copy
// run before this returns, Start on its next frame. Null when the template is null.
GameObject* Instantiate(const AssetRef<Template>& source, Transform* parent = nullptr,
                        const Vec3* position = nullptr);

// The loader of ".template.json" files ({"object": OBJECT}, see assets/README.md), registered
// by Resources. Builds the prototype; on failure nothing is left in the prototype world.
std::shared_ptr<Template> LoadTemplate(Resources& resources, const AssetFile& file, std::string& error);

} // namespace platform
