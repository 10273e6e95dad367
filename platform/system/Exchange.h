#pragma once
// Exchange: texts the player carries between the game and the rest of the device: the
// clipboard, and files kept outside the game's data directory.
//
// This base keeps the clipboard in memory and the files in one folder (SetFolder): what a
// headless run and the tests use, and the files of the desktop. A backend with a clipboard of
// its own or a file chooser (the desktop window, the browser page) provides a subclass in its
// place while it runs (Services::Provide).
//
// Asking the player for a text may take a while (a paste field, a file chooser): Ask starts it
// and later frames poll Take.

#include "platform/system/Result.h"

#include <cstddef>
#include <optional>
#include <string>

namespace platform {

// What the player gave when asked for a text.
struct ExchangeAnswer {
    enum class Kind { Text, Cancelled, Failed };
    Kind kind = Kind::Text;
    std::string text; // the text, or for Failed why there is none, in the player's words
};

class Exchange {
public:
    // Where a text comes from.
    enum class Source { Clipboard, File };
    // A file larger than this is refused unread.
    static constexpr std::size_t kMaxFileBytes = 65536;

    virtual ~Exchange() = default;

    // Puts `text` on the clipboard.
    virtual Status Copy(const std::string& text);
    // Keeps `text` as the file `name` (a plain name) for the player; returns where it went, as
    // the player would look for it.
    virtual Result<std::string> Keep(const std::string& name, const std::string& text);
    // Starts asking the player for a text from `source`: the clipboard's, or a file's (`name`
    // is the one Keep gives, where the platform cannot let the player choose). Replaces an
    // answer not yet taken.
    virtual void Ask(Source source, const std::string& name);
    // Withdraws the last Ask (the game moved on): its answer is dropped, and a paste field or a
    // chooser still open closes.
    virtual void Cancel() { answer_.reset(); }
    // The answer to the last Ask, once; nothing while the player is still choosing or when
    // nothing was asked.
    virtual std::optional<ExchangeAnswer> Take();

    // Where a desktop keeps the player's files: $XDG_DOWNLOAD_DIR, else the home's Downloads
    // folder when there is one, else the home; empty without either variable (null or empty
    // meaning unset).
    static std::string DownloadsFolder(const char* xdgDownloadDir, const char* home);

    // The folder of the files; empty: no files can be kept.
    void SetFolder(std::string folder) { folder_ = std::move(folder); }
    const std::string& folder() const { return folder_; }

protected:
    // The answer a file gives: its text, or why it cannot be read.
    static ExchangeAnswer ReadFile(const std::string& path);
    // Makes `answer` the one Take gives next.
    void Answer(ExchangeAnswer answer) { answer_ = std::move(answer); }

private:
    std::string clipboard_;
    std::string folder_;
    std::optional<ExchangeAnswer> answer_;
};

} // namespace platform
