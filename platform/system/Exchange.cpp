/*
 * Serves texts from a string in memory and from one folder. Ask finds its answer at once and
 * stores it, success or failure, in a single slot that Take later empties, so callers poll just as
 * they would with a slower backend.
 */
#include "platform/system/Exchange.h"

#include "platform/system/DataDirectory.h"
#include "platform/system/Files.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace platform {

Status Exchange::Copy(const std::string& text) {
    clipboard_ = text;
    return {};
}

Result<std::string> Exchange::Keep(const std::string& name, const std::string& text) {
    // The plain-name check keeps the joined path inside the folder.
    if (folder_.empty() || !DataDirectory::IsPlainName(name))
        return Result<std::string>::Fail("there is no folder to keep files in");
    const std::string path = (std::filesystem::path(folder_) / name).string();
    // Replaces an earlier file of this name whole, so a write that fails partway leaves the old
    // text intact.
    Status written = Files::AtomicReplace(path, std::vector<std::uint8_t>(text.begin(), text.end()));
    if (!written.Ok())
        return Result<std::string>::Fail(written.error);
    return Result<std::string>::Success(path);
}

void Exchange::Ask(Source source, const std::string& name) {
    if (source == Source::Clipboard) {
        if (clipboard_.empty())
            Answer({ExchangeAnswer::Kind::Failed, "There is nothing on the clipboard."});
        else
            Answer({ExchangeAnswer::Kind::Text, clipboard_});
        return;
    }
    if (folder_.empty() || !DataDirectory::IsPlainName(name)) {
        Answer({ExchangeAnswer::Kind::Failed, "There is no folder to open files from."});
        return;
    }
    Answer(ReadFile((std::filesystem::path(folder_) / name).string()));
}

std::optional<ExchangeAnswer> Exchange::Take() {
    std::optional<ExchangeAnswer> answer = std::move(answer_);
    // Moving from an optional leaves it engaged, so without the reset a second Take would return
    // an emptied answer.
    answer_.reset();
    return answer;
}

std::string Exchange::DownloadsFolder(const char* xdgDownloadDir, const char* home) {
    if (xdgDownloadDir && *xdgDownloadDir)
        return xdgDownloadDir;
    if (!home || !*home)
        return {};
    std::error_code error;
    const std::filesystem::path downloads = std::filesystem::path(home) / "Downloads";
    // With an error code the check does not throw; a folder that cannot be examined counts as
    // missing, and the home is used.
    return std::filesystem::is_directory(downloads, error) ? downloads.string() : std::string(home);
}

ExchangeAnswer Exchange::ReadFile(const std::string& path) {
    using Kind = ExchangeAnswer::Kind;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return {Kind::Failed, "There is no file " + path + "."};
    const auto size = std::filesystem::file_size(path, error);
    // The size is tested before the content is loaded; exactly 65536 bytes still passes.
    if (error || size > kMaxFileBytes)
        return {Kind::Failed, error ? "The file " + path + " cannot be read."
                                    : "The file " + path + " is far too large to be read."};
    auto bytes = Files::Read(path);
    if (!bytes.Ok())
        return {Kind::Failed, "The file " + path + " cannot be read."};
    return {Kind::Text, std::string(bytes.value.begin(), bytes.value.end())};
}

} // namespace platform
