#include "run/SaveMe.h"

#include "core/Scripts.h"

namespace game {

void SaveMe::Describe(platform::TypeBuilder<SaveMe>& t) {
    t.Field("s", &SaveMe::s);
}

MARLUNE_REGISTER(SaveMe)

} // namespace game
