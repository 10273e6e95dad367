#include "ui/Dock.h"

#include "core/Scripts.h"

namespace game {

void Dock::Describe(platform::TypeBuilder<Dock>& t) {
    t.MARLUNE_FIELD(s);
}

MARLUNE_REGISTER(Dock)

} // namespace game
