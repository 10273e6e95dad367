/*
 * Keeps the process-wide table of component types and the current asset source, and does the
 * lookups by name and by handle. Add fills a map for finding by name and a list in registration
 * order. Both hold addresses, so a TypeInfo must stay alive once added.
 */
#include "platform/object/Reflection.h"

#include "platform/object/Asset.h"

#include <algorithm>
#include <map>

namespace platform {
namespace {

struct Registry {
    // The transparent comparison lets Find search with a string_view without building a string.
    std::map<std::string, const TypeInfo*, std::less<>> byName;
    std::vector<const TypeInfo*> all;
};

Registry& TheRegistry() {
    // Built on first use, so Add works even during another file's static initialisation.
    static Registry registry;
    return registry;
}

AssetSource*& AssetSourceSlot() {
    static AssetSource* source = nullptr;
    return source;
}

} // namespace

ObjectId IdRemap::operator()(ObjectId id) const {
    uint64_t key = Key(id);
    // This finds the first key not below the wanted one, so equality is still checked: with keys 5
    // and 9, asking for 7 lands on 9 and returns id unchanged.
    auto it = std::lower_bound(sorted_.begin(), sorted_.end(), key,
                               [](const Entry& entry, uint64_t k) { return entry.first < k; });
    return it != sorted_.end() && it->first == key ? it->second : id;
}

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const FieldInfo& f : fields)
        if (f.name == fieldName)
            return &f;
    return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view operationName) const {
    for (const OperationInfo& op : operations)
        if (op.name == operationName)
            return &op;
    return nullptr;
}

void TypeRegistry::Add(const TypeInfo& type) {
    Registry& r = TheRegistry();
    // A repeated name keeps its first type and skips the list, so map and list hold the same
    // types.
    if (r.byName.emplace(type.name, &type).second)
        r.all.push_back(&type);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    const Registry& r = TheRegistry();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second;
}

const std::vector<const TypeInfo*>& TypeRegistry::All() {
    return TheRegistry().all;
}

const char* ArgKindName(ArgKind kind) {
    switch (kind) {
    case ArgKind::None:
        return "no argument";
    case ArgKind::Int:
        return "an integer";
    case ArgKind::Float:
        return "a number";
    case ArgKind::String:
        return "a string";
    case ArgKind::Object:
        return "an object";
    case ArgKind::Bool:
        return "a flag";
    case ArgKind::Several:
        return "several arguments";
    }
    return "?";
}

AssetSource* CurrentAssetSource() {
    return AssetSourceSlot();
}
void SetCurrentAssetSource(AssetSource* source) {
    AssetSourceSlot() = source;
}

} // namespace platform
