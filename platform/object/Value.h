#pragma once
// Value: a reflected field's or an operation argument's value in a form that content files,
// cloning and the script driver share. Assets are carried by their resource path.

#include "platform/object/Object.h"
#include "platform/object/Vector.h"

#include <string>
#include <vector>

namespace platform {

enum class ValueKind { None, Bool, Int, Float, String, Vec3, Color, Object, Asset, List };

struct Value {
    ValueKind kind = ValueKind::None;
    bool b = false;
    int i = 0;
    float f = 0;
    std::string s;   // String, or the path of an Asset
    Vec3 v;          // Vec3 (a Vec2 field uses x, y)
    Color c;         // Color
    ObjectId object; // Object: a scene object or component
    std::vector<Value> list;

    static Value Bool(bool x) {
        Value r;
        r.kind = ValueKind::Bool;
        r.b = x;
        return r;
    }
    static Value Int(int x) {
        Value r;
        r.kind = ValueKind::Int;
        r.i = x;
        return r;
    }
    static Value Float(float x) {
        Value r;
        r.kind = ValueKind::Float;
        r.f = x;
        return r;
    }
    static Value String(std::string x) {
        Value r;
        r.kind = ValueKind::String;
        r.s = std::move(x);
        return r;
    }
    static Value Vector(Vec3 x) {
        Value r;
        r.kind = ValueKind::Vec3;
        r.v = x;
        return r;
    }
    static Value Colour(Color x) {
        Value r;
        r.kind = ValueKind::Color;
        r.c = x;
        return r;
    }
    static Value ObjectRef(ObjectId x) {
        Value r;
        r.kind = ValueKind::Object;
        r.object = x;
        return r;
    }
    static Value AssetPath(std::string path) {
        Value r;
        r.kind = ValueKind::Asset;
        r.s = std::move(path);
        return r;
    }
    static Value List(std::vector<Value> items) {
        Value r;
        r.kind = ValueKind::List;
        r.list = std::move(items);
        return r;
    }

    bool IsNumber() const { return kind == ValueKind::Int || kind == ValueKind::Float; }
    float AsFloat() const { return kind == ValueKind::Int ? static_cast<float>(i) : f; }
};

// Human-readable form used by the script driver's get and dump (JSON-like).
std::string ToString(const Value& value);
const char* KindName(ValueKind kind);

} // namespace platform
