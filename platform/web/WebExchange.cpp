/*
 * Hands the engine's copy, download and ask requests to the page, and lets Take poll for the
 * player's answer. Ask returns at once; Take gives nothing until the page has an answer, then
 * delivers it once.
 */
#include "platform/web/WebExchange.h"

#include "platform/web/WebBridge.h"

#include <cstdlib>

namespace platform {

Status WebExchange::Copy(const std::string& text) {
    if (!web_exchange_copy(text.c_str()))
        return Status::Fail("this browser does not let the page use the clipboard; save the file instead");
    return {};
}

// Success means the download was requested; the browser reports no outcome here.
Result<std::string> WebExchange::Keep(const std::string& name, const std::string& text) {
    web_exchange_download(name.c_str(), text.c_str());
    return Result<std::string>::Success(name + " in your downloads");
}

void WebExchange::Ask(Source source, const std::string&) {
    web_exchange_ask(source == Source::Clipboard ? 0 : 1, static_cast<int>(kMaxFileBytes));
}

void WebExchange::Cancel() {
    web_exchange_cancel();
}

std::optional<ExchangeAnswer> WebExchange::Take() {
    const int kind = web_exchange_answer_kind();
    if (kind < 0)
        return std::nullopt;
    // Fetching the text consumes the answer, so the kind has to be read before it.
    char* text = web_exchange_answer_text();
    ExchangeAnswer answer;
    answer.kind = kind == 0   ? ExchangeAnswer::Kind::Text
                  : kind == 1 ? ExchangeAnswer::Kind::Cancelled
                              : ExchangeAnswer::Kind::Failed;
    // Copied before the page's string is freed; free accepts null.
    answer.text = text ? text : "";
    std::free(text);
    return answer;
}

} // namespace platform
