#include "core/Black.h"

#include "core/SaveFile.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/DataDirectory.h"
#include "platform/system/Files.h"

namespace game {

PLATFORM_REGISTER(Black)

void Black::Start() {
    platform::Engine& e = engine();
    e.scenes().LoadScene(SaveExists(e.dataDirectory()) ? "Loading" : "Training");
}

} // namespace game
