#pragma once
// Resources: the one way content is read. Assets are loaded by resource path ("UI/Card",
// "Music/Animations/Music") through a loader registered for their C++ type, which names the
// file by extension ("UI/Card" + ".template.json"), and are cached by (type, path) for the
// life of the engine. Every file under the content root is read through ReadFile, so a build
// that preloads the content tree needs to change only that.

#include "platform/object/Asset.h"
#include "platform/object/World.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace platform {

class Resources;

// What a loader is given.
struct AssetFile {
    std::string path;       // the resource path, "UI/Card"
    std::string file;       // the file it names, relative to the root: "UI/Card.template.json"
    std::string contents;   // the whole file, or its head when the loader reads only that
    std::uint64_t size = 0; // the whole file's length
};

// How many bytes of a file a loader reads (0: all of them), asked at each load.
using HeadBytes = std::function<std::size_t(Resources&)>;

// Builds an asset from its file, or returns null with a message (without the file name,
// which the caller adds) in `error`.
template <class T>
using AssetLoader =
    std::function<std::shared_ptr<T>(Resources& resources, const AssetFile& file, std::string& error)>;

class Resources final : public AssetSource {
public:
    // Templates (".template.json") are registered here; other asset types register theirs.
    explicit Resources(Services& services, std::string rootDirectory = {},
                       std::string generatedDirectory = {});

    // The subsystems of the engine the resources belong to (loaders that depend on one).
    Services& services() const { return services_; }

    // Where broken content is reported (the engine ends the run on it); null: only logged.
    std::function<void(const std::string& message)> onContentFailure;
    ~Resources() override;
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    // The directory content paths are relative to. Change it before anything is loaded.
    const std::string& rootDirectory() const { return root_; }
    void SetRootDirectory(std::string directory) { root_ = std::move(directory); }
    // The tree of generated content; "" looks nowhere else. Change it before anything is loaded.
    const std::string& generatedDirectory() const { return generated_; }
    void SetGeneratedDirectory(std::string directory) { generated_ = std::move(directory); }

    // Loads assets of type T from `folder + path + extension` (folder "" or ending in '/').
    // A type may come from several file kinds, one loader each: a load uses the first loader
    // registered whose file exists (templates are ".template.json" files, and the game adds
    // its lane maps). Registering the same extension and folder again replaces that loader.
    template <class T>
    void RegisterLoader(std::string extension, AssetLoader<T> load, std::string folder = {},
                        HeadBytes head = {});

    // The asset of type T at `path`, loaded once and then shared; null with a message
    // naming the file (and line and column where the format has them) in `error`. A failure
    // is remembered: later loads of the same path give the same message without reading
    // again. A file that exists but cannot be loaded is broken content, reported once to
    // onContentFailure; a missing file is left to the caller.
    template <class T> AssetRef<T> Load(const std::string& path, std::string& error);
    // The same, logging the message once per path: an error for broken content, a warning for
    // a missing file.
    template <class T> AssetRef<T> Load(const std::string& path);

    std::shared_ptr<const Asset> LoadAsset(const std::type_info& type, const std::string& path,
                                           std::string& error) override;

    // The largest file content may be: far above anything the game ships (a music track is
    // about 3 MB).
    static constexpr std::uint64_t kMaxContentBytes = std::uint64_t{64} << 20;

    // Reads a whole file given relative to the root ("Scenes/Marlune.scene.json"), or else
    // relative to the generated root; with a `limit`, at most that many bytes. `size` (if
    // given) receives the file's length. Fails, naming the file, on anything but a regular file
    // of at most kMaxContentBytes, and on a read error.
    bool ReadFile(const std::string& file, std::string& contents, std::string& error,
                  std::size_t limit = std::string::npos, std::uint64_t* size = nullptr) const;
    // True when something stands at `file` (a file, or whatever ReadFile would refuse).
    bool FileExists(const std::string& file) const;

    // The inert world holding the prototypes of loaded templates.
    World& prototypes() { return prototypes_; }
    size_t cachedCount() const { return cache_.size(); }

private:
    struct LoaderEntry {
        std::string extension;
        std::string folder;
        std::function<std::shared_ptr<Asset>(Resources&, const AssetFile&, std::string&)> load;
        HeadBytes head;
    };
    using Key = std::pair<std::type_index, std::string>;

    struct Failure {
        std::string error;
        bool missing = false; // no file: the caller decides; else the file is broken
        bool logged = false;
    };

    void AddLoader(const std::type_info& type, LoaderEntry entry);
    // Logs the failure of the last load of (type, path), once.
    void LogFailure(const std::type_info& type, const std::string& path);
    std::shared_ptr<const Asset> Fail(const Key& key, std::string error, bool missing);
    // Where `file` (a valid resource path) is: under the content root if anything stands there,
    // else under the generated root if anything does, else "".
    std::string Locate(const std::string& file) const;

    Services& services_;
    std::string root_;
    std::string generated_;
    World prototypes_; // before the cache: cached templates point into it
    std::map<std::type_index, std::vector<LoaderEntry>> loaders_; // per type, in registration order
    std::map<Key, std::shared_ptr<const Asset>> cache_;
    std::map<Key, Failure> failures_;
    std::vector<Key> loading_; // the loads under way, outermost first (catches cycles)
};

// A resource path is relative and plain: segments separated by '/', none empty, "." or "..",
// no backslash. Returns false with a message otherwise.
bool IsValidResourcePath(const std::string& path, std::string& error);

template <class T>
void Resources::RegisterLoader(std::string extension, AssetLoader<T> load, std::string folder,
                               HeadBytes head) {
    AddLoader(typeid(T),
              LoaderEntry{std::move(extension), std::move(folder),
                          [load = std::move(load)](Resources& r, const AssetFile& f, std::string& e) {
                              return std::shared_ptr<Asset>(load(r, f, e));
                          },
                          std::move(head)});
}

template <class T> AssetRef<T> Resources::Load(const std::string& path, std::string& error) {
    return std::static_pointer_cast<const T>(LoadAsset(typeid(T), path, error));
}

template <class T> AssetRef<T> Resources::Load(const std::string& path) {
    std::string error;
    AssetRef<T> asset = Load<T>(path, error);
    if (!asset)
        LogFailure(typeid(T), path);
    return asset;
}

} // namespace platform
