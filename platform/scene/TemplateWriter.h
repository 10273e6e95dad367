#pragma once
// TemplateWriter: the inverse of the template loader, for content tools. Writes a live object
// tree as a ".template.json" object (see assets/README.md): names, tags, inactive flags, local
// transforms that differ from the identity, and each component with the reflected fields whose
// values differ from a new component's. References inside the tree are written as paths from
// its root; references that leave the tree are dropped, and named in `warnings`. Nested
// templates are written out in full: the file keeps no link to them.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace platform {

class GameObject;

// The object `root` as template JSON: {"name": ..., "components": [...], "children": [...]}.
nlohmann::ordered_json WriteTemplateObject(const GameObject& root, std::vector<std::string>& warnings);

// The whole file: {"object": OBJECT}, indented by one space per level, with a final newline.
std::string WriteTemplateFile(const GameObject& root, std::vector<std::string>& warnings);

} // namespace platform
