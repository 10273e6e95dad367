/*
 * No scene object is created per message, since the labels already under this object are reused.
 * The callback captures `this`, so it may only stay subscribed while the component is enabled.
 */
#include "devtools/ConsoleLog.h"

#include "platform/system/Log.h"
#include "platform/ui/Text.h"

namespace game {

PLATFORM_REGISTER(ConsoleLog)

void ConsoleLog::OnEnable() {
    // Token 0 means not subscribed; without this test a second enable would overwrite the first
    // token and leave that subscription running.
    if (subscription_)
        return;
    subscription_ = services().Get<platform::Log>().Subscribe(
        [this](platform::LogLevel level, const std::string& message) { LogMessage(message, "", level); });
}

void ConsoleLog::OnDisable() {
    services().Get<platform::Log>().Unsubscribe(subscription_);
    subscription_ = 0;
}

void ConsoleLog::LogMessage(const std::string& message, const std::string& stackTrace, platform::LogLevel) {
    platform::Transform& lines = transform();
    int count = lines.childCount();
    if (count == 0)
        return;
    // With lines A, B, C from the top, the message goes into C and the order becomes C, A, B.
    platform::Transform& oldest = *lines.GetChild(count - 1);
    if (auto* label = oldest.gameObject().GetComponent<platform::Text>())
        label->text = message + " - - - " + stackTrace;
    oldest.SetAsFirstSibling();
}

void ConsoleLog::Clear() {
    platform::Transform& lines = transform();
    for (int i = 0; i < lines.childCount(); ++i)
        if (auto* label = lines.GetChild(i)->gameObject().GetComponent<platform::Text>())
            label->text.clear();
}

} // namespace game
