#pragma once
// A clip's curve resolved on one animator's object: the transform, object or component and the
// reflected field it writes, found once so that applying it each frame looks nothing up.

#include "platform/object/Object.h"

#include <string>

namespace platform {

struct AnimationCurve;
struct FieldInfo;
class Transform;

struct CurveBinding {
    const AnimationCurve* curve = nullptr;
    ObjectId target;                  // a Transform, GameObject or Component, by the curve's property
    const FieldInfo* field = nullptr; // CurveProperty::Field only
    bool stepped = false;             // flags: hold each key until the next
};

// Resolves `curve` under `root` (its path of child names, then its component and field); false
// with a message when one of them is missing.
bool BindCurve(const AnimationCurve& curve, Transform& root, CurveBinding& out, std::string& error);

// Writes the curve's value at `time` seconds of its clip; nothing when the target is gone.
void ApplyCurve(const CurveBinding& binding, float time);

} // namespace platform
