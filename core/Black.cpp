#include "core/Black.h"

#include "core/SaveFile.h"
#include "platform/engine/Engine.h"
#include "platform/system/Files.h"

namespace game {

MARLUNE_REGISTER(Black)

void Black::Start() {
    platform::Engine& e = engine();
    auto path = e.dataDirectory().Path(kSaveFileName);
    bool saved = path.Ok() && platform::Files::Exists(path.value);
    e.scenes().LoadScene(saved ? "Loading" : "Training");
}

} // namespace game
