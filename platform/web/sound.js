// The page's sound: the game's voices on Web Audio, and the long sounds (music, ambient loops)
// fetched in the background after the game has started. Runs before the compiled game
// (emscripten's --pre-js), before runtime.js.
//
// Browsers let sound start only from inside a handler of the player's gesture (a finger lifted,
// a click, a key): the audio context is made and resumed there (unlock), never before, so no
// browser refuses it. Voices started before that are kept and play from then on; one-shots
// asked for before it are dropped (they would only burst out later).

var WebSound = (function () {
  'use strict';
  const AudioContextClass = window.AudioContext || window.webkitAudioContext;
  const OfflineContextClass = window.OfflineAudioContext || window.webkitOfflineAudioContext;
  let audio = null; // made by the first gesture
  let hidden = false;
  // Clips by id: {buffer} for the game's own samples; a streamed one also has its url and the
  // state of its download ('queued', 'fetching', 'fetched', 'decoding', 'ready', 'failed').
  const clips = [null];
  const streams = new Map(); // url -> clip id
  const voices = new Map();

  let unlockedAt = -1e9;
  function running() { return audio !== null && audio.state === 'running'; }
  // Sound can be heard now, or in a moment: a gesture has just resumed the context.
  function audible() { return running() || (audio !== null && !hidden && performance.now() - unlockedAt < 1000); }
  function quiet(promise) {
    if (promise && promise.catch) promise.catch(function () {});
  }

  // --- clips ---------------------------------------------------------------------------------------
  function newBuffer(channels, frames, rate) {
    if (audio) return audio.createBuffer(channels, frames, rate);
    if (typeof AudioBuffer === 'function') {
      try {
        return new AudioBuffer({numberOfChannels: channels, length: frames, sampleRate: rate});
      } catch (e) { /* an engine without the constructor: the samples wait for the context */ }
    }
    return null;
  }
  function addClip(ptr, frames, channels, rate) {
    const data = [];
    const base = ptr >> 1;
    for (let ch = 0; ch < channels; ch++) {
      const samples = new Float32Array(frames);
      for (let i = 0; i < frames; i++) samples[i] = HEAP16[base + i * channels + ch] / 32768;
      data.push(samples);
    }
    const clip = {buffer: null, data: data, rate: rate, url: null};
    bufferOf(clip);
    clips.push(clip);
    return clips.length - 1;
  }
  // The clip's audio buffer, made from its samples as soon as the engine can.
  function bufferOf(clip) {
    if (!clip.buffer && clip.data) {
      const buffer = newBuffer(clip.data.length, clip.data[0].length, clip.rate);
      if (buffer) {
        clip.data.forEach(function (samples, ch) { buffer.getChannelData(ch).set(samples); });
        clip.buffer = buffer;
        clip.data = null;
      }
    }
    return clip.buffer;
  }

  // --- streamed sounds: fetched one at a time in the background, decoded when first played ---------
  const maxDecoded = 3; // decoded tracks kept besides those playing (each a few MB)
  let streaming = false, fetching = false, decodedOrder = [];
  function addStream(url, rate) {
    const known = streams.get(url);
    if (known) return known;
    clips.push({buffer: null, data: null, url: url, rate: rate || 22050, state: 'queued', bytes: null, wanted: false});
    streams.set(url, clips.length - 1);
    return clips.length - 1;
  }
  // Every streamed sound of the content (NAME.streamed files), so that all of them come and are
  // kept for playing offline.
  function discover(readStreamed) {
    readStreamed(function (text) {
      try {
        const d = JSON.parse(text);
        if (typeof d.url === 'string') addStream(d.url, d.sampleRate);
      } catch (e) {
        console.warn('web: a streamed sound is misdescribed: ' + e);
      }
    });
  }
  // Starts the background downloads (after the game's first screen is up).
  function startStreaming() {
    streaming = true;
    fetchNext();
  }
  function fetchNext() {
    if (!streaming || fetching) return;
    let next = null;
    for (let id = 1; id < clips.length; id++) {
      const c = clips[id];
      if (c.url && c.state === 'queued' && (!next || (c.failures || 0) < (next.failures || 0) ||
                                             ((c.failures || 0) === (next.failures || 0) && c.wanted && !next.wanted)))
        next = c;
    }
    if (!next) return;
    fetching = true;
    next.state = 'fetching';
    fetch(next.url).then(function (r) {
      if (!r.ok) throw new Error(r.status + ' ' + r.statusText);
      return r.arrayBuffer();
    }).then(function (bytes) {
      next.bytes = bytes;
      next.state = 'fetched';
      if (next.wanted) decode(next);
    }, function (e) {
      // Tried again after the others; after three failures its voices stay silent.
      next.failures = (next.failures || 0) + 1;
      next.state = next.failures < 3 ? 'queued' : 'failed';
      if (next.state === 'failed') console.warn('web: the sound ' + next.url + ' could not be fetched: ' + e);
    }).finally(function () {
      fetching = false;
      fetchNext();
    });
  }
  function decode(clip) {
    if (clip.state !== 'fetched') return;
    const Decoder = OfflineContextClass;
    if (!Decoder && !audio) return;
    clip.state = 'decoding';
    // Decoded at its own rate (as made), not the output's: less memory per track.
    const decoder = Decoder ? new Decoder(1, 1, clip.rate) : audio;
    const copy = clip.bytes.slice(0);
    new Promise(function (resolve, reject) { decoder.decodeAudioData(copy, resolve, reject); }).then(function (buffer) {
      clip.buffer = buffer;
      clip.state = 'ready';
      decodedOrder.push(clip);
      forget();
      voices.forEach(function (v) {
        if (v.clip === clip && !v.source) play(v);
      });
    }, function () {
      clip.state = 'failed';
      console.warn('web: the sound ' + clip.url + ' could not be decoded');
    });
  }
  // Drops the oldest decoded tracks that no voice plays (they decode again from their bytes).
  function forget() {
    let keep = decodedOrder.length;
    for (let i = 0; i < decodedOrder.length && keep > maxDecoded; i++) {
      const c = decodedOrder[i];
      let used = false;
      voices.forEach(function (v) { if (v.clip === c) used = true; });
      if (!used) {
        c.buffer = null;
        c.state = 'fetched';
        decodedOrder[i] = null;
        keep--;
      }
    }
    decodedOrder = decodedOrder.filter(function (c) { return c !== null; });
  }
  function want(clip) {
    if (!clip.url || clip.state === 'ready') return;
    clip.wanted = true;
    if (clip.state === 'fetched') decode(clip);
    else fetchNext();
  }

  // --- voices: a buffer source through a low-pass filter (bypassed while off) into a gain ------------
  function connect(v) {
    if (v.gain || !audio) return;
    v.filter = audio.createBiquadFilter();
    v.filter.type = 'lowpass';
    v.filter.frequency.value = v.cutoff;
    v.gain = audio.createGain();
    v.gain.gain.value = v.muted ? 0 : v.volume;
    v.filter.connect(v.gain);
    v.gain.connect(audio.destination);
  }
  function route(v) {
    v.source.disconnect();
    v.source.connect(v.lowPass ? v.filter : v.gain);
  }
  function play(v) {
    const buffer = v.clip.url ? v.clip.buffer : bufferOf(v.clip);
    if (!audio || v.paused || v.source || !buffer) return;
    connect(v);
    const src = audio.createBufferSource();
    src.buffer = buffer;
    src.loop = v.loop;
    v.source = src;
    route(v);
    src.onended = function () { if (v.source === src) voices.delete(v.id); };
    const offset = v.loop ? v.offset % buffer.duration : v.offset;
    src.start(0, offset);
    v.startedAt = audio.currentTime - offset;
  }
  function halt(v) {
    if (!v.source) return;
    v.offset = audio.currentTime - v.startedAt;
    v.source.onended = null;
    v.source.stop();
    v.source.disconnect();
    v.source = null;
  }
  function startVoice(id, clipId, volume, loop, muted, paused, lowPass, cutoff) {
    const clip = clips[clipId];
    if (!clip) return;
    if (!loop && (!audible() || (clip.url && clip.state !== 'ready'))) return;
    stopVoice(id);
    const v = {id: id, clip: clip, loop: loop, volume: volume, muted: muted, lowPass: lowPass, cutoff: cutoff,
               paused: paused, source: null, offset: 0, startedAt: 0, gain: null, filter: null};
    voices.set(id, v);
    if (clip.url) want(clip);
    play(v);
  }
  function stopVoice(id) {
    const v = voices.get(id);
    if (!v) return;
    halt(v);
    if (v.gain) v.gain.disconnect();
    voices.delete(id);
  }
  function pauseVoice(id, paused) {
    const v = voices.get(id);
    if (!v || v.paused === paused) return;
    v.paused = paused;
    if (paused) halt(v);
    else play(v);
  }
  function voiceVolume(id, volume) {
    const v = voices.get(id);
    if (!v) return;
    v.volume = volume;
    if (v.gain) v.gain.gain.value = v.muted ? 0 : volume;
  }
  function voiceMuted(id, muted) {
    const v = voices.get(id);
    if (!v) return;
    v.muted = muted;
    if (v.gain) v.gain.gain.value = muted ? 0 : v.volume;
  }
  function voiceLowPass(id, on, cutoff) {
    const v = voices.get(id);
    if (!v) return;
    v.cutoff = cutoff;
    if (v.filter) v.filter.frequency.value = cutoff;
    if (v.lowPass === on) return;
    v.lowPass = on;
    if (v.source) route(v);
  }

  // --- the context: made and resumed inside a gesture, suspended while the page is hidden ------------
  function unlock() {
    if (hidden || !AudioContextClass) return;
    if (!audio) {
      audio = new AudioContextClass();
      // A moment of silence started inside the gesture: some engines open their output only so.
      const silence = audio.createBufferSource();
      silence.buffer = audio.createBuffer(1, 1, audio.sampleRate);
      silence.connect(audio.destination);
      silence.start(0);
      voices.forEach(play);
    }
    unlockedAt = performance.now();
    if (audio.state !== 'running') quiet(audio.resume());
  }
  function setHidden(isHidden) {
    hidden = isHidden;
    if (!audio) return;
    quiet(hidden ? audio.suspend() : audio.resume());
  }

  return {
    addClip: addClip, addStream: addStream, discover: discover, startStreaming: startStreaming,
    startVoice: startVoice, stopVoice: stopVoice, pauseVoice: pauseVoice, voiceVolume: voiceVolume,
    voiceMuted: voiceMuted, voiceLowPass: voiceLowPass, unlock: unlock, setHidden: setHidden,
    state: function () { return audio ? audio.state : (AudioContextClass ? 'locked' : 'none'); },
    voiceCount: function () { return voices.size; },
    playingCount: function () {
      let n = 0;
      voices.forEach(function (v) { if (v.source) n++; });
      return n;
    },
    streams: function () {
      const out = {};
      streams.forEach(function (id, url) { out[url] = clips[id].state; });
      return out;
    },
  };
})();
