/*
 * Keeps notification messages in the order PlayAnimation receives them, copying each one, repeats
 * and empty strings included.
 */
#include "ui/Bars.h"

#include "core/Scripts.h"

namespace game {

void Bars::Describe(platform::TypeBuilder<Bars>& t) {
    t.MARLUNE_FIELD(s).MARLUNE_FIELD(queue).MARLUNE_OPERATION(PlayAnimation);
}

MARLUNE_REGISTER(Bars)

void Bars::PlayAnimation(const std::string& message) {
    queue.push_back(message);
}

} // namespace game
