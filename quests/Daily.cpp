#include "quests/Daily.h"

#include "core/Scripts.h"
#include "platform/scene/Template.h"

namespace game {

void Daily::Describe(platform::TypeBuilder<Daily>& t) {
    t.MARLUNE_FIELD(s)
        .MARLUNE_FIELD(letters)
        .MARLUNE_FIELD(randLetters)
        .MARLUNE_FIELD(randWord)
        .MARLUNE_FIELD(printed)
        .MARLUNE_OPERATION(CheckDay);
}

MARLUNE_REGISTER(Daily)

void Daily::CheckDay() {}

void Daily::PrintWord(platform::Transform* container) {
    if (container)
        printed.push_back(container->gameObject().name());
}

} // namespace game
