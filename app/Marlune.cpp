/*
 * Fills in the engine's description of the game; both content directories come from macros and are
 * therefore fixed at compile time.
 */
#include "app/Marlune.h"

namespace marlune {

platform::Application Description() {
    platform::Application app;
    app.name = "marlune";
    app.title = "Marlune";
    app.dataFolder = "marlune";
    app.settingsFile = "settings.json";
    app.assetsDirectory = MARLUNE_ASSETS_DIR;
    app.generatedDirectory = MARLUNE_GENERATED_DIR;
    app.clearColor = {0.11f, 0.53f, 0.78f, 1};
    return app;
}

} // namespace marlune
