/*
 * Resolves dotted text paths to live values, so that a script can read, change and call into the
 * running world. Split cuts a path into names and list indices, and Walk follows them from a
 * component found by type name, through fields and references, to a Place. Get reads that Place;
 * Set writes to it and relies on the index checks Walk has made. Call does not walk: it takes a
 * type and an operation name and invokes the operation on the component found. Problems with a
 * path come back as error text.
 */
#include "platform/headless/ObjectPath.h"

#include "platform/engine/Engine.h"
#include "platform/object/World.h"

#include <charconv>

namespace platform {
namespace {

// No list of the game comes near this; larger indices are refused as written, before any use.
constexpr std::uint32_t kMaxIndex = 1u << 30;

// One part between dots: "items[2][0]" has the name items and the indices 2 and 0, outermost list
// first.
struct Segment {
    std::string name;
    std::vector<std::size_t> indices;
};

Result<std::vector<Segment>> Split(const std::string& path) {
    std::vector<Segment> out;
    size_t i = 0;
    // The bound includes path.size() so that a trailing dot is seen. For "A." the second pass
    // starts at 2, the path's length, yields an empty part and is refused as an empty name; an
    // empty path fails the same way.
    while (i <= path.size()) {
        // Dots are cut before brackets are read, so "a[1.5]" becomes the part "a[1" and fails for
        // its missing bracket.
        size_t dot = path.find('.', i);
        std::string part = path.substr(i, dot == std::string::npos ? std::string::npos : dot - i);
        Segment seg;
        size_t bracket = part.find('[');
        seg.name = part.substr(0, bracket);
        while (bracket != std::string::npos) {
            size_t close = part.find(']', bracket);
            if (close == std::string::npos)
                return Result<std::vector<Segment>>::Fail("missing ] in " + path);
            std::string number = part.substr(bracket + 1, close - bracket - 1);
            std::uint64_t n = 0;
            auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), n);
            // The number must fill the whole bracket: from_chars stops at the x of "3x", which the
            // end check catches, and it refuses a sign or a leading space. Overflow shows up in
            // ec.
            if (number.empty() || ec != std::errc{} || end != number.data() + number.size() ||
                n > std::uint64_t{kMaxIndex})
                return Result<std::vector<Segment>>::Fail("bad index [" + number + "] in " + path);
            seg.indices.push_back(static_cast<std::size_t>(n));
            bracket = close + 1 < part.size() ? part.find('[', close) : std::string::npos;
            if (bracket == std::string::npos && close + 1 != part.size())
                return Result<std::vector<Segment>>::Fail("unexpected text after ] in " + path);
        }
        if (seg.name.empty())
            return Result<std::vector<Segment>>::Fail("empty name in " + path);
        out.push_back(std::move(seg));
        if (dot == std::string::npos)
            break;
        i = dot + 1;
    }
    return Result<std::vector<Segment>>::Success(std::move(out));
}

// Where a walk ended: a component field (with list indices into it), a pseudo field of an
// object or component, or a computed value.
struct Place {
    // The pointers are borrowed, not owned. A Place is meant for use at once, before anything can
    // destroy the object it refers to.
    Component* component = nullptr;
    const FieldInfo* field = nullptr;
    std::vector<std::size_t> indices;
    GameObject* object = nullptr; // for pseudo fields
    std::string pseudo;
    Value computed;
    bool isComputed = false;
};

GameObject* ObjectOf(Object* o) {
    if (auto* g = dynamic_cast<GameObject*>(o))
        return g;
    if (auto* c = dynamic_cast<Component*>(o))
        return &c->gameObject();
    return nullptr;
}

bool IsPseudo(const std::string& name) {
    return name == "active" || name == "name" || name == "tag" || name == "x" || name == "y" ||
           name == "enabled";
}

// Applies the indices from the outermost list inwards; with none, the value comes back unchanged.
// An index equal to the size is already out of range.
Result<Value> Index(Value v, const std::vector<std::size_t>& indices, const std::string& name) {
    for (std::size_t i : indices) {
        if (v.kind != ValueKind::List)
            return Result<Value>::Fail(name + " is not a list");
        if (i >= v.list.size())
            return Result<Value>::Fail(name + "[" + std::to_string(i) + "] is out of range (size " +
                                       std::to_string(v.list.size()) + ")");
        // The item lives inside v.list, so it is copied out before v is overwritten; assigning it
        // directly would replace the list that holds the source.
        Value item = v.list[i];
        v = std::move(item);
    }
    return Result<Value>::Success(std::move(v));
}

} // namespace

ObjectPaths::ObjectPaths(Engine& engine, std::function<std::string()> sceneName)
    : engine_(engine), sceneName_(std::move(sceneName)) {}

namespace {

// Each step starts from `at`, a component or game object, and tries a field first, then a
// component type on the same object, then a pseudo field. A field therefore wins over a pseudo
// field of the same name. Success always means a value was reached, never a bare component.
Result<Place> Walk(Engine& engine, const std::string& path) {
    auto split = Split(path);
    if (!split.Ok())
        return Result<Place>::Fail(split.error);
    const auto& segs = split.value;
    const TypeInfo* type = TypeRegistry::Find(segs[0].name);
    // The first name selects a component by type, not an element of a list, so an index on it is
    // refused.
    if (!type || !segs[0].indices.empty())
        return Result<Place>::Fail("unknown component " + segs[0].name);
    Component* component = engine.world().FindComponent(*type, true);
    if (!component)
        return Result<Place>::Fail("no " + segs[0].name + " in the scene");
    if (segs.size() == 1)
        return Result<Place>::Fail(path + " names a component, not a value");

    Object* at = component;
    std::string walked = segs[0].name;
    for (size_t i = 1; i < segs.size(); ++i) {
        const Segment& seg = segs[i];
        bool last = i + 1 == segs.size();
        std::string here = walked + "." + seg.name;
        auto* c = dynamic_cast<Component*>(at);
        GameObject* g = ObjectOf(at);
        const FieldInfo* field =
            c ? c->GetType().FindField(seg.name == "fill" ? "fillAmount" : seg.name) : nullptr;
        if (!field && g && !IsPseudo(seg.name)) {
            // A component of the object, by type name: Panels.shopPanel.Image.color
            if (const TypeInfo* t = TypeRegistry::Find(seg.name)) {
                // A component type only leads on to a further name. As the last name it is not
                // taken, and the path ends as an unknown field.
                if (Component* other = g->GetComponent(*t); other && !last) {
                    at = other;
                    walked = here;
                    continue;
                }
            }
        }
        if (field) {
            Place p;
            p.component = c;
            p.field = field;
            p.indices = seg.indices;
            Value v = field->get(*c);
            // Indexing happens even for the last name, where the result is not used: it proves
            // that each index is in range, which Set depends on.
            auto indexed = Index(v, seg.indices, here);
            if (!indexed.Ok())
                return Result<Place>::Fail(indexed.error);
            if (last)
                return Result<Place>::Success(std::move(p));
            const Segment& next = segs[i + 1];
            // "size" after a list works only as the final name. For a list field items holding
            // three entries, "A.items.size" gives the computed value 3, which Get returns and Set
            // refuses.
            if (indexed.value.kind == ValueKind::List && next.name == "size" && i + 2 == segs.size()) {
                p = Place{};
                p.computed = Value::Int(static_cast<int>(indexed.value.list.size()));
                p.isComputed = true;
                return Result<Place>::Success(std::move(p));
            }
            if (indexed.value.kind != ValueKind::Object)
                return Result<Place>::Fail(here + " is " + KindName(indexed.value.kind) + ", not an object");
            // References are held as ids, so the target is looked up now, and one that is gone
            // ends the walk as null.
            at = Object::Find(indexed.value.object);
            if (!at)
                return Result<Place>::Fail(here + " is null");
            walked = here;
            continue;
        }
        if (IsPseudo(seg.name) && last && g) {
            Place p;
            p.object = g;
            // Null when the path arrived at a game object rather than a component. The check on
            // "enabled" below guarantees that Get and Set have a component when they use it for
            // that name.
            p.component = c;
            p.pseudo = seg.name;
            if (seg.name == "enabled" && !c)
                return Result<Place>::Fail(here + ": only a component has enabled");
            return Result<Place>::Success(std::move(p));
        }
        return Result<Place>::Fail("unknown field " + here);
    }
    return Result<Place>::Fail("unknown field " + path);
}

} // namespace

Result<Value> ObjectPaths::Get(const std::string& path) const {
    // "scene" is handled before the walk because it belongs to no component; without a sceneName
    // callback it reads as an empty string. Set has no such case.
    if (path == "scene")
        return Result<Value>::Success(Value::String(sceneName_ ? sceneName_() : std::string{}));
    auto place = Walk(engine_, path);
    if (!place.Ok())
        return Result<Value>::Fail(place.error);
    const Place& p = place.value;
    if (p.isComputed)
        return Result<Value>::Success(p.computed);
    if (p.field)
        return Index(p.field->get(*p.component), p.indices, path);
    const std::string& n = p.pseudo;
    // Reads the object's own flag, which can be true while an inactive parent keeps the object
    // inactive in the hierarchy.
    if (n == "active")
        return Result<Value>::Success(Value::Bool(p.object->activeSelf()));
    if (n == "name")
        return Result<Value>::Success(Value::String(p.object->name()));
    if (n == "tag")
        return Result<Value>::Success(Value::String(p.object->tag()));
    if (n == "x")
        return Result<Value>::Success(Value::Float(p.object->transform().position().x));
    if (n == "y")
        return Result<Value>::Success(Value::Float(p.object->transform().position().y));
    return Result<Value>::Success(Value::Bool(p.component->enabled()));
}

Status ObjectPaths::Set(const std::string& path, const Value& value) const {
    auto place = Walk(engine_, path);
    if (!place.Ok())
        return Status::Fail(place.error);
    const Place& p = place.value;
    if (p.isComputed)
        return Status::Fail(path + " cannot be set");
    std::string error;
    if (p.field) {
        // Kept so that the field can be put back if the component's check rejects the new value.
        const Value old = p.field->get(*p.component);
        Value v = value;
        // A field is written only as a whole, so one element is changed in a copy of the full
        // list. For "A.grid[1][2]" slot moves from the copy to its element 1, then to that list's
        // element 2, and the whole copy is handed to the setter. No bounds check is needed here,
        // as Walk has just applied the same indices to this field.
        if (!p.indices.empty()) {
            Value whole = old;
            Value* slot = &whole;
            for (std::size_t i : p.indices)
                slot = &slot->list[i];
            *slot = value;
            v = std::move(whole);
        }
        if (!p.field->set(*p.component, v, error))
            return Status::Fail(path + ": " + error);
        // A value the component cannot hold (an index past its lists) is undone, not kept.
        std::string invalid = p.component->CheckFields();
        if (!invalid.empty()) {
            p.field->set(*p.component, old, error);
            return Status::Fail(path + ": " + invalid);
        }
        return Status{};
    }
    const std::string& n = p.pseudo;
    // The kind must match exactly, except that a Float target accepts any number, so an integer
    // can set x or y.
    auto need = [&](ValueKind kind) {
        return value.kind == kind || (kind == ValueKind::Float && value.IsNumber());
    };
    // The kind checks come before any change, so a refused value leaves the object untouched.
    if ((n == "active" || n == "enabled") && !need(ValueKind::Bool))
        return Status::Fail(path + " takes true or false");
    if ((n == "name" || n == "tag") && !need(ValueKind::String))
        return Status::Fail(path + " takes a string");
    if ((n == "x" || n == "y") && !need(ValueKind::Float))
        return Status::Fail(path + " takes a number");
    if (n == "active")
        p.object->SetActive(value.b);
    else if (n == "enabled")
        p.component->SetEnabled(value.b);
    else if (n == "name")
        p.object->SetName(value.s);
    else if (n == "tag")
        p.object->SetTag(value.s);
    else {
        // Starts from the current position so that only the named coordinate changes and the
        // others are written back as they were.
        Vec3 pos = p.object->transform().position();
        (n == "x" ? pos.x : pos.y) = value.AsFloat();
        p.object->transform().SetPosition(pos);
    }
    return Status{};
}

Status ObjectPaths::Call(const std::string& target, const Value& argument) const {
    // Only the first dot separates the two names; any later dot stays part of the operation name.
    // References are not followed, so the target is the component the world finds for that type.
    size_t dot = target.find('.');
    std::string typeName = target.substr(0, dot);
    std::string opName = dot == std::string::npos ? std::string{} : target.substr(dot + 1);
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type)
        return Status::Fail("unknown component " + typeName);
    const OperationInfo* op = type->FindOperation(opName);
    if (!op)
        return Status::Fail("unknown operation " + target);
    Component* component = engine_.world().FindComponent(*type, true);
    if (!component)
        return Status::Fail("no " + typeName + " in the scene");
    std::string error;
    if (!op->invoke(*component, argument, error))
        return Status::Fail(target + ": " + error);
    return Status{};
}

} // namespace platform
