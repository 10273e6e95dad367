// The engines of the tests, benchmarks and tools read the source tree's assets, unless they
// were given a content root of their own.

#include "platform/engine/Engine.h"
#include "platform/scene/Resources.h"

namespace {

const bool kSourceAssets = [] {
    platform::Engine::AddConstructionHook([](platform::Engine& engine) {
        if (engine.resources().rootDirectory().empty())
            engine.resources().SetRootDirectory(MARLUNE_ASSETS_DIR);
    });
    return true;
}();

} // namespace
