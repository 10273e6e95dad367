#include "platform/headless/Dump.h"

#include "platform/object/GameObject.h"

namespace platform {

nlohmann::ordered_json ValueJson(const Value& v) {
    switch (v.kind) {
    case ValueKind::None:
        return nullptr;
    case ValueKind::Bool:
        return v.b;
    case ValueKind::Int:
        return v.i;
    case ValueKind::Float:
        return v.f;
    case ValueKind::String:
    case ValueKind::Asset:
        return v.s;
    case ValueKind::Vec3:
        return {v.v.x, v.v.y, v.v.z};
    case ValueKind::Color:
        return {v.c.r, v.c.g, v.c.b, v.c.a};
    case ValueKind::Object: {
        Object* o = Object::Find(v.object);
        if (auto* g = dynamic_cast<GameObject*>(o))
            return g->name();
        if (auto* c = dynamic_cast<Component*>(o))
            return c->gameObject().name();
        return nullptr;
    }
    case ValueKind::List: {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const Value& item : v.list)
            list.push_back(ValueJson(item));
        return list;
    }
    }
    return nullptr;
}

nlohmann::ordered_json ComponentJson(const Component& component) {
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    for (const FieldInfo& field : component.GetType().fields)
        fields[field.name] = ValueJson(field.get(component));
    return fields;
}

} // namespace platform
