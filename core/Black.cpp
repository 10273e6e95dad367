/*
 * Chooses the next scene from an existence test alone; no progress is read or changed here.
 */
#include "core/Black.h"

#include "core/SaveFile.h"
#include "platform/scene/SceneManager.h"

namespace game {

PLATFORM_REGISTER(Black)

void Black::Start() {
    bool saved = SaveExists(services().Get<platform::DataDirectory>());
    services().Get<platform::SceneManager>().LoadScene(saved ? "Loading" : "Training");
}

} // namespace game
