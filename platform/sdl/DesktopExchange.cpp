/*
 * Passes SDL's clipboard and files dropped on the window into the inherited answer, so text
 * arrives the same way from either source.
 */
#include "platform/sdl/DesktopExchange.h"

#include <SDL.h>

namespace platform {

Status DesktopExchange::Copy(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0)
        return Status::Fail(std::string("the clipboard cannot be written (") + SDL_GetError() + ")");
    return {};
}

void DesktopExchange::Ask(Source source, const std::string& name) {
    if (source == Source::File) {
        // The base class answers first; that answer is taken back so a failure can gain the drop
        // hint, then posted again.
        Exchange::Ask(source, name);
        std::optional<ExchangeAnswer> answer = Take();
        if (answer && answer->kind == ExchangeAnswer::Kind::Failed)
            answer->text += " Save the file there as " + name + ", or drop it on this window.";
        if (answer)
            Answer(std::move(*answer));
        return;
    }
    char* text = SDL_HasClipboardText() ? SDL_GetClipboardText() : nullptr;
    if (text && *text)
        Answer({ExchangeAnswer::Kind::Text, text});
    else
        Answer({ExchangeAnswer::Kind::Failed, "There is nothing on the clipboard. Copy the code first."});
    // SDL hands over a copy the caller must free; null is accepted.
    SDL_free(text);
}

void DesktopExchange::Dropped(const char* path) {
    if (path)
        Answer(ReadFile(path));
}

} // namespace platform
