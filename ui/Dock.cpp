#include "ui/Dock.h"

#include "core/Scripts.h"

namespace game {

void Dock::Describe(platform::TypeBuilder<Dock>& t) {
    t.Field("s", &Dock::s);
}

MARLUNE_REGISTER(Dock)

} // namespace game
