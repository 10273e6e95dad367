#include "platform/web/WebDevice.h"

#include <emscripten.h>

// The page's side, kept here beside its only caller. A browser may refuse to vibrate before the
// first touch of the page; the game goes on without.
EM_JS(int, web_device_can_vibrate, (), { return typeof navigator.vibrate == 'function' ? 1 : 0; });
EM_JS(void, web_device_vibrate, (int milliseconds), {
    try {
        navigator.vibrate(milliseconds);
    } catch (e) {
    }
});
EM_JS(int, web_device_matches, (const char* query),
      { return typeof matchMedia == 'function' && matchMedia(UTF8ToString(query)).matches ? 1 : 0; });

namespace platform {

WebDevice::WebDevice()
    : reducedMotion(web_device_matches("(prefers-reduced-motion: reduce)") != 0),
      handheld(web_device_matches("(pointer: coarse)") != 0) {
    canVibrate = handheld && web_device_can_vibrate() != 0;
}

void WebDevice::Vibrate(int milliseconds) {
    if (canVibrate && milliseconds > 0)
        web_device_vibrate(milliseconds);
}

} // namespace platform
