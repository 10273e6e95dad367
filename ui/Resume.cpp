/*
 * Registers the component and describes s as its one field.
 */
#include "ui/Resume.h"

#include "core/Scripts.h"

namespace game {

void Resume::Describe(platform::TypeBuilder<Resume>& t) {
    t.MARLUNE_FIELD(s);
}

MARLUNE_REGISTER(Resume)

} // namespace game
