#include "quests/Daily.h"

#include "core/Scripts.h"
#include "platform/scene/Template.h"

namespace game {

void Daily::Describe(platform::TypeBuilder<Daily>& t) {
    t.Field("s", &Daily::s)
        .Field("letters", &Daily::letters)
        .Field("randLetters", &Daily::randLetters)
        .Field("randWord", &Daily::randWord)
        .Field("printed", &Daily::printed)
        .Operation("CheckDay", &Daily::CheckDay);
}

MARLUNE_REGISTER(Daily)

void Daily::CheckDay() {}

void Daily::PrintWord(platform::Transform* container) {
    if (container)
        printed.push_back(container->gameObject().name());
}

} // namespace game
