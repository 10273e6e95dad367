#pragma once
// Ref<T>: the only way the game keeps a scene object or component beyond the current call.
// It holds a handle, not a pointer, and reads as null once its target has been destroyed.

#include "platform/object/Object.h"

#include <type_traits>

namespace platform {

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? target->Id() : ObjectId{}) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    // The target, or null when none was set or it has been destroyed.
    T* Get() const { return static_cast<T*>(Object::Find(id_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    ObjectId Id() const { return id_; }

private:
    ObjectId id_;
};

} // namespace platform
