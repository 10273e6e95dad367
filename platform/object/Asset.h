#pragma once
// Assets: immutable content loaded by resource path (templates, clips, controllers, sprites).
// A component field holding an asset is an AssetRef<T>; content files and scripts name it by
// its path, and the world's AssetSource loads it.

#include <memory>
#include <string>
#include <typeinfo>

namespace platform {

class Asset {
public:
    virtual ~Asset() = default;
    std::string path; // the resource path it was loaded from
};

template <class T> using AssetRef = std::shared_ptr<const T>;

// Implemented by the resource layer.
class AssetSource {
public:
    virtual ~AssetSource() = default;
    // The asset of this type at `path`, or null with a message in `error`.
    virtual std::shared_ptr<const Asset> LoadAsset(const std::type_info& type, const std::string& path,
                                                   std::string& error) = 0;
};

// The asset source of the running engine; set by the engine, null in bare object tests.
AssetSource* CurrentAssetSource();
void SetCurrentAssetSource(AssetSource* source);

} // namespace platform
