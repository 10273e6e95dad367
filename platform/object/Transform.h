#pragma once
// Transform: position, rotation about z and scale of a GameObject relative to its parent,
// and the object's place among its siblings. Every GameObject has exactly one, its first
// component. Positions are in world units, angles in degrees (counter-clockwise).

#include "platform/object/Affine2D.h"
#include "platform/object/Component.h"
#include "platform/object/Vector.h"

#include <cstdint>
#include <vector>

namespace platform {

// Told when a watched transform's world values change (it or a parent moved): once, at the
// first change after they were last read.
class MoveWatcher {
public:
    virtual void Moved(std::uint32_t tag) = 0;

protected:
    ~MoveWatcher() = default;
};

class Transform final : public Component {
    PLATFORM_COMPONENT(Transform)
public:
    static void Describe(TypeBuilder<Transform>& t);

    // --- local values (relative to the parent) ---------------------------------------
    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) {
        if (p != localPosition_) {
            localPosition_ = p;
            MarkMoved();
        }
    }
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) {
        if (degrees != localRotation_) {
            localRotation_ = degrees;
            MarkMoved();
        }
    }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) {
        if (s != localScale_) {
            localScale_ = s;
            MarkMoved();
        }
    }

    // --- world values ------------------------------------------------------------------
    // World values are cached: computed on the first ask after the transform or one of its
    // parents moved, then read as they are.
    Affine2D worldMatrix() const { // local x, y to world x, y, through every parent
        if (moved_)
            UpdateWorld();
        return world_;
    }
    // Changes whenever the world matrix changes (never 0), so what is derived from the matrix
    // (a sprite's bounds) can be cached against it.
    std::uint64_t worldStamp() const {
        if (moved_)
            UpdateWorld();
        return worldStamp_;
    }
    Vec3 position() const;
    void SetPosition(Vec3 world);
    float rotation() const; // degrees
    void SetRotation(float worldDegrees);
    Vec3 lossyScale() const;
    Vec3 up() const;    // world direction of the local +y axis, unit length
    Vec3 right() const; // world direction of the local +x axis, unit length
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    // Moves along the object's own axes (rotation applied, scale not).
    void Translate(Vec3 delta);
    // Moves in world axes.
    void TranslateWorld(Vec3 delta);
    // Adds to the rotation about z.
    void Rotate(float degrees);
    // Turns position and rotation about a world point, about the z axis.
    void RotateAround(Vec3 worldPoint, float degrees);

    // --- hierarchy ---------------------------------------------------------------------
    Transform* parent() const { return parent_; }
    // One watcher per transform (the visibility pass), told with its tag; null for none.
    void Watch(MoveWatcher* watcher, std::uint32_t tag) {
        watcher_ = watcher;
        watchTag_ = tag;
    }
    MoveWatcher* watcher() const { return watcher_; }
    std::uint32_t watchTag() const { return watchTag_; }

    // Re-parents (null: to the root of the object's scene). keepWorld keeps the world
    // position, rotation and scale; otherwise the local values are kept.
    void SetParent(Transform* newParent, bool keepWorld = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const; // null when out of range
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const; // true for itself too
    // The descendant at a path of child names separated by '/', or null.
    Transform* Find(std::string_view path) const;

private:
    friend class World;
    friend class GameObject;

    // Marks the world values of this transform and its subtree for recomputing. A moved
    // transform's children are all moved too, so the walk stops at the first that already is.
    void MarkMoved() {
        if (moved_)
            return;
        moved_ = true;
        if (watcher_)
            watcher_->Moved(watchTag_);
        for (Transform* child : children_)
            child->MarkMoved();
    }
    void UpdateWorld() const;

    Vec3 localPosition_;
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    PoolVector<Transform*> children_;
    // The cache of world values.
    mutable Affine2D world_;
    mutable float worldZ_ = 0; // the sum of the local z of the object and its parents
    mutable std::uint64_t worldStamp_ = 0;
    mutable bool moved_ = true;
    MoveWatcher* watcher_ = nullptr;
    std::uint32_t watchTag_ = 0;
};

} // namespace platform
