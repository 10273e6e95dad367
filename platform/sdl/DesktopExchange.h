#pragma once
// DesktopExchange: the window's clipboard (SDL's, the desktop's own) and, beside the files of
// the folder, a file dropped on the window, which answers as if it had been chosen.

#include "platform/system/Exchange.h"

namespace platform {

class DesktopExchange final : public Exchange {
public:
    Status Copy(const std::string& text) override;
    // The clipboard's text from the desktop; a file from the folder (a failure says that a file
    // may also be dropped on the window).
    void Ask(Source source, const std::string& name) override;
    // A file dropped on the window (SDL_DROPFILE): its text becomes the next answer.
    void Dropped(const char* path);
};

} // namespace platform
