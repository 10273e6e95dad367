#pragma once
// Visibility: which sprites the main camera sees, and the notice when one stops being seen.
//
// Run() (frame step 7, before the deferred destroys) keeps every enabled SpriteRenderer on an
// active object visible while its world bounds meet the main camera's view. When a renderer
// that was visible is no longer, OnBecameInvisible() is called on every enabled component of
// its object, once per such change. A renderer never seen gets nothing, and one that is
// disabled or deactivated starts again as never seen. Without a camera nothing changes.
//
// A pass touches only what can have changed: the renderers whose transform (or a parent) moved
// or whose size changed since the last pass (their transforms tell the pass as they move), and
// those near the view, found through bands of world height: the ones in the bands the view
// covers now, and the ones that were visible. A renderer far from the view that did not move
// costs nothing.

#include "platform/object/Ref.h"
#include "platform/object/Transform.h"
#include "platform/physics/Geometry.h"
#include "platform/system/Pool.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class Camera;
class SpriteRenderer;

class Visibility final : public MoveWatcher {
public:
    Visibility();
    Visibility(const Visibility&) = delete;
    Visibility& operator=(const Visibility&) = delete;

    // Updates the visibility of what can have changed and delivers OnBecameInvisible (see above).
    void Run();

    // See Camera::Main.
    Camera* MainCamera() const;
    size_t rendererCount() const { return live_; } // enabled, on active objects

    // --- used by Camera and SpriteRenderer as they are enabled and disabled ---------------
    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Add(SpriteRenderer& renderer);
    void Remove(SpriteRenderer& renderer);
    // A registered renderer's size changed.
    void Resized(const SpriteRenderer& renderer);

    // Renderers tested by the last pass (for tests and benchmarks).
    size_t lastTested() const { return lastTested_; }

private:
    // Where an entry's bounds are filed: a band of world height, or the list of those too tall
    // (or too far out) for one band.
    static constexpr float kBandHeight = 2;
    static constexpr std::uint32_t kBands = 256; // bands repeat every 512 units: a far one costs a test
    static constexpr std::uint32_t kTall = kBands;
    static constexpr std::uint32_t kNone = ~0u;

    // A renderer's slot: slots stay put while their renderer is registered and are reused
    // after, so the lists below hold slot numbers. Renderers leave in OnDisable, which every
    // live renderer passes through before it is deleted.
    struct Entry {
        SpriteRenderer* renderer = nullptr; // null: a free slot
        const Transform* transform = nullptr;
        Bounds2D bounds;
        std::uint32_t band = kNone, bandSlot = 0; // where it is filed, and its place there
        std::uint32_t shownSlot = kNone;          // its place in shown_ while visible
        std::uint32_t next = kNone;               // the next renderer on the same transform
        std::uint32_t tested = 0;                 // the last pass that tested it
        bool visible = false;
        bool dirty = true; // bounds to be made again
    };

    void Moved(std::uint32_t slot) override; // a watched transform moved
    void MarkDirty(std::uint32_t slot);
    void File(std::uint32_t slot);   // files the entry under the band of its bounds
    void Unfile(std::uint32_t slot); // takes it out of its band
    void Show(std::uint32_t slot);
    void Hide(std::uint32_t slot);
    std::uint32_t BandOf(const Bounds2D& b) const;
    static std::uint32_t Wrap(long band) { return static_cast<std::uint32_t>(band) & (kBands - 1); }

    std::vector<Ref<Camera>> cameras_; // in the order they were enabled
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> freeSlots_;
    size_t live_ = 0;
    std::array<PoolVector<std::uint32_t>, kBands + 1> bands_; // the last one holds the tall
    std::vector<std::uint32_t> dirty_;                        // slots to make bounds for; may repeat
    std::vector<std::uint32_t> shown_;                        // visible at the last pass
    std::vector<Ref<SpriteRenderer>> left_;                   // this pass's renderers that left the view
    std::uint32_t pass_ = 0;
    size_t lastTested_ = 0;
};

} // namespace platform
