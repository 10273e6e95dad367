/*
 * Walks an object tree from the root down and writes it as template JSON, leaving out what equals
 * the defaults. Component fields are compared, as JSON, with those of a newly created component,
 * and object ids in them become paths from the root. The writer notes the current field in where_
 * before converting it, so a warning raised deep in the conversion can name it.
 */
#include "platform/scene/TemplateWriter.h"

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/object/Value.h"
#include "platform/scene/JsonValue.h"

namespace platform {
namespace {

// The path of `object` from `root` ("" for the root itself), or false when it lies outside.
bool PathFrom(const GameObject& root, const GameObject& object, std::string& path) {
    // Climbs from the object to the root, putting each name in front. For root "Card" with child
    // "Icon" and grandchild "Glow" it gives "Icon/Glow"; the root's own name is never part of it.
    // `path` is left unchanged on failure.
    std::string p;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        if (&t->gameObject() == &root) {
            path = p;
            return true;
        }
        p = p.empty() ? t->gameObject().name() : t->gameObject().name() + "/" + p;
    }
    return false;
}

nlohmann::ordered_json Vector(Vec3 v) {
    return ValueToJson(Value::Vector(v), nullptr);
}

class Writer {
public:
    Writer(const GameObject& root, std::vector<std::string>& warnings) : root_(root), warnings_(warnings) {}

    // Only the name is always written: an active, untagged object with an identity transform, no
    // children and no other component gives just {"name": "Card"}.
    nlohmann::ordered_json Object(const GameObject& object) {
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        out["name"] = object.name();
        if (object.tag() != "Untagged")
            out["tag"] = object.tag();
        if (!object.activeSelf())
            out["active"] = false;
        const Transform& t = object.transform();
        if (t.localPosition() != Vec3{})
            out["position"] = Vector(t.localPosition());
        if (t.localRotation() != 0)
            out["rotation"] = ValueToJson(Value::Float(t.localRotation()), nullptr);
        if (t.localScale() != Vec3{1, 1, 1})
            out["scale"] = Vector(t.localScale());
        nlohmann::ordered_json components = nlohmann::ordered_json::array();
        // The Transform is skipped because its values are already written on the object itself.
        for (const auto& c : object.components())
            if (!dynamic_cast<const Transform*>(c.get()))
                components.push_back(Component(*c));
        if (!components.empty())
            out["components"] = std::move(components);
        nlohmann::ordered_json children = nlohmann::ordered_json::array();
        for (int i = 0; i < t.childCount(); ++i)
            children.push_back(Object(t.GetChild(i)->gameObject()));
        if (!children.empty())
            out["children"] = std::move(children);
        return out;
    }

private:
    nlohmann::ordered_json Component(const platform::Component& component) {
        const TypeInfo& type = component.GetType();
        // The source of the default values. A type without `create` has none, so all its fields
        // are written.
        std::unique_ptr<platform::Component> fresh = type.create ? type.create() : nullptr;
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        out["type"] = type.name;
        if (!component.enabled())
            out["enabled"] = false;
        nlohmann::ordered_json fields = nlohmann::ordered_json::object();
        for (const FieldInfo& field : type.fields) {
            where_ = component.gameObject().name() + ": " + type.name + "." + field.name;
            nlohmann::ordered_json value = Json(field.get(component));
            // A reference that leaves the tree turns into null. If the new component's field is
            // null too, the two are equal and the field is dropped, with the warning as its only
            // trace.
            if (!fresh || value != Json(field.get(*fresh)))
                fields[field.name] = std::move(value);
        }
        if (!fields.empty())
            out["fields"] = std::move(fields);
        return out;
    }

    nlohmann::ordered_json Json(const Value& v) {
        return ValueToJson(v, [this](ObjectId id) { return Reference(id); });
    }

    nlohmann::ordered_json Reference(ObjectId id) {
        platform::Object* target = id ? platform::Object::Find(id) : nullptr;
        // An unset reference, or one to an object that no longer exists, is written as null
        // without a warning.
        if (!target)
            return nullptr;
        const auto* component = dynamic_cast<const platform::Component*>(target);
        const GameObject* object =
            component ? &component->gameObject() : dynamic_cast<const GameObject*>(target);
        std::string path;
        if (!object || !PathFrom(root_, *object, path)) {
            warnings_.push_back(where_ + ": refers outside the tree; left out");
            return nullptr;
        }
        nlohmann::ordered_json ref = {{"ref", path}};
        // A reference to a Transform is written like one to its object, {"ref": "Icon"}; other
        // components add their type name under "component".
        if (component && !dynamic_cast<const Transform*>(component))
            ref["component"] = component->GetType().name;
        return ref;
    }

    const GameObject& root_;
    std::vector<std::string>& warnings_;
    std::string where_;
};

} // namespace

// Warnings are appended, so one list can collect those of several trees.
nlohmann::ordered_json WriteTemplateObject(const GameObject& root, std::vector<std::string>& warnings) {
    return Writer(root, warnings).Object(root);
}

std::string WriteTemplateFile(const GameObject& root, std::vector<std::string>& warnings) {
    // The inner braces form a key and value pair, which makes this an object with one key, not an
    // array.
    nlohmann::ordered_json file = {{"object", WriteTemplateObject(root, warnings)}};
    return file.dump(1) + "\n";
}

} // namespace platform
