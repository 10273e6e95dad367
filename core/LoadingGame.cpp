#include "core/LoadingGame.h"

#include "platform/engine/Engine.h"
#include "platform/scene/SceneManager.h"

namespace game {

PLATFORM_REGISTER(LoadingGame)

void LoadingGame::StartGame() {
    engine().scenes().LoadSceneAsync("Marlune");
}

} // namespace game
