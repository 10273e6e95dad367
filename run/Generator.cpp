#include "run/Generator.h"

#include "core/Scripts.h"

namespace game {

void Generator::Describe(platform::TypeBuilder<Generator>& t) {
    t.Field("s", &Generator::s);
}

MARLUNE_REGISTER(Generator)

} // namespace game
