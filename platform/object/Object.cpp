#include "platform/object/Object.h"

namespace platform {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

// Slots are reused; a reused slot gets a new generation, so old handles stay null.
struct ObjectTable {
    std::vector<Slot> slots{Slot{}}; // slot 0 is never used
    std::vector<uint32_t> freeSlots;
};

ObjectTable& Table() {
    static ObjectTable table;
    return table;
}

} // namespace

Object::Object() {
    ObjectTable& t = Table();
    uint32_t index;
    if (!t.freeSlots.empty()) {
        index = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    t.slots[index].object = this;
    id_ = {index, t.slots[index].generation};
}

Object::~Object() {
    ObjectTable& t = Table();
    Slot& slot = t.slots[id_.index];
    slot.object = nullptr;
    if (++slot.generation == 0)
        slot.generation = 1;
    t.freeSlots.push_back(id_.index);
}

Object* Object::Find(ObjectId id) {
    const ObjectTable& t = Table();
    if (!id || id.index >= t.slots.size())
        return nullptr;
    const Slot& slot = t.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

} // namespace platform
