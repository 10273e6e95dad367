#pragma once
// MainMenu: the main menu and its exclamation marks.

#include "platform/object/TypeBuilder.h"

#include <vector>

namespace game {

class Scripts;

class MainMenu : public platform::Component {
    MARLUNE_COMPONENT(MainMenu)
public:
    platform::Ref<Scripts> s;
    std::vector<platform::Ref<platform::GameObject>> exclamations;

    static void Describe(platform::TypeBuilder<MainMenu>& t);
    void EnableExclamation();
};

} // namespace game
