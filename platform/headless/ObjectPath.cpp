/*
 * Resolves textual paths such as Panels.shopPanel.Image.color against the running scene, to read,
 * write or locate what they name. Split cuts a path into segments, Walk follows them from a
 * component through fields, children and sibling components, and the Place it ends in is turned
 * into a value by Get or written to by Set. ObjectAt builds on Get, and ScreenPlaceOf on ObjectAt,
 * while Call takes a shorter route with just a type and an operation name. A Place holds plain
 * pointers into the scene, so it is used up within the call that made it. Failures come back as
 * text, not as exceptions.
 */
#include "platform/headless/ObjectPath.h"

#include "platform/anim/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/object/Transform.h"
#include "platform/object/World.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Time.h"
#include "platform/ui/UiRect.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <charconv>

namespace platform {
namespace {

// No list of the game comes near this; larger indices are refused as written, before any use.
constexpr std::uint32_t kMaxIndex = 1u << 30;

// One part of a path between dots. `items[2][3]` gives the name `items` and the indices 2 and 3;
// the child("NAME") form gives the name `child`, sets byName and has no indices.
struct Segment {
    std::string name;
    std::vector<std::size_t> indices;
    std::string childName; // of child("NAME")
    bool byName = false;   // child("NAME")
};

// The end of the path's part starting at `i`: the next '.' outside a quoted name.
size_t PartEnd(const std::string& path, size_t i) {
    // Dots within quotes belong to a child's name: in child("a.b").Image the dot at 8 is skipped
    // and 12 is returned. A backslash inside quotes also skips the character after it, so an
    // escaped quote does not end the name.
    bool quoted = false;
    for (; i < path.size(); ++i) {
        if (path[i] == '\\' && quoted)
            ++i;
        else if (path[i] == '"')
            quoted = !quoted;
        else if (path[i] == '.' && !quoted)
            return i;
    }
    return std::string::npos;
}

// child("NAME") as a segment; false when `part` is not of that form.
bool ChildByName(const std::string& part, Segment& seg) {
    static const std::string open = "child(\"";
    // The length test keeps the one quote of child(") from counting as both the opening and the
    // closing one. The shortest accepted form is child(""), nine characters.
    if (part.rfind(open, 0) != 0 || part.size() < open.size() + 2 ||
        part.compare(part.size() - 2, 2, "\")") != 0)
        return false;
    std::string name;
    // The bound i + 2 leaves out the closing quote and bracket. A backslash is dropped and the
    // character after it taken literally, unless it is the last character of the name, where it
    // stands for itself; a bare quote inside the name rejects the part.
    for (size_t i = open.size(); i + 2 < part.size(); ++i) {
        if (part[i] == '\\' && i + 3 < part.size())
            ++i;
        else if (part[i] == '"')
            return false;
        name += part[i];
    }
    seg.name = "child";
    seg.childName = std::move(name);
    seg.byName = true;
    return true;
}

Result<std::vector<Segment>> Split(const std::string& path) {
    std::vector<Segment> out;
    size_t i = 0;
    // The test is <= so that a trailing dot still yields one more, empty part, which is then
    // refused: "A." fails instead of being read as "A". An empty path fails the same way, so a
    // successful result has at least one segment.
    while (i <= path.size()) {
        size_t dot = PartEnd(path, i);
        std::string part = path.substr(i, dot == std::string::npos ? std::string::npos : dot - i);
        Segment seg;
        if (part.rfind("child(", 0) == 0) {
            if (!ChildByName(part, seg))
                return Result<std::vector<Segment>>::Fail("bad child(\"NAME\") in " + path);
            out.push_back(std::move(seg));
            if (dot == std::string::npos)
                break;
            i = dot + 1;
            continue;
        }
        // Without a bracket find returns npos, substr then takes the whole part, and the index
        // loop is skipped.
        size_t bracket = part.find('[');
        seg.name = part.substr(0, bracket);
        while (bracket != std::string::npos) {
            size_t close = part.find(']', bracket);
            if (close == std::string::npos)
                return Result<std::vector<Segment>>::Fail("missing ] in " + path);
            std::string number = part.substr(bracket + 1, close - bracket - 1);
            std::uint64_t n = 0;
            // Parsing into an unsigned type refuses a minus sign, and comparing `end` with the end
            // of the text refuses leftovers such as "2x". The limit is tested on the 64-bit
            // number, before it is narrowed to size_t.
            auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), n);
            if (number.empty() || ec != std::errc{} || end != number.data() + number.size() ||
                n > std::uint64_t{kMaxIndex})
                return Result<std::vector<Segment>>::Fail("bad index [" + number + "] in " + path);
            seg.indices.push_back(static_cast<std::size_t>(n));
            // For `items[2][3]` the first ] is at 7 of 11 characters, so the search finds the next
            // [ at 8; the second ] is the last character and ends the loop. In `a[1]x` no further
            // bracket is found although text remains, which is an error.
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
    // Set for a field place and for a pseudo field reached through a component. It stays null when
    // a pseudo field was reached through a GameObject, which is why Walk refuses `enabled` there.
    Component* component = nullptr;
    const FieldInfo* field = nullptr;
    std::vector<std::size_t> indices;
    GameObject* object = nullptr; // for pseudo fields
    std::string pseudo;
    Value computed;
    bool isComputed = false;
};

// Wraps a value that has no storage behind it, such as a count or a state name. Set refuses such a
// place, as there is nothing to write back to.
Place Computed(Value v) {
    Place p;
    p.computed = std::move(v);
    p.isComputed = true;
    return p;
}

// Reduces a reference to the object it belongs to. Null goes in and comes out as null, since
// dynamic_cast passes it through, so callers test only the result.
GameObject* ObjectOf(Object* o) {
    if (auto* g = dynamic_cast<GameObject*>(o))
        return g;
    if (auto* c = dynamic_cast<Component*>(o))
        return &c->gameObject();
    return nullptr;
}

// Names answered by the object or component itself instead of by reflection. Walk consults them
// after the reflected fields, so a field of the same name wins.
bool IsPseudo(const std::string& name) {
    return name == "active" || name == "name" || name == "tag" || name == "x" || name == "y" ||
           name == "enabled";
}

// Applies the indices from left to right: on [[1, 2], [3, 4]] the indices 1 and 0 give first [3,
// 4], then 3. Without indices the value comes back unchanged.
Result<Value> Index(Value v, const std::vector<std::size_t>& indices, const std::string& name) {
    for (std::size_t i : indices) {
        if (v.kind != ValueKind::List)
            return Result<Value>::Fail(name + " is not a list");
        if (i >= v.list.size())
            return Result<Value>::Fail(name + "[" + std::to_string(i) + "] is out of range (size " +
                                       std::to_string(v.list.size()) + ")");
        // The item lives inside v.list, which the assignment to v replaces, so it is moved out
        // through a separate copy.
        Value item = v.list[i];
        v = std::move(item);
    }
    return Result<Value>::Success(std::move(v));
}

// A component of a vector (x y z) or a colour (r g b a); false when `name` is none of its.
bool PartOf(const Value& v, const std::string& name, float& out) {
    if (v.kind == ValueKind::Vec3 && (name == "x" || name == "y" || name == "z")) {
        out = name == "x" ? v.v.x : name == "y" ? v.v.y : v.v.z;
        return true;
    }
    if (v.kind == ValueKind::Color && (name == "r" || name == "g" || name == "b" || name == "a")) {
        out = name == "r" ? v.c.r : name == "g" ? v.c.g : name == "b" ? v.c.b : v.c.a;
        return true;
    }
    return false;
}

} // namespace

ObjectPaths::ObjectPaths(Engine& engine, std::function<std::string()> sceneName)
    : engine_(engine), sceneName_(std::move(sceneName)) {}

namespace {

// A child of `g` by a children[N] or child("NAME") segment; the error names `here`.
Result<GameObject*> ChildOf(GameObject& g, const Segment& seg, const std::string& here) {
    const Transform& t = g.transform();
    if (seg.byName) {
        // Only direct children are compared, by exact name. Where several share the name, the
        // first in child order is taken.
        for (int k = 0; k < t.childCount(); ++k)
            if (Transform* child = t.GetChild(k); child->gameObject().name() == seg.childName)
                return Result<GameObject*>::Success(&child->gameObject());
        return Result<GameObject*>::Fail(here + ": " + g.name() + " has no child named \"" + seg.childName +
                                         "\"");
    }
    if (seg.indices.size() != 1)
        return Result<GameObject*>::Fail(here + " takes one index");
    // This check also makes the later cast to int harmless, as the index is then below an int
    // count. With three children, children[3] fails and children[2] is the last one.
    if (seg.indices[0] >= static_cast<std::size_t>(t.childCount()))
        return Result<GameObject*>::Fail(here + "[" + std::to_string(seg.indices[0]) + "] is out of range (" +
                                         g.name() + " has " + std::to_string(t.childCount()) +
                                         (t.childCount() == 1 ? " child)" : " children)"));
    return Result<GameObject*>::Success(&t.GetChild(static_cast<int>(seg.indices[0]))->gameObject());
}

// What follows an animator's `layers`: [N].state, [N].time, or .size.
Result<Place> Layers(const Animator& animator, const std::vector<Segment>& segs, size_t i,
                     const std::string& here) {
    const Segment& seg = segs[i];
    // True when exactly one segment follows `layers`: in A.Animator.layers[0].state, i is 2 of 4
    // segments. Both conditions below test it before they touch segs[i + 1], which may not exist.
    const bool oneMore = i + 2 == segs.size();
    if (seg.indices.empty() && oneMore && segs[i + 1].name == "size")
        return Result<Place>::Success(Computed(Value::Int(animator.layerCount())));
    if (seg.indices.size() != 1 || !oneMore || (segs[i + 1].name != "state" && segs[i + 1].name != "time"))
        return Result<Place>::Fail(here + " is read as layers[N].state, layers[N].time or layers.size");
    if (seg.indices[0] >= static_cast<std::size_t>(animator.layerCount()))
        return Result<Place>::Fail(here + "[" + std::to_string(seg.indices[0]) + "] is out of range (" +
                                   std::to_string(animator.layerCount()) + " layers)");
    const int layer = static_cast<int>(seg.indices[0]);
    if (segs[i + 1].name == "state")
        return Result<Place>::Success(Computed(Value::String(animator.CurrentStateName(layer))));
    return Result<Place>::Success(Computed(Value::Float(animator.NormalizedTime(layer))));
}

// Follows the path one segment at a time. Each segment is tried in a fixed order: reflected field,
// child, animator layers, sibling component, pseudo field; changing that order changes what a name
// means where two of them match. The result is a Place or the first error.
Result<Place> Walk(Engine& engine, const std::string& path) {
    auto split = Split(path);
    if (!split.Ok())
        return Result<Place>::Fail(split.error);
    const auto& segs = split.value;
    const TypeInfo* type = TypeRegistry::Find(segs[0].name);
    if (!type || !segs[0].indices.empty())
        return Result<Place>::Fail("unknown component " + segs[0].name);
    Component* component = engine.world().FindComponent(*type, true);
    if (!component)
        return Result<Place>::Fail("no " + segs[0].name + " in the scene");
    // Past this point there is at least one segment after the component, so the loop below runs.
    if (segs.size() == 1)
        return Result<Place>::Fail(path + " names a component, not a value");

    // `at` is the component or object the walk stands on, and `walked` is the path text that led
    // there, kept for the error messages.
    Object* at = component;
    std::string walked = segs[0].name;
    for (size_t i = 1; i < segs.size(); ++i) {
        const Segment& seg = segs[i];
        bool last = i + 1 == segs.size();
        std::string here = walked + "." + seg.name;
        auto* c = dynamic_cast<Component*>(at);
        GameObject* g = ObjectOf(at);
        // Fields exist only on components, so after a step to a GameObject this is null. `fill` is
        // an alias of fillAmount, and a child("NAME") segment must not match a field that happens
        // to be called `child`.
        const FieldInfo* field =
            c && !seg.byName ? c->GetType().FindField(seg.name == "fill" ? "fillAmount" : seg.name) : nullptr;
        if (!field && g && (seg.byName || seg.name == "children")) {
            // Without an index, `children` can only end the path, as a list of references, or be
            // followed by a final `size`. Anything else, such as children.Image, is refused
            // because it does not say which child is meant.
            if (!seg.byName && seg.indices.empty()) {
                const Transform& t = g->transform();
                if (!last && segs[i + 1].name == "size" && i + 2 == segs.size())
                    return Result<Place>::Success(Computed(Value::Int(t.childCount())));
                if (!last)
                    return Result<Place>::Fail(here + " takes an index: children[N]");
                Value names = Value::List({});
                for (int k = 0; k < t.childCount(); ++k)
                    names.list.push_back(Value::ObjectRef(t.GetChild(k)->gameObject().Id()));
                return Result<Place>::Success(Computed(std::move(names)));
            }
            auto child = ChildOf(*g, seg, here);
            if (!child.Ok())
                return Result<Place>::Fail(child.error);
            // A child named by the last segment is a computed reference: it can be read, but Set
            // cannot put another object in its place.
            if (last)
                return Result<Place>::Success(Computed(Value::ObjectRef(child.value->Id())));
            at = child.value;
            walked = seg.byName ? walked + ".child(\"" + seg.childName + "\")"
                                : here + "[" + std::to_string(seg.indices[0]) + "]";
            continue;
        }
        // Layers consumes the rest of the path, so the walk ends here. A reflected field called
        // `layers` would take precedence.
        if (auto* animator = dynamic_cast<const Animator*>(at); animator && !field && seg.name == "layers")
            return Layers(*animator, segs, i, here);
        if (!field && g && !IsPseudo(seg.name)) {
            // A component of the object, by type name: Panels.shopPanel.Image.color
            if (const TypeInfo* t = TypeRegistry::Find(seg.name)) {
                // A component is a step on the way, not a value, so one named by the last segment
                // falls through to the "unknown field" error. As g is also the object of a
                // component, siblings can be reached from one another.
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
            // The indices are checked even when the place itself is returned, because Set later
            // uses them on the list without a check of its own.
            auto indexed = Index(v, seg.indices, here);
            if (!indexed.Ok())
                return Result<Place>::Fail(indexed.error);
            if (last)
                return Result<Place>::Success(std::move(p));
            const Segment& next = segs[i + 1];
            const bool oneMore = i + 2 == segs.size();
            // The size of a list and the parts of a vector or colour are computed values, so they
            // can be read but not set; a vector field has to be written as a whole.
            if (indexed.value.kind == ValueKind::List && next.name == "size" && oneMore)
                return Result<Place>::Success(
                    Computed(Value::Int(static_cast<int>(indexed.value.list.size()))));
            if (float part = 0; oneMore && next.indices.empty() && PartOf(indexed.value, next.name, part))
                return Result<Place>::Success(Computed(Value::Float(part)));
            if (indexed.value.kind != ValueKind::Object)
                return Result<Place>::Fail(here + " is " + KindName(indexed.value.kind) + ", not an object");
            // The indices are added to the text only now, since Index writes the failing index
            // into its message itself.
            for (std::size_t index : seg.indices)
                here.append("[").append(std::to_string(index)).append("]");
            at = Object::Find(indexed.value.object);
            if (!at)
                return Result<Place>::Fail(here + " is null");
            walked = here;
            continue;
        }
        // Pseudo fields are plain values and so can only end a path. Both pointers are stored:
        // most of the names use the object, `enabled` the component.
        if (IsPseudo(seg.name) && last && g) {
            Place p;
            p.object = g;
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

// Time.NAME, read from the engine's clock; false when `path` is not of that form.
bool TimePath(const std::string& path, std::string& name) {
    // A registered component type called Time takes precedence, and its paths are then walked like
    // others. Otherwise the five characters of "Time." are cut off, so Time.timeScale yields
    // timeScale.
    if (path.rfind("Time.", 0) != 0 || TypeRegistry::Find("Time"))
        return false;
    name = path.substr(5);
    return true;
}

} // namespace

Result<Value> ObjectPaths::Get(const std::string& path) const {
    // Handled before the walk, which would look for a component type of that name. Without a
    // callback for the scene's name the answer is an empty string.
    if (path == "scene")
        return Result<Value>::Success(Value::String(sceneName_ ? sceneName_() : std::string{}));
    if (std::string name; TimePath(path, name)) {
        const Time& time = engine_.time();
        if (name == "timeScale")
            return Result<Value>::Success(Value::Float(time.timeScale()));
        if (name == "time")
            return Result<Value>::Success(Value::Float(time.time()));
        if (name == "unscaledTime")
            return Result<Value>::Success(Value::Float(time.unscaledTime()));
        if (name == "deltaTime")
            return Result<Value>::Success(Value::Float(time.deltaTime()));
        if (name == "frameCount")
            return Result<Value>::Success(Value::Int(static_cast<int>(time.frameCount())));
        return Result<Value>::Fail("unknown field " + path +
                                   " (Time has timeScale, time, unscaledTime, deltaTime, frameCount)");
    }
    auto place = Walk(engine_, path);
    if (!place.Ok())
        return Result<Value>::Fail(place.error);
    const Place& p = place.value;
    // Tested first, because a computed place has neither component nor object to read from.
    if (p.isComputed)
        return Result<Value>::Success(p.computed);
    // The place carries the field and not its value, so the field is read again and the indices
    // applied to the fresh value.
    if (p.field)
        return Index(p.field->get(*p.component), p.indices, path);
    const std::string& n = p.pseudo;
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
    // Only `enabled` is left here, and Walk has made sure that its component is not null.
    return Result<Value>::Success(Value::Bool(p.component->enabled()));
}

namespace {

// A list of two or three numbers written for a vector field becomes a vector.
Value ForField(const FieldInfo& field, const Value& value) {
    // [3, 4] becomes (3, 4, 0). A list of another length, or with an item that is not a number, is
    // passed on as it is, so that the field's own setter judges it.
    if (field.kind != ValueKind::Vec3 || value.kind != ValueKind::List ||
        (value.list.size() != 2 && value.list.size() != 3))
        return value;
    float xyz[3] = {0, 0, 0};
    for (size_t k = 0; k < value.list.size(); ++k) {
        if (!value.list[k].IsNumber())
            return value;
        xyz[k] = value.list[k].AsFloat();
    }
    return Value::Vector({xyz[0], xyz[1], xyz[2]});
}

} // namespace

Status ObjectPaths::Set(const std::string& path, const Value& value) const {
    if (std::string name; TimePath(path, name)) {
        if (name != "timeScale")
            return Status::Fail(path + " cannot be set (only Time.timeScale can)");
        // The kind is tested before the number is read. Both ends of the range are accepted, so 0
        // can be used to stop scaled time.
        if (!value.IsNumber() || value.AsFloat() < 0 || value.AsFloat() > 100)
            return Status::Fail(path + " takes a number from 0 to 100");
        engine_.time().SetTimeScale(value.AsFloat());
        return Status{};
    }
    auto place = Walk(engine_, path);
    if (!place.Ok())
        return Status::Fail(place.error);
    const Place& p = place.value;
    if (p.isComputed)
        return Status::Fail(path + " cannot be set");
    std::string error;
    if (p.field) {
        // Kept for the undo below; it must be read before the field is set.
        const Value old = p.field->get(*p.component);
        Value v = p.indices.empty() ? ForField(*p.field, value) : value;
        if (!p.indices.empty()) {
            // A field can only be set as a whole, so an indexed write copies the list, replaces
            // one slot and writes the copy back. Setting [1][0] of [[1, 2], [3, 4]] to 9 writes
            // [[1, 2], [9, 4]]. Walk has already checked these indices against the same field.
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
            // The whole former value goes back, so an indexed write is undone together with its
            // list. The caller is told what CheckFields objected to.
            p.field->set(*p.component, old, error);
            return Status::Fail(path + ": " + invalid);
        }
        return Status{};
    }
    const std::string& n = p.pseudo;
    // The kind must match exactly, except that a coordinate takes whatever counts as a number,
    // such as an integer. All kinds are checked before the first write, so a refused value changes
    // nothing.
    auto need = [&](ValueKind kind) {
        return value.kind == kind || (kind == ValueKind::Float && value.IsNumber());
    };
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
        // The position is read, changed in one coordinate and written back, so the others keep
        // their values: setting y to 7 at (2, 5, -1) gives (2, 7, -1).
        Vec3 pos = p.object->transform().position();
        (n == "x" ? pos.x : pos.y) = value.AsFloat();
        p.object->transform().SetPosition(pos);
    }
    return Status{};
}

// Runs a reflected operation, named as Type.Operation, on the component the world finds for that
// type. The target is split at its first dot and not walked, so operations of objects deeper in a
// path cannot be named. The operation reports its own failure through `error`, which is passed on
// behind the target's name.
Status ObjectPaths::Call(const std::string& target, const Value& argument) const {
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

Result<GameObject*> ObjectPaths::ObjectAt(const std::string& path) const {
    // A lone type name stands for the object carrying that component. It is handled here because
    // Walk refuses it as not being a value.
    if (path.find('.') == std::string::npos) {
        const TypeInfo* type = TypeRegistry::Find(path);
        if (!type)
            return Result<GameObject*>::Fail("unknown component " + path);
        Component* component = engine_.world().FindComponent(*type, true);
        if (!component)
            return Result<GameObject*>::Fail("no " + path + " in the scene");
        return Result<GameObject*>::Success(&component->gameObject());
    }
    auto value = Get(path);
    if (!value.Ok())
        return Result<GameObject*>::Fail(value.error);
    if (value.value.kind != ValueKind::Object)
        return Result<GameObject*>::Fail(path + " is " + KindName(value.value.kind) + ", not an object");
    // The value may refer to an object or to a component; both lead to the object. Null here means
    // that the reference points to nothing that still exists.
    GameObject* g = ObjectOf(Object::Find(value.value.object));
    if (!g)
        return Result<GameObject*>::Fail(path + " is null");
    return Result<GameObject*>::Success(g);
}

// Finds the screen rectangle of an object, from its UI rectangle if it has one, else from its
// sprites through the main camera. `shown` tells only whether the object is active in the
// hierarchy: a rectangle clipped away or outside the screen does not change it.
Result<ScreenPlace> ObjectPaths::ScreenPlaceOf(const std::string& path) const {
    auto object = ObjectAt(path);
    if (!object.Ok())
        return Result<ScreenPlace>::Fail(object.error);
    GameObject& g = *object.value;
    ScreenPlace place;
    place.shown = g.activeInHierarchy();
    // A UI rectangle takes precedence over a sprite on the same object. Clipping starts at the
    // parent, so an object's own clipChildren does not cut its own rectangle, and nested clipping
    // areas are all applied.
    if (const UiRect* rect = g.GetComponent<UiRect>()) {
        place.rect = rect->ScreenRect();
        // What a scroll view's viewport hides is not on the screen.
        for (const Transform* up = g.transform().parent(); up; up = up->parent())
            if (const UiRect* clip = up->gameObject().GetComponent<UiRect>(); clip && clip->clipChildren)
                place.rect = place.rect.Intersect(clip->ScreenRect());
    } else {
        // The sprite of the object, else the sprites below it (a boat drawn by its parts).
        std::vector<SpriteRenderer*> sprites;
        // An object's own sprite alone decides its place; sprites below it count only when it has
        // none.
        if (SpriteRenderer* own = g.GetComponent<SpriteRenderer>())
            sprites.push_back(own);
        else
            g.GetComponentsInChildren<SpriteRenderer>(sprites);
        // Also guarantees that sprites[0] below exists.
        if (sprites.empty())
            return Result<ScreenPlace>::Fail(path + " (" + g.name() +
                                             ") has neither a UI rectangle nor a sprite");
        const Camera* camera = Camera::Main(engine_.world().services());
        if (!camera)
            return Result<ScreenPlace>::Fail(path + " is a sprite, but no camera shows the world");
        Bounds2D b = sprites[0]->bounds();
        // Grows the box until it holds each sprite: (0, 0)-(2, 1) and (1, -1)-(3, 0.5) give (0,
        // -1)-(3, 1).
        for (const SpriteRenderer* sprite : sprites) {
            const Bounds2D more = sprite->bounds();
            b.min = {std::min(b.min.x, more.min.x), std::min(b.min.y, more.min.y)};
            b.max = {std::max(b.max.x, more.max.x), std::max(b.max.y, more.max.y)};
        }
        Vec3 low = camera->WorldToScreenPoint({b.min.x, b.min.y, 0});
        Vec3 high = camera->WorldToScreenPoint({b.max.x, b.max.y, 0});
        // The corners are sorted again after projection, so the size is not negative whichever way
        // the screen axes run: (100, 400) and (160, 360) give the minimum (100, 360) and the size
        // (60, 40).
        place.rect.min = {std::min(low.x, high.x), std::min(low.y, high.y)};
        place.rect.size = {std::fabs(high.x - low.x), std::fabs(high.y - low.y)};
    }
    return Result<ScreenPlace>::Success(place);
}

} // namespace platform
