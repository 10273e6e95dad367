#pragma once
// Reflection: each component class describes its fields and operations once (a static
// Describe next to its declaration, see TypeBuilder.h). That one description serves loading
// from content files, cloning, invoking operations by name (delayed calls, animation events,
// buttons, scripts) and reading or writing fields from a script.

#include "platform/object/Value.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class Component;
template <class T> class TypeBuilder;

// The handles of a tree being cloned and those of their copies: a reference copied into the
// clone points to the copy of its target when the target is in the tree, else stays as it is.
class IdRemap {
public:
    using Entry = std::pair<uint64_t, ObjectId>; // a source handle as Key(), and its copy
    // `sorted` by key; it must outlive the remap.
    explicit IdRemap(std::span<const Entry> sorted) : sorted_(sorted) {}
    static uint64_t Key(ObjectId id) { return (uint64_t(id.index) << 32) | id.generation; }
    ObjectId operator()(ObjectId id) const;

private:
    std::span<const Entry> sorted_;
};

struct FieldInfo {
    std::string name;
    ValueKind kind = ValueKind::None; // kind of the value; List for lists and arrays
    std::function<Value(const Component&)> get;
    // Writes the field; on a value of the wrong kind leaves it unchanged and returns false
    // with a message in `error`.
    std::function<bool(Component&, const Value&, std::string& error)> set;
    // Copies the field of `from` into `to` (a component of the same type), references remapped:
    // what cloning does, without going through a Value.
    std::function<void(Component& to, const Component& from, const IdRemap& remap)> copy;
};

// Bool and Several are for scripts only: a button or an animation event passes one of the others.
enum class ArgKind { None, Int, Float, String, Object, Bool, Several };

struct OperationInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::vector<ArgKind> args; // with Several: the kind of each argument, in order
    // Calls the operation; the argument is converted to `arg` (an int is accepted as a float);
    // with Several it is a list of the arguments. Returns false with a message when the
    // argument does not fit.
    std::function<bool(Component&, const Value&, std::string& error)> invoke;
};

struct TypeInfo {
    std::string name;
    std::function<std::unique_ptr<Component>()> create; // null for abstract bases
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    bool updates = false;      // the class overrides Update
    bool fixedUpdates = false; // the class overrides FixedUpdate

    const FieldInfo* FindField(std::string_view fieldName) const;
    const OperationInfo* FindOperation(std::string_view operationName) const;
};

// Every registered component class, by name.
class TypeRegistry {
public:
    static void Add(const TypeInfo& type);
    static const TypeInfo* Find(std::string_view name);
    static const std::vector<const TypeInfo*>& All();
};

const char* ArgKindName(ArgKind kind);

} // namespace platform

// Inside a component class: declares its reflected type.
#define PLATFORM_COMPONENT(Type)                                                                             \
public:                                                                                                      \
    static const ::platform::TypeInfo& StaticType();                                                         \
    const ::platform::TypeInfo& GetType() const override {                                                   \
        return StaticType();                                                                                 \
    }
