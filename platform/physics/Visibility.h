#pragma once
// Visibility: which sprites the main camera sees, and the notice when one stops being seen.
//
// Run() (frame step 7, before the deferred destroys) tests every enabled SpriteRenderer on an
// active object: it is visible while its world bounds meet the main camera's view. When a
// renderer that was visible is no longer, OnBecameInvisible() is called on every enabled
// component of its object, once per such change. A renderer never seen gets nothing, and one
// that is disabled or deactivated starts again as never seen. Without a camera nothing changes.

#include "platform/object/Ref.h"

#include <cstddef>
#include <vector>

namespace platform {

class Camera;
class SpriteRenderer;

class Visibility {
public:
    Visibility() = default;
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
    std::vector<Ref<Camera>> cameras_;           // in the order they were enabled
    std::vector<Ref<SpriteRenderer>> renderers_; // each knows its index here
    std::vector<Ref<SpriteRenderer>> left_;      // this pass's renderers that left the view
};

} // namespace platform
