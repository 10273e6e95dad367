/*
 * Links a clip's curves to live objects and writes their values. BindCurve searches by path,
 * component and field once and keeps the target's id; ApplyCurve then finds the target by that id,
 * evaluates the curve at a time and sets the property. The binding points at the curve without
 * owning it, so the clip must live as long as the binding is used.
 */
#include "platform/anim/CurveBinding.h"

#include "platform/anim/AnimationClip.h"
#include "platform/object/GameObject.h"

namespace platform {

bool BindCurve(const AnimationCurve& curve, Transform& root, CurveBinding& out, std::string& error) {
    Transform* at = curve.path.empty() ? &root : root.Find(curve.path);
    if (!at) {
        error = "no child \"" + curve.path + "\" for " + curve.property;
        return false;
    }
    // The transform is the target for position, rotation and scale; the cases below replace it for
    // the rest. The output is filled before later checks can fail, so it counts only when the
    // result is true.
    out = CurveBinding{&curve, at->Id(), nullptr, false};
    switch (curve.target) {
    case CurveProperty::Active:
        out.target = at->gameObject().Id();
        out.stepped = true;
        return true;
    case CurveProperty::Enabled:
    case CurveProperty::Field: {
        const TypeInfo* type = TypeRegistry::Find(curve.component);
        Component* component = type ? at->gameObject().GetComponent(*type) : nullptr;
        if (!component) {
            error = "\"" + (curve.path.empty() ? at->gameObject().name() : curve.path) + "\" has no " +
                    curve.component + " for " + curve.property;
            return false;
        }
        out.target = component->Id();
        if (curve.target == CurveProperty::Enabled) {
            out.stepped = true;
            return true;
        }
        out.field = type->FindField(curve.field); // checked against the type when the clip was read
        if (!out.field) {
            error = curve.component + " has no field " + curve.field;
            return false;
        }
        out.stepped = out.field->kind == ValueKind::Bool;
        return true;
    }
    default:
        return true;
    }
}

namespace {

float& Axis(Vec3& v, int i) {
    return i == 0 ? v.x : i == 1 ? v.y : v.z;
}
float& Channel(Color& c, int i) {
    return i == 0 ? c.r : i == 1 ? c.g : i == 2 ? c.b : c.a;
}

void SetField(Component& component, const FieldInfo& field, const AnimationCurve& curve,
              const std::array<float, 4>& v) {
    Value value;
    // A curve for one channel reads the whole value first, so the others keep what they have:
    // channel 1 of a vector changes y alone.
    if (curve.channel >= 0) {
        value = field.get(component);
        if (curve.colourChannel)
            Channel(value.c, curve.channel) = v[0];
        else
            Axis(value.v, curve.channel) = v[0];
    } else if (field.kind == ValueKind::Color) {
        value = Value::Colour({v[0], v[1], v[2], v[3]});
    } else if (field.kind == ValueKind::Bool) {
        value = Value::Bool(v[0] >= 0.5f);
    } else {
        value = Value::Float(v[0]);
    }
    std::string error; // the kinds were checked when the clip was read, so this stays empty
    field.set(component, value, error);
}

} // namespace

void ApplyCurve(const CurveBinding& binding, float time) {
    const AnimationCurve& curve = *binding.curve;
    // When the id no longer finds an object, the curve is skipped. The casts below rely on
    // BindCurve having chosen the id by the same curve.target.
    Object* target = Object::Find(binding.target);
    if (!target)
        return;
    std::array<float, 4> v{};
    curve.Evaluate(time, binding.stepped, v);
    switch (curve.target) {
    case CurveProperty::PositionX:
    case CurveProperty::PositionY:
    case CurveProperty::PositionZ: {
        auto& t = static_cast<Transform&>(*target);
        Vec3 p = t.localPosition();
        // Relies on PositionX, PositionY and PositionZ being consecutive: PositionZ gives 2, which
        // Axis maps to z. The other two axes are written back as read, so separate curves can
        // drive them.
        Axis(p, static_cast<int>(curve.target) - static_cast<int>(CurveProperty::PositionX)) = v[0];
        t.SetLocalPosition(p);
        break;
    }
    case CurveProperty::Rotation:
        static_cast<Transform&>(*target).SetLocalRotation(v[0]);
        break;
    case CurveProperty::ScaleX:
    case CurveProperty::ScaleY:
    case CurveProperty::ScaleZ: {
        auto& t = static_cast<Transform&>(*target);
        Vec3 s = t.localScale();
        Axis(s, static_cast<int>(curve.target) - static_cast<int>(CurveProperty::ScaleX)) = v[0];
        t.SetLocalScale(s);
        break;
    }
    case CurveProperty::Active: {
        auto& object = static_cast<GameObject&>(*target);
        // SetActive is called only on a change, not at every step; values from 0.5 up mean active.
        if (object.activeSelf() != (v[0] >= 0.5f))
            object.SetActive(v[0] >= 0.5f);
        break;
    }
    case CurveProperty::Enabled:
        static_cast<Component&>(*target).SetEnabled(v[0] >= 0.5f);
        break;
    case CurveProperty::Field:
        SetField(static_cast<Component&>(*target), *binding.field, curve, v);
        break;
    }
}

} // namespace platform
