#include "platform/headless/Dump.h"

#include "platform/object/GameObject.h"
#include "platform/scene/JsonValue.h"

namespace platform {

nlohmann::ordered_json ValueJson(const Value& v) {
    return ValueToJson(v, [](ObjectId id) -> nlohmann::ordered_json {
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

} // namespace platform
