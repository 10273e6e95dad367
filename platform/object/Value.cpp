/*
 * Turns a Value into JSON-like text and a ValueKind into a phrase for error messages. ToString
 * switches on the kind, reads the member that kind uses and passes numbers and text to the
 * file-local helpers; lists recurse through it. References are looked up during the call, so their
 * text depends on which objects exist then.
 */
#include "platform/object/Value.h"

#include "platform/object/GameObject.h"

#include <cstdio>
#include <initializer_list>

namespace platform {
namespace {

std::string Number(float f) {
    char buffer[32];
    // Nine significant digits are enough to read back the same float: 0.1f prints as 0.100000001,
    // while 2.0f stays 2.
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(f));
    return buffer;
}

// "[1, 2, 3]", built by appending: g++ 12 warns falsely on "[" + std::string&&.
std::string Bracketed(std::initializer_list<float> numbers) {
    std::string out = "[";
    for (float n : numbers) {
        if (out.size() > 1)
            out += ", ";
        out += Number(n);
    }
    return out += "]";
}

std::string Quoted(const std::string& s) {
    std::string out = "\"";
    for (char ch : s) {
        // The backslash goes in first and the character itself follows below; a newline must skip
        // that append, or a raw line break would follow its escape.
        if (ch == '"' || ch == '\\')
            out += '\\';
        if (ch == '\n') {
            out += "\\n";
            continue;
        }
        out += ch;
    }
    return out + "\"";
}

} // namespace

std::string ToString(const Value& value) {
    switch (value.kind) {
    case ValueKind::None:
        return "null";
    case ValueKind::Bool:
        return value.b ? "true" : "false";
    case ValueKind::Int:
        return std::to_string(value.i);
    case ValueKind::Float:
        return Number(value.f);
    case ValueKind::String:
    case ValueKind::Asset:
        return Quoted(value.s);
    case ValueKind::Vec3:
        return Bracketed({value.v.x, value.v.y, value.v.z});
    case ValueKind::Color:
        return Bracketed({value.c.r, value.c.g, value.c.b, value.c.a});
    case ValueKind::Object: {
        // An id that no longer finds an object prints as null, just like an empty value; a
        // component prints as "Door:Mover", its object's name and its type.
        Object* o = Object::Find(value.object);
        if (!o)
            return "null";
        if (auto* g = dynamic_cast<GameObject*>(o))
            return Quoted(g->name());
        if (auto* c = dynamic_cast<Component*>(o))
            return Quoted(c->gameObject().name() + ":" + c->GetType().name);
        return "null";
    }
    case ValueKind::List: {
        std::string out = "[";
        for (size_t i = 0; i < value.list.size(); ++i)
            out += (i ? ", " : "") + ToString(value.list[i]);
        return out + "]";
    }
    }
    return "null";
}

// Each phrase carries its article so that it fits into a sentence, as in "field speed takes a
// number, not a string".
const char* KindName(ValueKind kind) {
    switch (kind) {
    case ValueKind::None:
        return "nothing";
    case ValueKind::Bool:
        return "a flag";
    case ValueKind::Int:
        return "an integer";
    case ValueKind::Float:
        return "a number";
    case ValueKind::String:
        return "a string";
    case ValueKind::Vec3:
        return "a vector";
    case ValueKind::Color:
        return "a colour";
    case ValueKind::Object:
        return "an object";
    case ValueKind::Asset:
        return "a resource path";
    case ValueKind::List:
        return "a list";
    }
    return "?";
}

} // namespace platform
