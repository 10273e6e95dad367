#pragma once
// Players: the boats. The current boat's sprite view shows the selected boat; the dock's carousel picks and
// buys boats.

#include "platform/object/TypeBuilder.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/UiRect.h"

#include <string>
#include <vector>

namespace game {

class Scripts;

class Players : public platform::Component {
    MARLUNE_COMPONENT(Players)
public:
    platform::Ref<Scripts> s;
    platform::Ref<platform::SpriteRenderer> currentPlayer;
    std::vector<std::string> playerSprites;
    platform::Ref<platform::UiRect> content;
    platform::Ref<platform::UiRect> playersButtons;
    platform::Ref<platform::ScrollRect> sr;
    platform::Ref<platform::Scrollbar> sb;
    bool aim = false;
    float oldPos = 0;
    bool fire = false;
    float newPos = 0;

    static void Describe(platform::TypeBuilder<Players>& t);
};

} // namespace game
