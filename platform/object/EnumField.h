#pragma once
// Lets an enum be a reflected field, written in content files and scripts as one of its names.
// Give the enum its names once:
//
//     template <> struct EnumNames<FillMethod> {
//         static constexpr std::array<const char*, 4> names{"none", "horizontal", "vertical", "radial360"};
//     };
//
// in enum order, beside the enum; then, where this header is included (the .cpp that describes
// the class), TypeBuilder::Field accepts a field of that enum.

#include "platform/object/TypeBuilder.h"

#include <array>
#include <string>
#include <type_traits>

namespace platform {

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::names;
};

// The name of an enum value ("?" for a value outside the list).
template <NamedEnum E> const char* EnumName(E value) {
    auto index = static_cast<size_t>(value);
    return index < EnumNames<E>::names.size() ? EnumNames<E>::names[index] : "?";
}

template <class E>
requires NamedEnum<E>
struct FieldTraits<E> {
    static constexpr ValueKind kind = ValueKind::String;
    static Value To(E x) { return Value::String(EnumName(x)); }
    static bool From(const Value& v, E& out, std::string& error) {
        if (v.kind != ValueKind::String)
            return false;
        const auto& names = EnumNames<E>::names;
        for (size_t i = 0; i < names.size(); ++i)
            if (v.s == names[i]) {
                out = static_cast<E>(i);
                return true;
            }
        error = "\"" + v.s + "\" is not one of";
        for (size_t i = 0; i < names.size(); ++i)
            error += std::string(i ? ", " : " ") + names[i];
        return false;
    }
};

} // namespace platform
