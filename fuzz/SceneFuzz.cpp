// Scenes and templates: a JSON text builds its objects or is refused, leaving nothing behind.

#include "FuzzInput.h"
#include "platform/engine/Engine.h"
#include "platform/object/World.h"
#include "platform/scene/Json.h"
#include "platform/scene/ObjectBuilder.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The world carries over from one input to the next, so the check at the end compares counts
    // taken before and after instead of expecting an empty world.
    static platform::Engine* engine = new platform::Engine; // one for the whole run
    std::string text = fuzz::Text(data, size), error;
    nlohmann::ordered_json json;
    if (!platform::ParseJson(text, json, error)) {
        fuzz::Require(!error.empty(), "a refused JSON text gives a reason");
        return 0;
    }
    size_t before = engine->world().objectCount();
    if (json.is_object() && json.contains("objects")) {
        // Filled by the builder with the top-level objects; they are destroyed one by one below,
        // and only when the whole scene was built. After a refusal nothing is destroyed here, so
        // the final count also checks that the builder removed its own partial work.
        std::vector<platform::GameObject*> roots;
        if (platform::BuildSceneObjects(engine->resources(), engine->world(), json["objects"], roots, error))
            for (platform::GameObject* root : roots)
                engine->world().DestroyImmediate(root);
        else
            fuzz::Require(!error.empty(), "a refused scene gives a reason");
    }
    if (json.is_object() && json.contains("object")) {
        if (platform::GameObject* root =
                platform::BuildTemplateObject(engine->resources(), engine->world(), json["object"], error))
            engine->world().DestroyImmediate(root);
        else
            fuzz::Require(!error.empty(), "a refused template gives a reason");
    }
    // Comes before the count, so that a destroy still queued by then is not taken for an object
    // left behind.
    engine->world().FlushDestroys();
    fuzz::Require(engine->world().objectCount() == before, "nothing is left behind");
    return 0;
}
