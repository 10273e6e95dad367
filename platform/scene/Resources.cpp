/*
 * Turns an asset type and a resource path into one shared asset, and reads the files behind them
 * from the content root or the generated one. LoadAsset answers from cache_ or failures_ first;
 * only then does it check the path, choose a loader, read the file and run the loader. A loader
 * may load further assets through the same object, so loading_ works as a stack across nested
 * calls. Nothing locks this shared state, so loads must not run concurrently.
 */
#include "platform/scene/Resources.h"

#include "platform/scene/Template.h"
#include "platform/system/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

// Checks the path segment by segment: "UI//Card", "/UI" and "UI/" each yield an empty segment and
// are refused. With ".." refused too, joining a path to a root cannot name a place above that
// root.
bool IsValidResourcePath(const std::string& path, std::string& error) {
    if (path.empty()) {
        error = "an empty resource path";
        return false;
    }
    // A NUL would end the name early at c_str(), so open() would see a shorter path than the one
    // checked.
    if (path.find('\\') != std::string::npos || path.find('\0') != std::string::npos) {
        error = "a resource path may not hold backslashes or NUL";
        return false;
    }
    size_t start = 0;
    while (true) {
        size_t slash = path.find('/', start);
        std::string segment =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (segment.empty() || segment == "." || segment == "..") {
            error = "a resource path is relative, with no empty, \".\" or \"..\" part";
            return false;
        }
        if (slash == std::string::npos)
            return true;
        start = slash + 1;
    }
}

Resources::Resources(Services& services, std::string rootDirectory, std::string generatedDirectory)
    : services_(services), root_(std::move(rootDirectory)), generated_(std::move(generatedDirectory)),
      prototypes_(&services, false) {
    RegisterLoader<Template>(".template.json", LoadTemplate);
}

// Another Resources may have become the current source since, so only its own registration is
// withdrawn. The cache is emptied here, while every member an asset's destructor might reach still
// exists.
Resources::~Resources() {
    if (CurrentAssetSource() == this)
        SetCurrentAssetSource(nullptr);
    cache_.clear();
}

void Resources::AddLoader(const std::type_info& type, LoaderEntry entry) {
    std::vector<LoaderEntry>& entries = loaders_[std::type_index(type)];
    for (LoaderEntry& existing : entries)
        if (existing.extension == entry.extension && existing.folder == entry.folder) {
            // Replaced in place, so the loader keeps its rank among the type's file kinds. Assets
            // already cached, and failures already remembered, stay as they are.
            existing = std::move(entry);
            return;
        }
    entries.push_back(std::move(entry));
}

void Resources::LogFailure(const std::type_info& type, const std::string& path) {
    auto failure = failures_.find(Key{std::type_index(type), path});
    // A cycle is returned without an entry in failures_, so there may be nothing to log.
    if (failure == failures_.end() || failure->second.logged)
        return;
    failure->second.logged = true;
    if (failure->second.missing)
        services_.Get<Log>().Warning(failure->second.error);
    else
        services_.Get<Log>().Error(failure->second.error);
}

// Takes its own copy of the message, so the caller's `error` stays filled. The callback must come
// before the move into failures_, which empties that copy.
std::shared_ptr<const Asset> Resources::Fail(const Key& key, std::string error, bool missing) {
    if (!missing)
        if (onContentFailure)
            onContentFailure(error);
    failures_[key] = Failure{std::move(error), missing, false};
    return nullptr;
}

std::shared_ptr<const Asset> Resources::LoadAsset(const std::type_info& type, const std::string& path,
                                                  std::string& error) {
    Key key{std::type_index(type), path};
    if (auto hit = cache_.find(key); hit != cache_.end())
        return hit->second;
    // Nothing removes an entry from failures_, so a file added after a failed load is not noticed.
    if (auto failed = failures_.find(key); failed != failures_.end()) {
        error = failed->second.error;
        return nullptr;
    }
    std::string pathError;
    if (!IsValidResourcePath(path, pathError)) {
        error = "\"" + path + "\": " + pathError;
        return Fail(key, error, false);
    }
    auto loaders = loaders_.find(key.first);
    if (loaders == loaders_.end() || loaders->second.empty()) {
        error = "\"" + path + "\": no loader is registered for its type";
        return Fail(key, error, false);
    }
    // With a single loader no existence test is made: ReadFile fails on a missing file and its
    // message is used.
    const LoaderEntry* loader = &loaders->second.front();
    if (loaders->second.size() > 1) {
        // Several file kinds: the first that exists; none gives the list of what was looked for.
        auto found = std::find_if(loaders->second.begin(), loaders->second.end(), [&](const LoaderEntry& e) {
            return FileExists(e.folder + path + e.extension);
        });
        if (found == loaders->second.end()) {
            error = "\"" + path + "\": there is no file";
            for (size_t i = 0; i < loaders->second.size(); ++i)
                error += (i ? " or " : " ") + loaders->second[i].folder + path + loaders->second[i].extension;
            return Fail(key, error, true);
        }
        loader = &*found;
    }
    if (auto cycle = std::find(loading_.begin(), loading_.end(), key); cycle != loading_.end()) {
        // Not remembered: the load under way at the start of the cycle reports it whole.
        error = "a cycle of resources: ";
        // If A loads B and B asks for A, loading_ holds A, B and the message ends "A -> B -> A".
        for (auto it = cycle; it != loading_.end(); ++it)
            error += it->second + " -> ";
        error += path;
        return nullptr;
    }
    AssetFile file{path, loader->folder + path + loader->extension, {}, 0};
    std::size_t head = loader->head ? loader->head(*this) : 0;
    // Missing only if nothing stands at the path; a directory or an unreadable file there counts
    // as broken content.
    if (!ReadFile(file.file, file.contents, error, head ? head : std::string::npos, &file.size))
        return Fail(key, error, !FileExists(file.file));

    loading_.push_back(key);
    std::string loadError;
    std::shared_ptr<Asset> asset = loader->load(*this, file, loadError);
    loading_.pop_back();
    if (!asset) {
        error = file.file + ": " + (loadError.empty() ? std::string("could not be loaded") : loadError);
        return Fail(key, error, false);
    }
    // Set while the asset is still mutable: the cache and all callers hold it as const.
    asset->path = path;
    cache_.emplace(key, asset);
    return asset;
}

bool Resources::ReadFile(const std::string& file, std::string& contents, std::string& error,
                         std::size_t limit, std::uint64_t* size) const {
    std::string pathError;
    if (!IsValidResourcePath(file, pathError)) {
        error = "\"" + file + "\": " + pathError;
        return false;
    }
    std::string full = Locate(file);
    if (full.empty())
        full = root_ + "/" + file; // for the message of the failed open
    // Opened without waiting (a pipe in a file's place would block an open for reading), and
    // only a regular file is read: a directory or a device in its place is refused before any
    // buffer is sized.
    const int fd = ::open(full.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = file + ": " + std::strerror(errno);
        return false;
    }
    struct stat info {};
    // Checks the open descriptor rather than the path, so what is tested is what gets read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        error = file + ": not a regular file";
        return false;
    }
    std::FILE* f = ::fdopen(fd, "rb");
    if (!f) {
        // The message is built before close(), which may change errno. Once fdopen succeeds,
        // fclose closes the descriptor as well.
        error = file + ": " + std::strerror(errno);
        ::close(fd);
        return false;
    }
    const std::uint64_t length = info.st_size > 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
    // Tests the whole length even when `limit` asks for only a head.
    if (length > kMaxContentBytes) {
        std::fclose(f);
        error = file + ": " + std::to_string(length) + " bytes, larger than any content (" +
                std::to_string(kMaxContentBytes >> 20) + " MB)";
        return false;
    }
    // One read of the known length, then whatever a growing file still holds, up to the limit.
    limit = static_cast<std::size_t>(std::min<std::uint64_t>(limit, kMaxContentBytes + 1));
    contents.clear();
    contents.resize(static_cast<size_t>(std::min<std::uint64_t>(length, limit)));
    // Shrinks to the bytes actually read, in case the file got shorter after fstat.
    contents.resize(std::fread(contents.data(), 1, contents.size(), f));
    char buffer[16384];
    size_t n;
    while (contents.size() < limit &&
           (n = std::fread(buffer, 1, std::min(sizeof buffer, limit - contents.size()), f)) > 0)
        contents.append(buffer, n);
    // A 4096-byte head of a 3000000-byte file reports 3000000; a file that grew reports the larger
    // count read.
    if (size)
        *size = std::max<std::uint64_t>(length, contents.size());
    bool failed = std::ferror(f) != 0;
    // Saved because fclose may overwrite errno.
    int readErrno = errno;
    std::fclose(f);
    if (failed) {
        error = file + ": " + std::strerror(readErrno);
        return false;
    }
    // The cap on `limit` is one byte above the maximum, so a file of exactly 64 MB passes and one
    // that grew beyond it shows here.
    if (contents.size() > kMaxContentBytes) {
        error = file + ": grew past " + std::to_string(kMaxContentBytes >> 20) + " MB while read";
        return false;
    }
    return true;
}

bool Resources::FileExists(const std::string& file) const {
    std::string pathError;
    if (!IsValidResourcePath(file, pathError))
        return false;
    return !Locate(file).empty();
}

std::string Resources::Locate(const std::string& file) const {
    // Whatever stands at the path counts, so that a directory in a file's place is read (and
    // refused) rather than taken for a missing file.
    std::error_code ec;
    // The error_code overload makes a failed lookup count as absent instead of throwing.
    if (std::string full = root_ + "/" + file; std::filesystem::exists(full, ec))
        return full;
    // Without the empty test, a generated root of "" would turn "UI/Card" into "/UI/Card", at the
    // top of the file system.
    if (std::string full = generated_ + "/" + file; !generated_.empty() && std::filesystem::exists(full, ec))
        return full;
    return "";
}

} // namespace platform
