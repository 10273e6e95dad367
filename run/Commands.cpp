#include "run/Commands.h"

#include "core/Scripts.h"

namespace game {

void Commands::Describe(platform::TypeBuilder<Commands>& t) {
    t.Field("s", &Commands::s)
        .Field("leftRight", &Commands::leftRight);
}

MARLUNE_REGISTER(Commands)

} // namespace game
