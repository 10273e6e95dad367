/*
 * Decides which sprites the main camera sees, with one entry for each registered renderer. Add
 * gives a renderer a slot and watches its transform, while Moved and Resized queue slots in
 * dirty_. Run makes new bounds for the queued slots, files them in height bands, then tests them
 * along with those already shown and those in bands near the view. Entries remember their places
 * in the band lists and in shown_, so leaving either needs no search. Callbacks run last, once the
 * lists are settled.
 */
#include "platform/render/Visibility.h"

#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace platform {

// Room for a busy scene's renderers from the start, so play does not grow the lists.
Visibility::Visibility() {
    entries_.reserve(2048);
    freeSlots_.reserve(2048);
    dirty_.reserve(2048);
    shown_.reserve(1024);
    left_.reserve(256);
}

// The first enabled camera tagged "MainCamera" wins; without one it is the first enabled camera,
// and null if there is none.
Camera* Visibility::MainCamera() const {
    Camera* first = nullptr;
    for (const Ref<Camera>& ref : cameras_) {
        Camera* c = ref.Get();
        if (!c || !c->isActiveAndEnabled())
            continue;
        if (c->gameObject().tag() == "MainCamera")
            return c;
        if (!first)
            first = c;
    }
    return first;
}

void Visibility::Add(Camera& camera) {
    cameras_.push_back(&camera);
}

void Visibility::Remove(Camera& camera) {
    std::erase_if(cameras_, [&camera](const Ref<Camera>& r) { return r.Id() == camera.Id(); });
}

void Visibility::Add(SpriteRenderer& renderer) {
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(entries_.size());
        entries_.emplace_back();
    }
    ++live_;
    Entry& e = entries_[slot];
    // The fresh entry already has dirty set, so the slot is queued directly below; MarkDirty would
    // return early and never queue it.
    e = Entry{};
    e.renderer = &renderer;
    e.transform = &renderer.transform();
    renderer.visibilitySlot_ = slot;
    renderer.visible_ = false;
    // The transform's watch names its first renderer; the rare others follow it in a chain.
    Transform& t = renderer.transform();
    if (t.watcher() == this) {
        // Inserted right behind the head, so the watch tag stays valid: a chain A, B becomes A, C,
        // B.
        e.next = entries_[t.watchTag()].next;
        entries_[t.watchTag()].next = slot;
    } else {
        t.Watch(this, slot);
    }
    dirty_.push_back(slot);
}

void Visibility::Remove(SpriteRenderer& renderer) {
    renderer.visible_ = false;
    std::uint32_t slot = static_cast<std::uint32_t>(renderer.visibilitySlot_);
    // A renderer that is not registered, or was already removed, fails this check and changes
    // nothing.
    if (slot >= entries_.size() || entries_[slot].renderer != &renderer)
        return;
    Entry& e = entries_[slot];
    // Hide and Unfile read the entry's places in the lists, so both must run before the entry is
    // reset. No callback follows, since left_ is not touched.
    if (e.visible)
        Hide(slot);
    Unfile(slot);
    Transform& t = renderer.transform();
    if (t.watcher() == this && t.watchTag() == slot) {
        // The head is leaving, so the watch passes to the next renderer in the chain; otherwise
        // the others would no longer hear of moves.
        if (e.next != kNone)
            t.Watch(this, e.next);
        else
            t.Watch(nullptr, 0);
    } else if (t.watcher() == this) {
        std::uint32_t before = t.watchTag();
        while (entries_[before].next != slot && entries_[before].next != kNone)
            before = entries_[before].next;
        if (entries_[before].next == slot)
            entries_[before].next = e.next;
    }
    // The slot may still be queued in dirty_; Run skips it while the renderer is null, and if it
    // is reused, the dirty flag lets only the first of the repeats through.
    e = Entry{};
    --live_;
    freeSlots_.push_back(slot);
}

void Visibility::Resized(const SpriteRenderer& renderer) {
    std::uint32_t slot = static_cast<std::uint32_t>(renderer.visibilitySlot_);
    if (slot < entries_.size() && entries_[slot].renderer == &renderer)
        MarkDirty(slot);
}

void Visibility::Moved(std::uint32_t slot) {
    // The watch tag names the head of the chain, so following next reaches every renderer on the
    // moved transform.
    for (; slot < entries_.size() && entries_[slot].renderer; slot = entries_[slot].next)
        MarkDirty(slot);
}

void Visibility::MarkDirty(std::uint32_t slot) {
    Entry& e = entries_[slot];
    if (e.dirty)
        return;
    e.dirty = true;
    dirty_.push_back(slot);
}

std::uint32_t Visibility::BandOf(const Bounds2D& b) const {
    constexpr float kFar = 1e9f;
    // The distance limit also keeps the cast below within a long's range. With bands 2 high, a
    // bottom edge at 3 gives band 1, and one at -1 gives band -1, which wraps to 255.
    if (!b.IsFinite() || b.size().y > kBandHeight || std::abs(b.min.y) > kFar)
        return kTall;
    return Wrap(static_cast<long>(std::floor(b.min.y / kBandHeight)));
}

void Visibility::File(std::uint32_t slot) {
    Entry& e = entries_[slot];
    std::uint32_t band = BandOf(e.bounds);
    if (band == e.band)
        return;
    Unfile(slot);
    e.band = band;
    e.bandSlot = static_cast<std::uint32_t>(bands_[band].size());
    bands_[band].push_back(slot);
}

void Visibility::Unfile(std::uint32_t slot) {
    Entry& e = entries_[slot];
    if (e.band == kNone)
        return;
    PoolVector<std::uint32_t>& list = bands_[e.band];
    std::uint32_t last = list.back();
    // The last slot fills the gap, which keeps the list dense but not in order. If this slot is
    // itself the last, it is written onto itself and then popped.
    list[e.bandSlot] = last;
    entries_[last].bandSlot = e.bandSlot;
    list.pop_back();
    e.band = kNone;
}

void Visibility::Show(std::uint32_t slot) {
    Entry& e = entries_[slot];
    e.visible = true;
    e.renderer->visible_ = true;
    e.shownSlot = static_cast<std::uint32_t>(shown_.size());
    shown_.push_back(slot);
}

void Visibility::Hide(std::uint32_t slot) {
    Entry& e = entries_[slot];
    e.visible = false;
    e.renderer->visible_ = false;
    std::uint32_t last = shown_.back();
    shown_[e.shownSlot] = last;
    entries_[last].shownSlot = e.shownSlot;
    shown_.pop_back();
    // Cleared only after the swap, because the last slot may be this one and the swap writes
    // shownSlot.
    e.shownSlot = kNone;
}

void Visibility::Run() {
    Camera* camera = MainCamera();
    // Returning here leaves dirty_ queued, so moves made without a camera are handled once there
    // is one.
    if (!camera)
        return;
    OrientedBox view = camera->viewBox();
    Bounds2D viewBounds = view.bounds();
    bool viewTurned = view.halfX.y != 0; // a turned view needs the exact test
    ++pass_;
    lastTested_ = 0;

    // First every touched renderer's new state, then the calls, which may change the lists.
    left_.clear();
    auto test = [&](std::uint32_t slot) {
        Entry& e = entries_[slot];
        // A slot can turn up as dirty, as shown and in a band; the pass number limits it to one
        // test. New entries hold 0, which differs from the first pass's 1.
        if (e.tested == pass_)
            return;
        e.tested = pass_;
        ++lastTested_;
        const Bounds2D& b = e.bounds;
        bool visible = b.Overlaps(viewBounds);
        if (visible && viewTurned) {
            Vec2 half = b.size() * 0.5f;
            visible = Overlaps(OrientedBox{b.center(), {half.x, 0}, {0, half.y}}, view);
        }
        if (visible == e.visible)
            return;
        if (visible) {
            Show(slot);
        } else {
            left_.push_back(e.renderer);
            Hide(slot);
        }
    };

    // What moved or changed size: new bounds, filed again.
    for (std::uint32_t slot : dirty_) {
        Entry& e = entries_[slot];
        if (!e.renderer || !e.dirty)
            continue;
        e.dirty = false;
        e.bounds = e.renderer->bounds();
        File(slot);
        test(slot);
    }
    dirty_.clear();

    // What was visible may have left; what lies in the bands of the view may have come in.
    for (size_t i = shown_.size(); i-- > 0;) // Hide moves the last one into a tested place
        if (i < shown_.size())
            test(shown_[i]);
    if (viewBounds.IsFinite()) {
        // Entries are filed by their bottom edge and can be one band tall, so the search starts a
        // band lower. For a view from 3 to 7 it covers bands 0 to 3, and band 0 holds a sprite
        // from 1.5 to 3.5 that reaches into the view.
        double low = std::floor((viewBounds.min.y - kBandHeight) / kBandHeight);
        double high = std::floor(viewBounds.max.y / kBandHeight);
        // With this many bands the wrapped numbers would repeat, so each list is walked once
        // instead.
        if (high - low + 1 >= kBands) {
            for (std::uint32_t band = 0; band < kBands; ++band)
                for (std::uint32_t slot : bands_[band])
                    test(slot);
        } else {
            for (auto band = static_cast<long>(low); band <= static_cast<long>(high); ++band)
                for (std::uint32_t slot : bands_[Wrap(band)])
                    test(slot);
        }
    }
    // These have no band to narrow the search, so they are tested in each pass that has a camera.
    for (std::uint32_t slot : bands_[kTall])
        test(slot);

    for (const Ref<SpriteRenderer>& ref : left_) {
        SpriteRenderer* r = ref.Get();
        // An earlier callback may have destroyed or disabled this renderer, which then gets no
        // notice.
        if (!r || !r->isActiveAndEnabled())
            continue;
        Ref<GameObject> target = &r->gameObject();
        // The object and its component count are looked up again at each step, since a callback
        // may destroy the object or change its components.
        for (size_t i = 0;; ++i) {
            GameObject* object = target.Get();
            if (!object || i >= object->components().size())
                break;
            if (Component* c = object->components()[i].get(); c->isActiveAndEnabled())
                c->OnBecameInvisible();
        }
    }
}

} // namespace platform
