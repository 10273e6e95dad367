#pragma once
// Services: the engine's subsystems by type. A component reaches the one it needs through its
// world (a collider its physics, an animator the animation pass, a game component the clock or
// the random numbers) without knowing the engine, which provides each subsystem once when it is
// built. Only pointers are kept, so a forward declaration of T is enough to provide or to get
// one; the caller includes the header of the subsystem whose members it uses.

#include <cassert>
#include <cstddef>
#include <vector>

namespace platform {

class Services {
public:
    // Makes `service` the subsystem of type T (replacing any before it).
    template <class T> void Provide(T& service) {
        size_t slot = SlotOf<T>();
        if (entries_.size() <= slot)
            entries_.resize(slot + 1, nullptr);
        entries_[slot] = &service;
    }
    // The subsystem of type T, or null when none was provided.
    template <class T> T* Find() const {
        size_t slot = SlotOf<T>();
        return slot < entries_.size() ? static_cast<T*>(entries_[slot]) : nullptr;
    }
    // The subsystem of type T, which must have been provided.
    template <class T> T& Get() const {
        T* found = Find<T>();
        assert(found && "a subsystem that was never provided");
        return *found;
    }

private:
    static size_t NextSlot();
    template <class T> static size_t SlotOf() {
        static const size_t slot = NextSlot();
        return slot;
    }

    std::vector<void*> entries_;
};

} // namespace platform
