#include "ui/MainMenu.h"

#include "core/DontDestroy.h"
#include "core/Scripts.h"

namespace game {

void MainMenu::Describe(platform::TypeBuilder<MainMenu>& t) {
    t.MARLUNE_FIELD(s).MARLUNE_FIELD(exclamations).MARLUNE_OPERATION(EnableExclamation);
}

MARLUNE_REGISTER(MainMenu)

void MainMenu::EnableExclamation() {
    for (auto& mark : exclamations)
        if (mark)
            mark->SetActive(s->dd->exclamation);
}

} // namespace game
