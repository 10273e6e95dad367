/*
 * Keeps the local position, rotation and scale of an object and derives its world values through
 * the chain of parents. Changes to local values mark the subtree as moved, and the next read of
 * the matrix recomputes it, pulling in the parents' matrices first. World setters convert their
 * argument to local values, so a transform stores nothing in world terms but that cache.
 * Re-parenting and sibling order edit the parent's child list, or the world's root list when there
 * is no parent.
 */
#include "platform/object/Transform.h"

#include "platform/object/GameObject.h"
#include "platform/object/TypeBuilder.h"
#include "platform/object/World.h"

#include <algorithm>
#include <cmath>

namespace platform {

// Goes through the setters, so values written by reflection also mark the subtree as moved.
void Transform::Describe(TypeBuilder<Transform>& t) {
    t.Property("position", &Transform::localPosition, &Transform::SetLocalPosition);
    t.Property("rotation", &Transform::localRotation, &Transform::SetLocalRotation);
    t.Property("scale", &Transform::localScale, &Transform::SetLocalScale);
}

PLATFORM_REGISTER(Transform)

namespace {

Affine2D LocalOf(const Transform& t) {
    return Affine2D::FromLocal(t.localPosition().xy(), t.localRotation(), t.localScale().xy());
}

// Solves the 2x2 system by its determinant. With columns (2, 0) and (0, 4) and translation (10,
// 0), world (14, 8) gives (2, 2).
Vec2 Inverse(const Affine2D& m, Vec2 world) {
    float det = m.col0.x * m.col1.y - m.col0.y * m.col1.x;
    // A zero scale on an axis flattens the matrix, so no inverse exists.
    if (det == 0)
        return {0, 0};
    Vec2 d = world - m.translation;
    return {(m.col1.y * d.x - m.col1.x * d.y) / det, (-m.col0.y * d.x + m.col0.x * d.y) / det};
}

Vec3 Rotated(Vec3 v, float degrees) {
    float r = degrees * kDegToRad;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs * v.x - sn * v.y, sn * v.x + cs * v.y, v.z};
}

} // namespace

void Transform::UpdateWorld() const {
    // One counter serves all transforms; incrementing before use keeps 0 for "not yet computed".
    static std::uint64_t stamps = 0;
    world_ = LocalOf(*this);
    worldZ_ = localPosition_.z;
    if (parent_) {
        // This call refreshes the parent, so it must precede the read of its worldZ_ below.
        world_ = parent_->worldMatrix().After(world_);
        worldZ_ += parent_->worldZ_;
    }
    worldStamp_ = ++stamps;
    moved_ = false;
}

Vec3 Transform::position() const {
    // Read the matrix first: that brings worldZ_ up to date.
    Vec2 p = worldMatrix().translation;
    return {p.x, p.y, worldZ_};
}

void Transform::SetPosition(Vec3 world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

// Sums the angles without wrapping: 270 under a parent at 180 gives 450.
float Transform::rotation() const {
    float r = localRotation_;
    for (const Transform* p = parent_; p; p = p->parent_)
        r += p->localRotation_;
    return r;
}

void Transform::SetRotation(float worldDegrees) {
    SetLocalRotation(worldDegrees - (parent_ ? parent_->rotation() : 0.0f));
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_)
        s = {s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z};
    return s;
}

Vec3 Transform::up() const {
    return Rotated({0, 1, 0}, rotation());
}
Vec3 Transform::right() const {
    return Rotated({1, 0, 0}, rotation());
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec2 p = worldMatrix().Apply(local.xy());
    return {p.x, p.y, local.z + worldZ_};
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec2 p = Inverse(worldMatrix(), world.xy());
    return {p.x, p.y, world.z - worldZ_};
}

// At rotation 90, a delta of (1, 0) moves the object by (0, 1) in the world.
void Transform::Translate(Vec3 delta) {
    TranslateWorld(Rotated(delta, rotation()));
}

void Transform::TranslateWorld(Vec3 delta) {
    SetPosition(position() + delta);
}

void Transform::Rotate(float degrees) {
    SetLocalRotation(localRotation_ + degrees);
}

void Transform::RotateAround(Vec3 worldPoint, float degrees) {
    Vec3 offset = position() - worldPoint;
    SetPosition(worldPoint + Rotated(offset, degrees));
    Rotate(degrees);
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
    if (newParent == parent_)
        return;
    // IsChildOf counts the transform itself, so parenting to itself is refused here too.
    if (newParent && newParent->IsChildOf(*this))
        return; // would make a cycle
    World& world = gameObject().world();
    // Take the world values while the old parent is still linked.
    Vec3 pos = position();
    float rot = rotation();
    Vec3 scale = lossyScale();
    if (parent_)
        std::erase(parent_->children_, this);
    else
        world.RemoveRoot(gameObject());
    parent_ = newParent;
    MarkMoved();
    ++world.structureVersion_;
    if (parent_) {
        parent_->children_.push_back(this);
    } else {
        world.AddRoot(gameObject());
    }
    if (keepWorld) {
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
        // World scale 6 under a parent scale of 2 becomes local 3; a zero parent scale leaves the
        // value undivided.
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        SetLocalScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
        SetRotation(rot);
        SetPosition(pos);
    }
    world.UpdateActive(gameObject());
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount())
        return nullptr;
    return children_[index];
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return static_cast<int>(it - parent_->children_.begin());
    }
    const auto& roots = gameObject().world().roots();
    auto it = std::find(roots.begin(), roots.end(), &gameObject());
    return static_cast<int>(it - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto move = [index](auto& list, auto* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end())
            return;
        list.erase(it);
        // The index counts places after removal: moving A to 1 in A, B, C gives B, A, C.
        size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
        list.insert(list.begin() + static_cast<long>(at), item);
    };
    if (parent_)
        move(parent_->children_, this);
    else
        move(gameObject().world().roots_, &gameObject());
}

void Transform::SetAsLastSibling() {
    // Larger than any real list, so the clamp puts it at the end.
    SetSiblingIndex(1 << 30);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor)
            return true;
    return false;
}

// Takes the first child of each name and never backtracks to a later namesake. An empty path gives
// null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : at->children_)
            if (child->gameObject().name() == part) {
                next = child;
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at == this ? nullptr : at);
}

} // namespace platform
