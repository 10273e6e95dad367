/*
 * Builds the JSON text of a dump in one pass: scene name, active panels, the chosen components
 * with their reflected fields, and the sounds. Everything is read through the type registry, so no
 * game type is named here, and types are looked up afresh on each call. An ordered JSON object is
 * used so that keys stay in the order they are written and two dumps can be compared as text.
 */
#include "platform/headless/Dump.h"

#include "platform/headless/Sounds.h"

#include "platform/object/GameObject.h"
#include "platform/object/World.h"
#include "platform/scene/JsonValue.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace platform {
namespace {

nlohmann::ordered_json ValueJson(const Value& v) {
    return ValueToJson(v, [](ObjectId id) -> nlohmann::ordered_json {
        // A reference holds an id, not a pointer, so it is resolved here; one to a component is
        // shown by the name of the object carrying it.
        Object* o = Object::Find(id);
        if (auto* g = dynamic_cast<GameObject*>(o))
            return g->name();
        if (auto* c = dynamic_cast<Component*>(o))
            return c->gameObject().name();
        return nullptr;
    });
}

nlohmann::ordered_json ComponentJson(const Component& component) {
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    for (const FieldInfo& field : component.GetType().fields)
        fields[field.name] = ValueJson(field.get(component));
    return fields;
}

} // namespace

std::string DumpState(const World& world, const std::string& sceneName, const DumpFields& fields,
                      const std::vector<ScriptSound>& sounds) {
    nlohmann::ordered_json out;
    out["scene"] = sceneName;
    nlohmann::ordered_json panels = nlohmann::ordered_json::array();
    // An unregistered type or a world without the component leaves `panels` an empty array, not
    // null.
    if (const TypeInfo* type = TypeRegistry::Find(fields.panelsType))
        if (Component* c = world.FindComponent(*type, true))
            for (const FieldInfo& field : type->fields) {
                Value v = field.get(*c);
                auto* panel = dynamic_cast<GameObject*>(Object::Find(v.object));
                if (v.kind == ValueKind::Object && panel && panel->activeInHierarchy())
                    panels.push_back(field.name);
            }
    out["panels"] = panels;
    for (const std::string& name : fields.componentTypes) {
        const TypeInfo* type = TypeRegistry::Find(name);
        Component* c = type ? world.FindComponent(*type, true) : nullptr;
        out[name] = c ? ComponentJson(*c) : nlohmann::ordered_json(nullptr);
    }
    nlohmann::ordered_json heard = nlohmann::ordered_json::array();
    // Volumes are rounded to four decimals so that float noise stays out of the text: 0.123456
    // becomes 1234.56, then 1235, then 0.1235.
    for (const ScriptSound& sound : sounds)
        heard.push_back({{"clip", sound.clip},
                         {"channel", sound.channel},
                         {"volume", std::round(sound.volume * 1e4) / 1e4},
                         {"loop", sound.loop},
                         {"start", sound.start},
                         {"sounding", sound.sounding}});
    out["sounds"] = heard;
    return out.dump(2);
}

} // namespace platform
