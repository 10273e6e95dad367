#include "ui/Bars.h"

#include "core/Scripts.h"

namespace game {

void Bars::Describe(platform::TypeBuilder<Bars>& t) {
    t.Field("s", &Bars::s).Field("queue", &Bars::queue).Operation("PlayAnimation", &Bars::PlayAnimation);
}

MARLUNE_REGISTER(Bars)

void Bars::PlayAnimation(const std::string& message) {
    queue.push_back(message);
}

} // namespace game
