/*
 * Builds a tree of unborn objects from JSON in two passes. The first walks the descriptions depth
 * first, creating objects or cloning template prototypes, setting their own values, adding
 * components and queueing field values. The second writes the queued fields, when references to
 * objects anywhere in the file can be found. Both entry points run a Builder once; they differ in
 * how Resolve reads paths. The first failure stops the work, and Build then destroys the roots
 * made so far. Queued fields point into the JSON, which must stay alive and unchanged until Build
 * returns.
 */
#include "platform/scene/ObjectBuilder.h"

#include "platform/object/World.h"
#include "platform/scene/Json.h"
#include "platform/scene/JsonValue.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace platform {
namespace {

using Json = nlohmann::ordered_json;

// An empty parent adds no slash, so root paths start with the object's name.
std::string Join(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

std::string ObjectWhere(const std::string& path) {
    return "object \"" + path + "\"";
}

bool OneOf(const std::string& key, std::initializer_list<std::string_view> keys) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Makes the resource layer the asset source while a file is built, so asset fields load
// through it even when no engine has installed it, and restores the previous one after.
class AssetSourceScope {
public:
    // Reads the previous source before installing the new one; the member initialiser runs ahead
    // of the body. Scopes can therefore nest, each putting back what it found.
    explicit AssetSourceScope(AssetSource* source) : previous_(CurrentAssetSource()) {
        SetCurrentAssetSource(source);
    }
    ~AssetSourceScope() { SetCurrentAssetSource(previous_); }
    // A copy would restore the previous source a second time, possibly after another one had been
    // installed.
    AssetSourceScope(const AssetSourceScope&) = delete;
    AssetSourceScope& operator=(const AssetSourceScope&) = delete;

private:
    AssetSource* previous_;
};

// Accepts two or three numbers, with `missingZ` standing in for an absent third. `out` is written
// only on success.
bool ReadVector(const Json& json, float missingZ, Vec3& out) {
    if (!json.is_array() || json.size() < 2 || json.size() > 3)
        return false;
    for (const Json& item : json)
        if (!item.is_number())
            return false;
    out = {json[0].get<float>(), json[1].get<float>(), json.size() == 3 ? json[2].get<float>() : missingZ};
    return true;
}

// Holds the state of one build: the roots, the queued fields and the first error. Nothing resets
// these, so each build needs a new Builder.
class Builder {
public:
    Builder(Resources& resources, World& world, bool templateFile)
        : resources_(resources), world_(world), templateFile_(templateFile) {}

    bool Build(const Json& objects, std::vector<GameObject*>& roots, std::string& error) {
        AssetSourceScope scope(&resources_);
        bool ok = true;
        // Stops at the first object that fails. Root objects get an empty parent path, and the
        // index serves only to name an entry in messages before its name is known.
        for (size_t i = 0; i < objects.size() && ok; ++i)
            ok = BuildObject(objects[i], nullptr, "", i) != nullptr;
        // Fields are written only if the whole tree was built; Resolve depends on the roots being
        // in place.
        ok = ok && SetPendingFields();
        if (!ok) {
            // Destroying the roots is enough, because other objects are created beneath a parent.
            // The flush carries the destruction out now instead of leaving it pending in the
            // world.
            for (GameObject* root : roots_)
                world_.Destroy(root);
            world_.FlushDestroys();
            error = error_;
            return false;
        }
        // The caller's `roots` is assigned only on success and replaces whatever it held.
        roots = roots_;
        return true;
    }

private:
    // A field value written once every object of the file exists, so references resolve.
    struct PendingField {
        // Component and JSON value are borrowed pointers. They hold because no component is
        // removed between queueing and writing, and the JSON belongs to the caller of Build.
        Component* component;
        const FieldInfo* field;
        const Json* value;
        std::string where;
    };

    // Returns false so that bool methods can return it directly; methods returning a pointer call
    // it and then return nullptr.
    bool Fail(const std::string& where, const std::string& message) {
        error_ = where + ": " + message;
        return false;
    }

    // Handles one description and, by recursion, its children. Values are applied in a fixed
    // order: creation or cloning, the object's own values, components, overrides, then children.
    // Null means error_ is set; the partly built object is left for Build to destroy.
    GameObject* BuildObject(const Json& d, Transform* parent, const std::string& parentPath, size_t index) {
        // The best label available so far, used in messages only. The third child of "Hud" begins
        // as "Hud/#3", then becomes "Hud/" plus its name, or the template path in parentheses when
        // a template is used without a name.
        std::string provisional = Join(parentPath, "#" + std::to_string(index + 1));
        if (!d.is_object()) {
            Fail(ObjectWhere(provisional), "expected an object {\"name\": ...}, got " + Excerpt(d));
            return nullptr;
        }
        bool isUse = d.contains("template");
        std::string name;
        if (d.contains("name")) {
            if (!d["name"].is_string()) {
                Fail(ObjectWhere(provisional), "\"name\" expects a string, got " + Excerpt(d["name"]));
                return nullptr;
            }
            name = d["name"].get<std::string>();
            provisional = Join(parentPath, name);
        } else if (isUse && d["template"].is_string()) {
            // A "template" that is not a string keeps the numbered label, and Instance reports it
            // below.
            provisional = Join(parentPath, "(" + d["template"].get<std::string>() + ")");
        } else if (!isUse) {
            Fail(ObjectWhere(provisional), "has no \"name\"");
            return nullptr;
        }
        for (const auto& [key, unused] : d.items()) {
            // "set" is accepted only beside "template", since it changes what the template's copy
            // already holds. Unknown keys are errors, so a misspelt key does not pass unnoticed.
            bool known = OneOf(key, {"name", "tag", "active", "position", "rotation", "scale", "components",
                                     "children"}) ||
                         (isUse && OneOf(key, {"template", "set"}));
            if (!known) {
                Fail(ObjectWhere(provisional), "unknown key \"" + key + "\"");
                return nullptr;
            }
        }

        GameObject* object = nullptr;
        if (isUse) {
            object = Instance(d["template"], parent, provisional);
            if (!object)
                return nullptr;
            // Without a name of its own, the copy keeps the one it got from the template.
            if (!name.empty())
                object->SetName(name);
        } else {
            object = world_.CreateUnborn(name, parent);
        }
        // Recorded before anything else can fail, so that Build also destroys a root whose values,
        // components or children turn out to be wrong.
        if (!parent)
            roots_.push_back(object);
        // Taken from the object and not from `name`, because a template may have supplied the
        // name. Children and later messages build on this path.
        std::string path = Join(parentPath, object->name());

        if (!ApplyObjectValues(d, *object, path))
            return nullptr;
        if (d.contains("components") && !AddComponents(d["components"], *object, path))
            return nullptr;
        // Runs before this entry's "children" are built, so override paths reach the children that
        // came with the template and not those added here. Being queued after the entry's
        // component fields, an override also wins when both write the same field.
        if (d.contains("set") && !ApplyOverrides(d["set"], *object, path))
            return nullptr;
        if (d.contains("children")) {
            const Json& children = d["children"];
            if (!children.is_array()) {
                Fail(ObjectWhere(path), "\"children\" expects a list, got " + Excerpt(children));
                return nullptr;
            }
            for (size_t i = 0; i < children.size(); ++i)
                if (!BuildObject(children[i], &object->transform(), path, i))
                    return nullptr;
        }
        return object;
    }

    // A copy of the named template's prototype, not yet alive.
    GameObject* Instance(const Json& templatePath, Transform* parent, const std::string& path) {
        if (!templatePath.is_string()) {
            Fail(ObjectWhere(path), "\"template\" expects a resource path, got " + Excerpt(templatePath));
            return nullptr;
        }
        std::string templateName = templatePath.get<std::string>();
        std::string error;
        // Goes through the resource layer, so later uses of the same template can share one loaded
        // prototype. The reference is held until the clone has been made.
        AssetRef<Template> source = resources_.Load<Template>(templateName, error);
        if (!source || !source->prototype()) {
            Fail(ObjectWhere(path), "template \"" + templateName + "\": " + error);
            return nullptr;
        }
        // Changes from the using entry go to this clone, so other uses of the template do not see
        // them.
        return world_.CloneUnborn(*source->prototype(), parent);
    }

    // Touches only the values whose keys are present. A cloned template thus keeps its own tag,
    // active state, position, rotation and scale unless the entry names them.
    bool ApplyObjectValues(const Json& d, GameObject& object, const std::string& path) {
        std::string where = ObjectWhere(path);
        if (d.contains("tag")) {
            if (!d["tag"].is_string())
                return Fail(where, "\"tag\" expects a string, got " + Excerpt(d["tag"]));
            object.SetTag(d["tag"].get<std::string>());
        }
        if (d.contains("active")) {
            if (!d["active"].is_boolean())
                return Fail(where, "\"active\" expects true or false, got " + Excerpt(d["active"]));
            object.SetActive(d["active"].get<bool>());
        }
        Transform& t = object.transform();
        Vec3 v;
        if (d.contains("position")) {
            if (!ReadVector(d["position"], 0, v))
                return Fail(where, "\"position\" expects [x, y] or [x, y, z], got " + Excerpt(d["position"]));
            t.SetLocalPosition(v);
        }
        if (d.contains("rotation")) {
            if (!d["rotation"].is_number())
                return Fail(where, "\"rotation\" expects degrees, got " + Excerpt(d["rotation"]));
            t.SetLocalRotation(d["rotation"].get<float>());
        }
        if (d.contains("scale")) {
            // An absent z scale is 1 while an absent z position is 0: [2, 3] scales by (2, 3, 1),
            // where a zero would flatten the object along z.
            if (!ReadVector(d["scale"], 1, v))
                return Fail(where, "\"scale\" expects [x, y] or [x, y, z], got " + Excerpt(d["scale"]));
            t.SetLocalScale(v);
        }
        return true;
    }

    // Creates the components at once but only queues their fields, as a field may refer to an
    // object described later in the file. "enabled" needs no lookup and is set straight away.
    bool AddComponents(const Json& list, GameObject& object, const std::string& path) {
        std::string where = ObjectWhere(path);
        if (!list.is_array())
            return Fail(where, "\"components\" expects a list, got " + Excerpt(list));
        for (const Json& entry : list) {
            if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
                return Fail(where, "a component needs {\"type\": \"TypeName\"}, got " + Excerpt(entry));
            std::string typeName = entry["type"].get<std::string>();
            std::string componentWhere = where + ": component " + typeName;
            for (const auto& [key, unused] : entry.items())
                if (!OneOf(key, {"type", "enabled", "fields"}))
                    return Fail(componentWhere, "unknown key \"" + key + "\"");
            const TypeInfo* type = TypeRegistry::Find(typeName);
            if (!type)
                return Fail(where, "unknown component type \"" + typeName + "\"");
            // Adding one here would compete with the object's own transform, whose values come
            // from the object's keys.
            if (type == &Transform::StaticType())
                return Fail(componentWhere,
                            "every object has one; give \"position\", \"rotation\" and \"scale\"");
            // Tested before AddComponent, because a type with no create function cannot be
            // instantiated.
            if (!type->create)
                return Fail(componentWhere, "is abstract and cannot be added");
            Component* component = object.AddComponent(*type);
            if (entry.contains("enabled")) {
                if (!entry["enabled"].is_boolean())
                    return Fail(componentWhere,
                                "\"enabled\" expects true or false, got " + Excerpt(entry["enabled"]));
                component->SetEnabled(entry["enabled"].get<bool>());
            }
            if (!entry.contains("fields"))
                continue;
            const Json& fields = entry["fields"];
            if (!fields.is_object())
                return Fail(componentWhere, "\"fields\" expects {\"field\": value}, got " + Excerpt(fields));
            for (const auto& [fieldName, value] : fields.items())
                if (!QueueField(*component, fieldName, value, componentWhere))
                    return false;
        }
        return true;
    }

    // Looks the field up now, so an unknown name fails during the first pass; the value's kind is
    // checked later, when it is written.
    bool QueueField(Component& component, const std::string& fieldName, const Json& value,
                    const std::string& componentWhere) {
        const FieldInfo* field = component.GetType().FindField(fieldName);
        if (!field)
            return Fail(componentWhere, "no field \"" + fieldName + "\"");
        // Stores the address of the JSON element itself, not a copy. The location text is built
        // here because the object path is not known in the second pass.
        pending_.push_back({&component, field, &value, componentWhere + ": field \"" + fieldName + "\""});
        return true;
    }

    // "Child/Path:TypeName.field": value, applied to the copy of a nested template.
    bool ApplyOverrides(const Json& set, GameObject& instance, const std::string& path) {
        if (!set.is_object())
            return Fail(ObjectWhere(path),
                        "\"set\" expects {\"Child/Path:Type.field\": value}, got " + Excerpt(set));
        for (const auto& [key, value] : set.items()) {
            // Splits at the last colon and then at the first dot after it. "Hud/Score:Label.size"
            // has its colon at 9 and its dot at 15, giving the child "Hud/Score", the type "Label"
            // and the field "size". A child name may therefore contain colons or dots, but a type
            // name may not contain a dot.
            size_t colon = key.rfind(':');
            size_t dot = colon == std::string::npos ? std::string::npos : key.find('.', colon);
            // Refuses a missing colon or dot, an empty type name and an empty field name. An empty
            // child path is allowed: ":Label.size" addresses the copy's own root.
            if (dot == std::string::npos || dot == colon + 1 || dot + 1 == key.size())
                return Fail(ObjectWhere(path),
                            "override \"" + key + "\" should read \"Child/Path:TypeName.field\"");
            std::string childPath = key.substr(0, colon);
            std::string typeName = key.substr(colon + 1, dot - colon - 1);
            std::string fieldName = key.substr(dot + 1);
            GameObject* target = &instance;
            if (!childPath.empty()) {
                Transform* found = instance.transform().Find(childPath);
                if (!found)
                    return Fail(ObjectWhere(path),
                                "override \"" + key + "\": no child \"" + childPath + "\"");
                target = &found->gameObject();
            }
            std::string targetWhere = ObjectWhere(Join(path, childPath));
            // Not a component type but the object itself. These values are set at once instead of
            // being queued, so a root renamed this way is found under its new name when references
            // are resolved.
            if (typeName == "GameObject") {
                if (!SetObjectValue(*target, fieldName, value, targetWhere))
                    return false;
                continue;
            }
            const TypeInfo* type = TypeRegistry::Find(typeName);
            if (!type)
                return Fail(targetWhere, "unknown component type \"" + typeName + "\"");
            Component* component = target->GetComponent(*type);
            if (!component)
                return Fail(targetWhere, "has no " + typeName + " to override");
            if (!QueueField(*component, fieldName, value, targetWhere + ": component " + typeName))
                return false;
        }
        return true;
    }

    // The object's own values an override may change: "active", "name" and "tag".
    bool SetObjectValue(GameObject& target, const std::string& fieldName, const Json& value,
                        const std::string& where) {
        if (fieldName == "active") {
            if (!value.is_boolean())
                return Fail(where, "\"active\" expects true or false, got " + Excerpt(value));
            target.SetActive(value.get<bool>());
            return true;
        }
        if (fieldName != "name" && fieldName != "tag")
            return Fail(where, "GameObject has no field \"" + fieldName + "\" (active, name, tag)");
        if (!value.is_string())
            return Fail(where, "\"" + fieldName + "\" expects a string, got " + Excerpt(value));
        if (fieldName == "name")
            target.SetName(value.get<std::string>());
        else
            target.SetTag(value.get<std::string>());
        return true;
    }

    // In a template file the path starts below the single root. In a scene its first part names a
    // root: "Hud/Score" looks for a root "Hud" and then for "Score" beneath it.
    GameObject* Resolve(const std::string& path, std::string& error) const {
        if (templateFile_) {
            GameObject* root = roots_.front();
            if (path.empty())
                return root;
            if (Transform* t = root->transform().Find(path))
                return &t->gameObject();
        } else {
            size_t slash = path.find('/');
            // With no slash the count is npos, so the whole path becomes the root's name.
            std::string first = path.substr(0, slash);
            for (GameObject* root : roots_) {
                if (root->name() != first)
                    continue;
                if (slash == std::string::npos)
                    return root;
                // A root with the right name but no such child does not end the search; another
                // root may share the name.
                if (Transform* t = root->transform().Find(std::string_view(path).substr(slash + 1)))
                    return &t->gameObject();
            }
        }
        error = "no object \"" + path + "\" in this file";
        return nullptr;
    }

    // Writes in queue order, so of two values for one field the later stays. Stops at the first
    // failure, and Build then discards the tree along with the fields already written.
    bool SetPendingFields() {
        ObjectResolver resolve = [this](const std::string& path, std::string& error) {
            return Resolve(path, error);
        };
        for (const PendingField& p : pending_) {
            std::string error;
            if (!SetFieldFromJson(*p.component, *p.field, *p.value, resolve, error))
                return Fail(p.where, error);
        }
        return true;
    }

    Resources& resources_;
    World& world_;
    bool templateFile_;
    std::vector<GameObject*> roots_;
    std::vector<PendingField> pending_;
    std::string error_;
};

} // namespace

bool BuildSceneObjects(Resources& resources, World& world, const Json& objects,
                       std::vector<GameObject*>& roots, std::string& error) {
    // Checked here because Build walks `objects` by index and assumes an array.
    if (!objects.is_array()) {
        error = "\"objects\" expects a list, got " + Excerpt(objects);
        return false;
    }
    return Builder(resources, world, false).Build(objects, roots, error);
}

GameObject* BuildTemplateObject(Resources& resources, World& world, const Json& object, std::string& error) {
    std::vector<GameObject*> roots;
    // Wraps the object in a one-element array so that both kinds of file share Build. This local
    // copy is what the queued fields point into, so it has to outlive the Build call.
    Json one = Json::array({object});
    if (!Builder(resources, world, true).Build(one, roots, error))
        return nullptr;
    // Build succeeded on one entry, so there is exactly one root.
    return roots.front();
}

} // namespace platform
