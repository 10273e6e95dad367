/*
 * Begins the main scene's asynchronous load when the delayed StartGame call arrives.
 */
#include "core/LoadingGame.h"

#include "platform/scene/SceneManager.h"

namespace game {

PLATFORM_REGISTER(LoadingGame)

void LoadingGame::StartGame() {
    services().Get<platform::SceneManager>().LoadSceneAsync("Marlune");
}

} // namespace game
