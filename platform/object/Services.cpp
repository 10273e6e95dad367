/*
 * Hands out slot numbers counting up from 0, never reusing one.
 */
#include "platform/object/Services.h"

namespace platform {

size_t Services::NextSlot() {
    static size_t next = 0;
    return next++;
}

} // namespace platform
