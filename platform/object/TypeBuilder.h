#pragma once
// TypeBuilder: how a component class describes itself. In the class:
//
//     class Mover : public Component {
//         PLATFORM_COMPONENT(Mover)
//     public:
//         float speed = 1;
//         Ref<Transform> target;
//         void Stop();
//         static void Describe(TypeBuilder<Mover>& t) {
//             t.PLATFORM_FIELD(speed).PLATFORM_FIELD(target).PLATFORM_OPERATION(Stop);
//         }
//     };
//
// and once in its .cpp: PLATFORM_REGISTER(Mover). The macros take the member itself, so
// each name is written once and a misspelt one fails to compile. Field, Property and
// Operation take a name of their own where the reflected name differs from the member's.
//
// Field types: bool, int, float, std::string, Vec2, Vec3, Color, Ref<T>, AssetRef<T>,
// std::vector and std::array of those. A Ref<SomeComponent> accepts a scene object and
// takes its component of that type. Operations take no argument, an int, a float, a string
// or an object reference (GameObject* or a component pointer); an operation of several such
// arguments (flags too) is invoked with a list of them. An enum field needs its names
// (EnumNames<E>, given beside the enum) and platform/object/EnumField.h in the .cpp that
// describes the class.

#include "platform/object/Asset.h"
#include "platform/object/GameObject.h"
#include "platform/object/Reflection.h"

#include <array>
#include <tuple>
#include <type_traits>
#include <vector>

namespace platform {

template <class T> struct FieldTraits;
template <class E> struct EnumNames; // see platform/object/EnumField.h

template <> struct FieldTraits<bool> {
    static constexpr ValueKind kind = ValueKind::Bool;
    static Value To(bool x) { return Value::Bool(x); }
    static bool From(const Value& v, bool& out, std::string&) {
        if (v.kind != ValueKind::Bool)
            return false;
        out = v.b;
        return true;
    }
};

template <> struct FieldTraits<int> {
    static constexpr ValueKind kind = ValueKind::Int;
    static Value To(int x) { return Value::Int(x); }
    static bool From(const Value& v, int& out, std::string&) {
        if (v.kind != ValueKind::Int)
            return false;
        out = v.i;
        return true;
    }
};

template <> struct FieldTraits<float> {
    static constexpr ValueKind kind = ValueKind::Float;
    static Value To(float x) { return Value::Float(x); }
    static bool From(const Value& v, float& out, std::string&) {
        if (!v.IsNumber())
            return false;
        out = v.AsFloat();
        return true;
    }
};

template <> struct FieldTraits<std::string> {
    static constexpr ValueKind kind = ValueKind::String;
    static Value To(const std::string& x) { return Value::String(x); }
    static bool From(const Value& v, std::string& out, std::string&) {
        if (v.kind != ValueKind::String)
            return false;
        out = v.s;
        return true;
    }
};

template <> struct FieldTraits<Vec3> {
    static constexpr ValueKind kind = ValueKind::Vec3;
    static Value To(Vec3 x) { return Value::Vector(x); }
    static bool From(const Value& v, Vec3& out, std::string&) {
        if (v.kind != ValueKind::Vec3)
            return false;
        out = v.v;
        return true;
    }
};

template <> struct FieldTraits<Vec2> {
    static constexpr ValueKind kind = ValueKind::Vec3;
    static Value To(Vec2 x) { return Value::Vector({x.x, x.y, 0}); }
    static bool From(const Value& v, Vec2& out, std::string&) {
        if (v.kind != ValueKind::Vec3)
            return false;
        out = {v.v.x, v.v.y};
        return true;
    }
};

template <> struct FieldTraits<Color> {
    static constexpr ValueKind kind = ValueKind::Color;
    static Value To(Color x) { return Value::Colour(x); }
    static bool From(const Value& v, Color& out, std::string&) {
        if (v.kind != ValueKind::Color)
            return false;
        out = v.c;
        return true;
    }
};

// The object a reference value names, converted to T: a component reference given a scene
// object takes that object's T; a GameObject reference given a component takes its object.
template <class T> T* ResolveReference(ObjectId id) {
    Object* o = Object::Find(id);
    if (!o)
        return nullptr;
    if (T* direct = dynamic_cast<T*>(o))
        return direct;
    if constexpr (std::is_same_v<T, GameObject>) {
        if (auto* c = dynamic_cast<Component*>(o))
            return &c->gameObject();
    } else {
        if (auto* g = dynamic_cast<GameObject*>(o))
            return g->GetComponent<T>();
        if (auto* c = dynamic_cast<Component*>(o))
            return c->gameObject().GetComponent<T>();
    }
    return nullptr;
}

template <class T> struct FieldTraits<Ref<T>> {
    static constexpr ValueKind kind = ValueKind::Object;
    static Value To(const Ref<T>& x) { return Value::ObjectRef(x ? x.Id() : ObjectId{}); }
    static bool From(const Value& v, Ref<T>& out, std::string& error) {
        if (v.kind == ValueKind::None) {
            out = nullptr;
            return true;
        }
        if (v.kind != ValueKind::Object)
            return false;
        T* target = ResolveReference<T>(v.object);
        if (v.object && !target) {
            error = "the referenced object is gone or has no component of the field's type";
            return false;
        }
        out = target;
        return true;
    }
};

template <class T> struct FieldTraits<AssetRef<T>> {
    static constexpr ValueKind kind = ValueKind::Asset;
    static Value To(const AssetRef<T>& x) { return Value::AssetPath(x ? x->path : std::string{}); }
    static bool From(const Value& v, AssetRef<T>& out, std::string& error) {
        if (v.kind == ValueKind::None ||
            ((v.kind == ValueKind::Asset || v.kind == ValueKind::String) && v.s.empty())) {
            out = nullptr;
            return true;
        }
        if (v.kind != ValueKind::Asset && v.kind != ValueKind::String)
            return false;
        if (out && out->path == v.s)
            return true;
        AssetSource* source = CurrentAssetSource();
        if (!source) {
            error = "no resource layer to load \"" + v.s + "\"";
            return false;
        }
        auto loaded = std::dynamic_pointer_cast<const T>(source->LoadAsset(typeid(T), v.s, error));
        if (!loaded)
            return false;
        out = std::move(loaded);
        return true;
    }
};

template <class T> struct FieldTraits<std::vector<T>> {
    static constexpr ValueKind kind = ValueKind::List;
    static Value To(const std::vector<T>& x) {
        Value r = Value::List({});
        r.list.reserve(x.size());
        for (const T& item : x)
            r.list.push_back(FieldTraits<T>::To(item));
        return r;
    }
    static bool From(const Value& v, std::vector<T>& out, std::string& error) {
        if (v.kind != ValueKind::List)
            return false;
        std::vector<T> items(v.list.size());
        for (size_t i = 0; i < v.list.size(); ++i)
            if (!FieldTraits<T>::From(v.list[i], items[i], error))
                return false;
        out = std::move(items);
        return true;
    }
};

template <class T, size_t N> struct FieldTraits<std::array<T, N>> {
    static constexpr ValueKind kind = ValueKind::List;
    static Value To(const std::array<T, N>& x) {
        Value r = Value::List({});
        for (const T& item : x)
            r.list.push_back(FieldTraits<T>::To(item));
        return r;
    }
    static bool From(const Value& v, std::array<T, N>& out, std::string& error) {
        if (v.kind != ValueKind::List || v.list.size() != N) {
            error = "expected a list of " + std::to_string(N);
            return false;
        }
        std::array<T, N> items = out;
        for (size_t i = 0; i < N; ++i)
            if (!FieldTraits<T>::From(v.list[i], items[i], error))
                return false;
        out = items;
        return true;
    }
};

// Points the references held in a copied field value at the copies of their targets.
template <class F> void RemapReferences(F&, const IdRemap&) {}
template <class T> void RemapReferences(Ref<T>& ref, const IdRemap& remap) {
    if (ref.Id())
        ref = ResolveReference<T>(remap(ref.Id()));
}
template <class T> void RemapReferences(std::vector<Ref<T>>& refs, const IdRemap& remap) {
    for (Ref<T>& ref : refs)
        RemapReferences(ref, remap);
}
template <class T, size_t N> void RemapReferences(std::array<Ref<T>, N>& refs, const IdRemap& remap) {
    for (Ref<T>& ref : refs)
        RemapReferences(ref, remap);
}

template <class A> struct ArgTraits;
template <> struct ArgTraits<void> { static constexpr ArgKind kind = ArgKind::None; };
template <> struct ArgTraits<int> {
    static constexpr ArgKind kind = ArgKind::Int;
    static bool From(const Value& v, int& out) {
        if (v.kind != ValueKind::Int)
            return false;
        out = v.i;
        return true;
    }
};
template <> struct ArgTraits<bool> {
    static constexpr ArgKind kind = ArgKind::Bool;
    static bool From(const Value& v, bool& out) {
        if (v.kind != ValueKind::Bool)
            return false;
        out = v.b;
        return true;
    }
};
template <> struct ArgTraits<float> {
    static constexpr ArgKind kind = ArgKind::Float;
    static bool From(const Value& v, float& out) {
        if (!v.IsNumber())
            return false;
        out = v.AsFloat();
        return true;
    }
};
template <> struct ArgTraits<std::string> {
    static constexpr ArgKind kind = ArgKind::String;
    static bool From(const Value& v, std::string& out) {
        if (v.kind != ValueKind::String)
            return false;
        out = v.s;
        return true;
    }
};
template <class T> struct ArgTraits<T*> {
    static constexpr ArgKind kind = ArgKind::Object;
    static bool From(const Value& v, T*& out) {
        if (v.kind == ValueKind::None) {
            out = nullptr;
            return true;
        }
        if (v.kind != ValueKind::Object)
            return false;
        out = ResolveReference<T>(v.object);
        return out != nullptr || !v.object;
    }
};

// A member chosen by name inside Describe, before the class it belongs to is known: the
// builder of class T asks it for &T::member. Made by the PLATFORM_FIELD family below.
template <class Pick> struct MemberPick {
    Pick pick;
    template <class T> auto Of() const { return pick(static_cast<T*>(nullptr)); }
};
// Spelled out for compilers without deduction for aggregates (clang before 17, so the web build's).
template <class Pick> MemberPick(Pick) -> MemberPick<Pick>;

template <class P> struct MemberPointer;
template <class M, class C> struct MemberPointer<M C::*> {
    using Member = M; // the data type, or the function type of a member function
};

template <class T> class TypeBuilder {
    // The picked member as a pointer to a member of T (an inherited member is named through
    // its base class).
    template <class Pick> static auto Picked(MemberPick<Pick> m) {
        using P = decltype(m.template Of<T>());
        return static_cast<typename MemberPointer<P>::Member T::*>(m.template Of<T>());
    }

public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // Field, Property and Operation below, given members picked by PLATFORM_FIELD,
    // PLATFORM_PROPERTY or PLATFORM_OPERATION.
    template <class Pick> TypeBuilder& Field(const char* name, MemberPick<Pick> member) {
        return Field(name, Picked(member));
    }
    template <class Get, class Set>
    TypeBuilder& Property(const char* name, MemberPick<Get> getter, MemberPick<Set> setter) {
        return Property(name, Picked(getter), Picked(setter));
    }
    template <class Pick> TypeBuilder& Operation(const char* name, MemberPick<Pick> op) {
        return Operation(name, Picked(op));
    }

    // A public data member.
    template <class F> TypeBuilder& Field(const char* name, F T::*member) {
        using Traits = FieldTraits<F>;
        info_.fields.push_back(
            FieldInfo{name, Traits::kind,
                      [member](const Component& c) { return Traits::To(static_cast<const T&>(c).*member); },
                      [member, name](Component& c, const Value& v, std::string& error) {
                          if (Traits::From(v, static_cast<T&>(c).*member, error))
                              return true;
                          if (error.empty())
                              error = std::string("field ") + name + " takes " + KindName(Traits::kind) +
                                      ", not " + KindName(v.kind);
                          return false;
                      },
                      [member](Component& to, const Component& from, const IdRemap& remap) {
                          F& field = static_cast<T&>(to).*member;
                          field = static_cast<const T&>(from).*member;
                          RemapReferences(field, remap);
                      }});
        return *this;
    }

    // A value read and written through a getter and a setter.
    template <class F, class G>
    TypeBuilder& Property(const char* name, F (T::*getter)() const, void (T::*setter)(G)) {
        using Plain = std::remove_cvref_t<F>;
        using Traits = FieldTraits<Plain>;
        info_.fields.push_back(FieldInfo{
            name, Traits::kind,
            [getter](const Component& c) { return Traits::To((static_cast<const T&>(c).*getter)()); },
            [setter, getter, name](Component& c, const Value& v, std::string& error) {
                Plain value = (static_cast<const T&>(c).*getter)();
                if (!Traits::From(v, value, error)) {
                    if (error.empty())
                        error = std::string("field ") + name + " takes " + KindName(Traits::kind);
                    return false;
                }
                (static_cast<T&>(c).*setter)(value);
                return true;
            },
            [setter, getter](Component& to, const Component& from, const IdRemap& remap) {
                Plain value = (static_cast<const T&>(from).*getter)();
                RemapReferences(value, remap);
                (static_cast<T&>(to).*setter)(value);
            }});
        return *this;
    }

    // An operation that can be invoked by name; its result, if any, is ignored.
    template <class R> TypeBuilder& Operation(const char* name, R (T::*op)()) {
        info_.operations.push_back(
            OperationInfo{name, ArgKind::None, {}, [op](Component& c, const Value&, std::string&) {
                              (static_cast<T&>(c).*op)();
                              return true;
                          }});
        return *this;
    }

    template <class R, class A> TypeBuilder& Operation(const char* name, R (T::*op)(A)) {
        using Arg = std::remove_cvref_t<A>;
        using Traits = ArgTraits<Arg>;
        info_.operations.push_back(OperationInfo{
            name, Traits::kind, {}, [op, name](Component& c, const Value& v, std::string& error) {
                Arg arg{};
                if (!Traits::From(v, arg)) {
                    error = std::string("operation ") + name + " takes " + ArgKindName(Traits::kind) +
                            ", not " + KindName(v.kind);
                    return false;
                }
                (static_cast<T&>(c).*op)(arg);
                return true;
            }});
        return *this;
    }

    // An operation of several arguments, invoked with a list of them (scripts call it so).
    template <class R, class A, class B, class... More>
    TypeBuilder& Operation(const char* name, R (T::*op)(A, B, More...)) {
        using Args = std::tuple<std::remove_cvref_t<A>, std::remove_cvref_t<B>, std::remove_cvref_t<More>...>;
        constexpr size_t count = std::tuple_size_v<Args>;
        OperationInfo info{name, ArgKind::Several, {}, {}};
        [&]<size_t... I>(std::index_sequence<I...>) {
            (info.args.push_back(ArgTraits<std::tuple_element_t<I, Args>>::kind), ...);
            info.invoke = [op, name](Component& c, const Value& v, std::string& error) {
                if (v.kind != ValueKind::List || v.list.size() != count) {
                    error =
                        std::string("operation ") + name + " takes " + std::to_string(count) + " arguments";
                    return false;
                }
                Args args{};
                bool fits = true;
                ((fits = fits && Convert<std::tuple_element_t<I, Args>>(v.list[I], std::get<I>(args), name, I,
                                                                        error)),
                 ...);
                if (!fits)
                    return false;
                (static_cast<T&>(c).*op)(std::get<I>(args)...);
                return true;
            };
        }
        (std::make_index_sequence<count>{});
        info_.operations.push_back(std::move(info));
        return *this;
    }

    // Adds the fields and operations of a base class.
    template <class B> TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        TypeBuilder<B> base(info_);
        B::Describe(base);
        return *this;
    }

private:
    // One argument of an operation of several, converted; the error names its place.
    template <class Arg>
    static bool Convert(const Value& v, Arg& out, const char* name, size_t index, std::string& error) {
        if (ArgTraits<Arg>::From(v, out))
            return true;
        error = std::string("operation ") + name + " takes " + ArgKindName(ArgTraits<Arg>::kind) +
                " as argument " + std::to_string(index + 1) + ", not " + KindName(v.kind);
        return false;
    }

    TypeInfo& info_;
};

template <class T> TypeInfo BuildTypeInfo(const char* name) {
    TypeInfo info;
    info.name = name;
    if constexpr (!std::is_abstract_v<T>)
        info.create = [] { return std::unique_ptr<Component>(new T()); };
    // A class declares a hook when taking its address names a class other than Component.
    info.updates = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    info.fixedUpdates = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
    TypeBuilder<T> builder(info);
    T::Describe(builder);
    return info;
}

struct TypeRegistrar {
    explicit TypeRegistrar(const TypeInfo& info) { TypeRegistry::Add(info); }
};

} // namespace platform

// Once per component class, in its .cpp file (inside the class's namespace).
#define PLATFORM_REGISTER(Type)                                                                              \
    const ::platform::TypeInfo& Type::StaticType() {                                                         \
        static const ::platform::TypeInfo info = ::platform::BuildTypeInfo<Type>(#Type);                     \
        return info;                                                                                         \
    }                                                                                                        \
    static const ::platform::TypeRegistrar platformRegistrar##Type(Type::StaticType());

// Inside Describe, chained on the builder: a data member, a getter with its setter, and an
// operation, each reflected under the member's own name.
#define PLATFORM_FIELD(member) Field(#member, PLATFORM_PICK(member))
#define PLATFORM_PROPERTY(getter, setter) Property(#getter, PLATFORM_PICK(getter), PLATFORM_PICK(setter))
#define PLATFORM_OPERATION(op) Operation(#op, PLATFORM_PICK(op))
#define PLATFORM_PICK(member)                                                                                \
    ::platform::MemberPick {                                                                                 \
        [](auto* self) { return &std::remove_pointer_t<decltype(self)>::member; }                            \
    }
