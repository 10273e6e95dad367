#include "platform/object/Object.h"

#include <memory>

namespace platform {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
    uint32_t nextFree = 0; // while the slot is free: the next free slot (0 ends the list)
};

// Slots are reused, the last freed first; a reused slot gets a new generation, so old handles
// stay null. The table grows in fixed chunks that never move, so a new peak of live objects
// costs one chunk rather than a copy of the whole table at twice its size.
struct ObjectTable {
    static constexpr uint32_t kChunkBits = 12;
    static constexpr uint32_t kChunkSize = 1u << kChunkBits;

    std::vector<std::unique_ptr<Slot[]>> chunks;
    uint32_t used = 1; // slots handed out at least once; slot 0 is never used
    uint32_t firstFree = 0;

    Slot& operator[](uint32_t index) { return chunks[index >> kChunkBits][index & (kChunkSize - 1)]; }
};

ObjectTable& Table() {
    static ObjectTable table;
    return table;
}

} // namespace

Object::Object() {
    ObjectTable& t = Table();
    uint32_t index;
    if (t.firstFree != 0) {
        index = t.firstFree;
        t.firstFree = t[index].nextFree;
    } else {
        index = t.used++;
        if ((index >> ObjectTable::kChunkBits) >= t.chunks.size())
            t.chunks.push_back(std::make_unique<Slot[]>(ObjectTable::kChunkSize));
    }
    Slot& slot = t[index];
    slot.object = this;
    id_ = {index, slot.generation};
}

Object::~Object() {
    ObjectTable& t = Table();
    Slot& slot = t[id_.index];
    slot.object = nullptr;
    if (++slot.generation == 0)
        slot.generation = 1;
    slot.nextFree = t.firstFree;
    t.firstFree = id_.index;
}

Object* Object::Find(ObjectId id) {
    ObjectTable& t = Table();
    if (!id || id.index >= t.used)
        return nullptr;
    const Slot& slot = t[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

} // namespace platform
