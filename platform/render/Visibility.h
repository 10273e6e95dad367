#pragma once
// Visibility: which sprites the main camera sees, and the notice when one stops being seen.
//
// Run() (frame step 7, before the deferred destroys) tests every enabled SpriteRenderer on an
// active object: it is visible while its world bounds meet the main camera's view. Bounds are
// kept from pass to pass and made again only for renderers whose transform (or a parent) moved
// or whose size changed. When a
// renderer that was visible is no longer, OnBecameInvisible() is called on every enabled
// component of its object, once per such change. A renderer never seen gets nothing, and one
// that is disabled or deactivated starts again as never seen. Without a camera nothing changes.

#include "platform/object/Ref.h"
#include "platform/physics/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class Camera;
class SpriteRenderer;
class Transform;

class Visibility {
public:
    Visibility();
    Visibility(const Visibility&) = delete;
    Visibility& operator=(const Visibility&) = delete;

    // Updates every renderer's visibility and delivers OnBecameInvisible (see above).
    void Run();

    // See Camera::Main.
    Camera* MainCamera() const;
    size_t rendererCount() const { return renderers_.size(); } // enabled, on active objects

    // --- used by Camera and SpriteRenderer as they are enabled and disabled ---------------
    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Add(SpriteRenderer& renderer);
    void Remove(SpriteRenderer& renderer);

private:
    // A registered renderer with what the pass needs of it side by side, so a renderer whose
    // transform has not moved since the last pass costs a look at its stamp and its size.
    // Renderers leave the list in OnDisable, which every live renderer passes through before it
    // is deleted (the world deletes without hooks only when the engine, this pass first, goes).
    struct Entry {
        SpriteRenderer* renderer;
        const Transform* transform;
        std::uint64_t stamp; // the transform's world stamp that `bounds` was made for
        Vec2 size;           // and the renderer's size
        Bounds2D bounds;
    };
    void Take(size_t slot); // removes the entry at `slot`, keeping the others' indices right

    std::vector<Ref<Camera>> cameras_;      // in the order they were enabled
    std::vector<Entry> renderers_;          // each renderer knows its index here
    std::vector<Ref<SpriteRenderer>> left_; // this pass's renderers that left the view
};

} // namespace platform
