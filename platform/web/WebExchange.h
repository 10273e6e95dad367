#pragma once
// WebExchange: the page's clipboard, downloads and asks (platform/web/exchange.js). Copy writes
// the browser's clipboard; Keep downloads the file; Ask for the clipboard opens the page's
// paste field (a real text box, so a phone pastes into it as anywhere else), Ask for a file its
// file chooser; the answer comes on a later frame.

#include "platform/system/Exchange.h"

namespace platform {

class WebExchange final : public Exchange {
public:
    Status Copy(const std::string& text) override;
    Result<std::string> Keep(const std::string& name, const std::string& text) override;
    void Ask(Source source, const std::string& name) override;
    void Cancel() override;
    std::optional<ExchangeAnswer> Take() override;
};

} // namespace platform
