/*
 * Loads a template file into a prototype tree and copies that tree into a world on request.
 * LoadTemplate checks the outer JSON and leaves the tree to BuildTemplateObject; Instantiate looks
 * the prototype up again for each copy, and gives null once it is gone.
 */
#include "platform/scene/Template.h"

#include "platform/scene/Json.h"
#include "platform/scene/ObjectBuilder.h"
#include "platform/scene/Resources.h"

#include <nlohmann/json.hpp>

namespace platform {

GameObject* Instantiate(const AssetRef<Template>& source, Transform* parent, const Vec3* position) {
    GameObject* prototype = source ? source->prototype() : nullptr;
    if (!prototype)
        return nullptr;
    // The prototype's inert world shares the services of the engine whose live world takes
    // the copy.
    World& world = parent ? parent->gameObject().world() : prototype->world().services().Get<World>();
    // The parent decides the world, so a copy placed under an object of the prototype world stays
    // in that world.
    return world.Instantiate(*prototype, parent, position);
}

std::shared_ptr<Template> LoadTemplate(Resources& resources, const AssetFile& file, std::string& error) {
    nlohmann::ordered_json doc;
    if (!ParseJson(file.contents, doc, error))
        return nullptr;
    if (!doc.is_object() || !doc.contains("object")) {
        error = "expected {\"object\": {...}}";
        return nullptr;
    }
    // A misspelled key fails the load instead of being ignored.
    for (const auto& [key, unused] : doc.items())
        if (key != "object") {
            error = "unknown key \"" + key + "\"";
            return nullptr;
        }
    GameObject* root = BuildTemplateObject(resources, resources.prototypes(), doc["object"], error);
    if (!root)
        return nullptr;
    return std::make_shared<Template>(*root);
}

} // namespace platform
