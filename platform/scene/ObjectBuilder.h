#pragma once
// Builds objects from their content description (scene and template files, the format is in
// assets/README.md) into a world without running hooks: the caller brings a scene's roots to
// life, or keeps a template's root as an inert prototype. Nested templates are loaded through
// the resource layer and copied in; field values are converted to each field's reflected kind;
// references name objects by their path within the file. Messages name the object path and
// field but not the file, which the caller adds.

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace platform {

class GameObject;
class Resources;
class World;

// The roots described by a scene file's "objects" array, in order; references are paths
// from these roots ("Hud/Score"). On failure returns false with a message and destroys
// whatever it built.
bool BuildSceneObjects(Resources& resources, World& world, const nlohmann::ordered_json& objects,
                       std::vector<GameObject*>& roots, std::string& error);

// The root described by a template file's "object"; references are paths from this root
// ("" is the root itself). Null with a message on failure, leaving nothing behind.
GameObject* BuildTemplateObject(Resources& resources, World& world, const nlohmann::ordered_json& object,
                                std::string& error);

} // namespace platform
