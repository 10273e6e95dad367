// The C++ side's calls into the page (declared in WebBridge.h), forwarded to the runtime that
// runtime.js sets up before the game starts.
mergeInto(LibraryManager.library, {
  web_canvas_width: function () { return WebRuntime.canvas.width; },
  web_canvas_height: function () { return WebRuntime.canvas.height; },
  web_canvas_force_size: function (w, h) { WebRuntime.forceSize(w, h); },
  web_begin_frame: function (r, g, b, a) { WebRuntime.beginFrame(r, g, b, a); },
  web_sprite: function (svg, length) { return WebRuntime.registerSprite(UTF8ToString(svg, length)); },
  web_draw_sprite: function (id, rw, rh, u0, v0, u1, v1, m, r, g, b, a, clip, count, upright) {
    WebRuntime.drawSprite(id, rw, rh, u0, v0, u1, v1, HEAPF32.subarray(m >> 2, (m >> 2) + 6), r, g, b, a,
                          clip ? HEAPF32.subarray(clip >> 2, (clip >> 2) + 2 * count) : null, count, upright);
  },
  web_fill_polygon: function (points, count, r, g, b, a) {
    WebRuntime.fillPolygon(HEAPF32.subarray(points >> 2, (points >> 2) + 2 * count), count, r, g, b, a);
  },
  web_draw_text: function (text, length, px, spacing, bold, r, g, b, a, rx, ry, rw, rh, ax, ay, pvx, pvy, rot) {
    WebRuntime.drawText(UTF8ToString(text, length), px, spacing, bold, r, g, b, a, rx, ry, rw, rh, ax, ay, pvx, pvy,
                        rot);
  },
  web_text_width: function (text, length, px, bold) {
    return WebRuntime.textWidth(UTF8ToString(text, length), px, bold);
  },
  web_push_clip: function (x, y, w, h) { WebRuntime.pushClip(x, y, w, h); },
  web_pop_clip: function () { WebRuntime.popClip(); },
  web_end_frame: function () { WebRuntime.endFrame(); },

  web_audio_clip: function (samples, frames, channels, rate) {
    return WebSound.addClip(samples, frames, channels, rate);
  },
  web_audio_stream: function (url) { return WebSound.addStream(UTF8ToString(url)); },
  web_voice_start: function (voice, clip, volume, loop, muted, paused, lowPass, cutoff) {
    WebSound.startVoice(voice, clip, volume, !!loop, !!muted, !!paused, !!lowPass, cutoff);
  },
  web_voice_stop: function (voice) { WebSound.stopVoice(voice); },
  web_voice_paused: function (voice, paused) { WebSound.pauseVoice(voice, !!paused); },
  web_voice_volume: function (voice, volume) { WebSound.voiceVolume(voice, volume); },
  web_voice_muted: function (voice, muted) { WebSound.voiceMuted(voice, !!muted); },
  web_voice_low_pass: function (voice, on, cutoff) { WebSound.voiceLowPass(voice, !!on, cutoff); },

  web_page_ready: function () { return WebRuntime.ready() ? 1 : 0; },
  web_page_preload: function (dir, roots) { WebRuntime.preload(UTF8ToString(dir), UTF8ToString(roots).split('\n')); },
  web_page_hidden: function () { return WebRuntime.away() ? 1 : 0; },
  web_page_script_done: function (status) { WebRuntime.scriptDone(status); },
  web_page_keep_canvas: function (path) { return WebRuntime.keepCanvas(UTF8ToString(path)) ? 1 : 0; },
  web_page_frame_cost: function (logic, draw) { WebRuntime.frameCost(logic, draw); },

  web_exchange_copy: function (text) { return WebExchange.copy(UTF8ToString(text)) ? 1 : 0; },
  web_exchange_download: function (name, text) { WebExchange.download(UTF8ToString(name), UTF8ToString(text)); },
  web_exchange_ask: function (source, maxBytes) { WebExchange.ask(source, maxBytes); },
  web_exchange_cancel: function () { WebExchange.cancel(); },
  web_exchange_answer_kind: function () { return WebExchange.peek(); },
  web_exchange_answer_text__deps: ['$stringToNewUTF8'],
  web_exchange_answer_text: function () {
    const answer = WebExchange.take();
    return stringToNewUTF8(answer ? answer.text : '');
  },
});
