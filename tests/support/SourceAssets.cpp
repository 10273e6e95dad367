// The engines of the tests, benchmarks and tools read the source tree's assets and the content
// the build made, unless they were given roots of their own.

#include "platform/engine/Engine.h"
#include "platform/scene/Resources.h"

namespace {

const bool kSourceAssets = [] {
    platform::Engine::AddConstructionHook([](platform::Engine& engine) {
        if (engine.resources().rootDirectory().empty())
            engine.resources().SetRootDirectory(MARLUNE_ASSETS_DIR);
        if (engine.resources().generatedDirectory().empty())
            engine.resources().SetGeneratedDirectory(MARLUNE_GENERATED_DIR);
    });
    return true;
}();

} // namespace
