#pragma once
// The script driver's `dump`: the state of the running game as JSON text.

#include <string>
#include <vector>

namespace platform {

class World;
struct ScriptSound;

// What a dump shows besides the scene's name.
struct DumpFields {
    // The component whose reflected object fields are the panels: those whose object is
    // active in the hierarchy are listed, by field name, as "panels".
    std::string panelsType;
    // Components shown with every reflected field, by name (null when the world has none).
    std::vector<std::string> componentTypes;
};

// {"scene": name, "panels": [...], type: {field: value, ...}, ..., "sounds": [...]}, indented by
// two spaces. Numbers, flags and strings appear as themselves, vectors and colours as arrays,
// references as the object's name (null when gone), lists as arrays. "sounds" lists `sounds`:
// {"clip", "channel", "volume", "loop", "start" (heard, muted or paused), "sounding"}.
std::string DumpState(const World& world, const std::string& sceneName, const DumpFields& fields,
                      const std::vector<ScriptSound>& sounds);

} // namespace platform
