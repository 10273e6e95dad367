#pragma once
// Every scene object and component is an Object with a handle in one process-wide table.
// A handle is a slot index plus a generation; it reads as gone once its object is deleted,
// so references kept by the game never dangle (see Ref.h).

#include "platform/system/Pool.h"

#include <cstdint>
#include <vector>

namespace platform {

struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0; // 0 is the null handle
    explicit operator bool() const { return generation != 0; }
    bool operator==(const ObjectId&) const = default;
};

// Objects live in the pool (platform/system/Pool.h): spawning and destroying them during play
// reuses memory.
class Object : public Pooled {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id_; }

    // The live object with this handle, or null once it has been deleted.
    static Object* Find(ObjectId id);

private:
    ObjectId id_;
};

} // namespace platform
