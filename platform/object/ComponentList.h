#pragma once
// ComponentList: components in the order they were added, for the world's hook passes.
// Removing one empties its slot (each component keeps its index in the list, in the member
// `Slot`); the list is compacted once as many slots are empty as are filled, so a removal costs
// a constant amortised time however many components exist, and the order never changes.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class Component;

template <std::uint32_t Component::*Slot> class ComponentList {
public:
    void Reserve(std::size_t n) { items_.reserve(n); }
    void Add(Component* c) {
        c->*Slot = static_cast<std::uint32_t>(items_.size());
        items_.push_back(c);
    }
    void Remove(Component* c) {
        std::uint32_t slot = c->*Slot;
        if (slot < items_.size() && items_[slot] == c) {
            items_[slot] = nullptr;
            ++empty_;
        }
    }
    // Drops the empty slots when they have grown as many as the filled ones. Never while a
    // pass walks the list.
    void CompactIfSparse() {
        if (empty_ * 2 < items_.size() + 64)
            return;
        size_t kept = 0;
        for (Component* c : items_)
            if (c) {
                c->*Slot = static_cast<std::uint32_t>(kept);
                items_[kept++] = c;
            }
        items_.resize(kept);
        empty_ = 0;
    }

    // Slots in order; an empty one holds null.
    size_t size() const { return items_.size(); }
    Component* operator[](size_t i) const { return items_[i]; }

private:
    std::vector<Component*> items_;
    size_t empty_ = 0;
};

} // namespace platform
