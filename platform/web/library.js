// The C++ side's calls into the page (declared in WebBridge.h), forwarded to the runtime that
// runtime.js sets up before the game starts.
mergeInto(LibraryManager.library, {
  marlune_canvas_width: function () { return MarluneWeb.canvas.width; },
  marlune_canvas_height: function () { return MarluneWeb.canvas.height; },
  marlune_canvas_force_size: function (w, h) { MarluneWeb.forceSize(w, h); },
  marlune_begin_frame: function (r, g, b, a) { MarluneWeb.beginFrame(r, g, b, a); },
  marlune_sprite: function (svg, length) { return MarluneWeb.registerSprite(UTF8ToString(svg, length)); },
  marlune_draw_sprite: function (id, rw, rh, u0, v0, u1, v1, m, r, g, b, a, clip, count, upright) {
    MarluneWeb.drawSprite(id, rw, rh, u0, v0, u1, v1, HEAPF32.subarray(m >> 2, (m >> 2) + 6), r, g, b, a,
                          clip ? HEAPF32.subarray(clip >> 2, (clip >> 2) + 2 * count) : null, count, upright);
  },
  marlune_fill_polygon: function (points, count, r, g, b, a) {
    MarluneWeb.fillPolygon(HEAPF32.subarray(points >> 2, (points >> 2) + 2 * count), count, r, g, b, a);
  },
  marlune_draw_text: function (text, length, px, bold, r, g, b, a, rx, ry, rw, rh, ax, ay, pvx, pvy, rot) {
    MarluneWeb.drawText(UTF8ToString(text, length), px, bold, r, g, b, a, rx, ry, rw, rh, ax, ay, pvx, pvy, rot);
  },
  marlune_push_clip: function (x, y, w, h) { MarluneWeb.pushClip(x, y, w, h); },
  marlune_pop_clip: function () { MarluneWeb.popClip(); },
  marlune_end_frame: function () { MarluneWeb.endFrame(); },

  marlune_audio_clip: function (samples, frames, channels, rate) {
    return MarluneWeb.addClip(samples, frames, channels, rate);
  },
  marlune_voice_start: function (voice, clip, volume, loop, muted, paused, lowPass, cutoff) {
    MarluneWeb.startVoice(voice, clip, volume, !!loop, !!muted, !!paused, !!lowPass, cutoff);
  },
  marlune_voice_stop: function (voice) { MarluneWeb.stopVoice(voice); },
  marlune_voice_paused: function (voice, paused) { MarluneWeb.pauseVoice(voice, !!paused); },
  marlune_voice_volume: function (voice, volume) { MarluneWeb.voiceVolume(voice, volume); },
  marlune_voice_muted: function (voice, muted) { MarluneWeb.voiceMuted(voice, !!muted); },
  marlune_voice_low_pass: function (voice, on, cutoff) { MarluneWeb.voiceLowPass(voice, !!on, cutoff); },

  marlune_page_ready: function () { return MarluneWeb.ready() ? 1 : 0; },
  marlune_page_preload: function (dir) { MarluneWeb.preload(UTF8ToString(dir)); },
  marlune_page_hidden: function () { return document.hidden ? 1 : 0; },
  marlune_page_script_done: function (status) { MarluneWeb.scriptDone(status); },
  marlune_page_keep_canvas: function (name) { MarluneWeb.keepCanvas(UTF8ToString(name)); },
  marlune_page_frame_cost: function (logic, draw) { MarluneWeb.frameCost(logic, draw); },
});
