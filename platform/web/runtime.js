// The page side of the engine's web backend: the canvas, pictures and text, Web Audio, touch and
// keys, the page's visibility, the save in the browser's storage (IndexedDB), the loading bar.
// Runs before the compiled game (emscripten's --pre-js); the C++ side calls it through
// library.js.

var WebRuntime = (function () {
  'use strict';
  const params = new URLSearchParams(location.search);
  const scriptUrl = params.get('script'); // a test driver's scenario script
  // The save in the browser's storage, but a test script's in memory unless it asks for it.
  const storage = params.get('storage');
  const memoryOnly = storage === 'memory' || (scriptUrl !== null && storage !== 'browser');
  const dataDir = '/data';
  const fontFamily = 'GameSans';
  // DejaVu Sans's ascent and descent per pixel of font size (as the desktop's text library
  // lays a line out).
  const fontAscent = 0.928, fontDescent = 0.236;

  // --- the command line, from the address; the game checks every value -----------------------
  const args = [];
  const seed = params.get('seed'), clock = params.get('clock'), autopilot = params.get('autopilot');
  if (seed !== null) args.push('--seed', seed);
  if (clock !== null) args.push('--clock', clock);
  if (autopilot !== null) args.push('--autopilot=' + autopilot);
  if (params.get('developer') === '1') args.push('--developer');
  if (params.get('size') !== null) args.push('--size', params.get('size'));
  let scriptFile = null;
  if (scriptUrl !== null) {
    const name = scriptUrl.split('/').pop().replace(/[^A-Za-z0-9_.-]/g, '_') || 'script';
    scriptFile = '/scripts/' + name;
    args.push('--script', scriptFile);
  }
  Module['arguments'] = args;

  // --- what the page shows besides the game ------------------------------------------------------
  const canvas = document.getElementById('canvas');
  const ctx = canvas.getContext('2d', {alpha: false});
  const loading = document.getElementById('loading');
  const bar = document.getElementById('loading-bar');
  let forced = false; // a script's screenshots set the canvas's size
  let downloadShare = 0;

  function setProgress(share) {
    if (bar) bar.style.width = Math.round(Math.max(0, Math.min(1, share)) * 100) + '%';
  }
  Module['setStatus'] = function (text) {
    const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
    if (m && Number(m[2]) > 0) {
      downloadShare = Number(m[1]) / Number(m[2]);
      setProgress(0.85 * downloadShare);
    }
  };
  function showMessage(text) {
    const box = document.getElementById('message');
    if (box) {
      box.textContent = text;
      box.hidden = false;
    }
    if (loading) loading.hidden = true;
  }

  // What the game prints, kept for test drivers, and every warning and error the page's console
  // is given (the game's, this runtime's, the compiled code's runtime's).
  const output = [], errors = [], warnings = [];
  ['warn', 'error'].forEach(function (level) {
    const original = console[level];
    console[level] = function () {
      warnings.push(level + ': ' + Array.prototype.join.call(arguments, ' '));
      return original.apply(console, arguments);
    };
  });
  Module['print'] = function (text) { output.push(text); console.log(text); };
  Module['printErr'] = function (text) { errors.push(text); console.warn(text); };

  // --- the canvas's size: the viewport in portrait (at most 3:4) --------------------------------
  // Its backing store has the device's pixels per CSS pixel, but at most maxRatio: at 3 the
  // canvas draws more than twice 2's pixels for little to see (the browser scales it up by
  // 1.5, edges and text a little softer). While frames come late the ratio is lowered in steps,
  // to as little as 1 (adapt below).
  const maxRatio = 2, ratioStep = 0.5;
  let ratioCap = maxRatio;
  function ratio() { return Math.min(window.devicePixelRatio || 1, ratioCap); }
  function fit() {
    if (forced) return;
    const vw = window.innerWidth, vh = window.innerHeight;
    const cssWidth = Math.min(vw, vh * 0.75);
    const r = ratio();
    canvas.style.width = cssWidth + 'px';
    canvas.style.height = vh + 'px';
    const w = Math.max(1, Math.round(cssWidth * r)), h = Math.max(1, Math.round(vh * r));
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
      if (Module['_web_resize']) Module['_web_resize'](w, h);
    }
  }
  // Every two seconds of play (not counting the loading screen nor a pause): a median frame that
  // missed the display's 60 Hz (over 18 ms) lowers the ratio one step (never below 1; it is not
  // raised again while the page lives).
  const adaptFrames = 120, slowFrameMs = 18;
  let adaptTimes = [];
  function adapt(now) {
    if (forced || away || scriptUrl !== null || ratio() <= 1 || (loading && !loading.hidden)) return;
    adaptTimes.push(now);
    if (adaptTimes.length <= adaptFrames) return;
    const gaps = [];
    for (let i = 1; i < adaptTimes.length; i++) gaps.push(adaptTimes[i] - adaptTimes[i - 1]);
    gaps.sort(function (a, b) { return a - b; });
    adaptTimes = [];
    if (gaps[gaps.length >> 1] <= slowFrameMs) return;
    ratioCap = Math.max(1, ratio() - ratioStep);
    fit();
  }
  window.addEventListener('resize', fit);
  fit();
  function forceSize(w, h) {
    forced = w > 0 && h > 0;
    if (forced) {
      canvas.width = w;
      canvas.height = h;
    } else {
      fit();
    }
  }

  // --- pictures: each SVG decoded once, rasterised per size needed ---------------------------------
  const steadyFrames = 3, exactPerFrame = 2, maxExact = 6, idleFrames = 300, maxPixels = 4 * 1024 * 1024;
  const maxTints = 8;
  const sprites = [null]; // by id
  const spriteIds = new Map(); // SVG text -> id
  let pending = 0, fontsReady = false, preloading = false;
  let frame = 0, exactThisFrame = 0;

  function registerSprite(svg) {
    const known = spriteIds.get(svg);
    if (known) return known;
    const id = sprites.length;
    const img = new Image();
    const s = {img: img, ready: false, exact: new Map(), buckets: new Map(), candidate: null};
    sprites.push(s);
    spriteIds.set(svg, id);
    pending++;
    img.src = URL.createObjectURL(new Blob([svg], {type: 'image/svg+xml'}));
    img.decode().then(function () { s.ready = true; }, function () {
      console.warn('web: a picture could not be decoded');
    }).finally(function () { pending--; progressDecoding(); });
    return id;
  }
  let decodeTotal = 0;
  function progressDecoding() {
    if (decodeTotal > 0) setProgress(0.85 + 0.15 * (1 - pending / decodeTotal));
  }

  // A picture painted once and then drawn often: an ImageBitmap where the browser can make one
  // at once (drawing it needs no copy of a canvas), else a canvas.
  function painted(w, h, paint) {
    if (typeof OffscreenCanvas !== 'undefined') {
      const c = new OffscreenCanvas(w, h);
      paint(c.getContext('2d'));
      return c.transferToImageBitmap();
    }
    const c = document.createElement('canvas');
    c.width = w;
    c.height = h;
    paint(c.getContext('2d'));
    return c;
  }
  function release(picture) {
    if (picture && picture.close) picture.close();
  }
  // A quarter octave of scale per bucket, as the desktop's textures.
  function bucket(scale) { return Math.max(-32, Math.min(24, Math.ceil(Math.log2(Math.max(scale, 1e-3)) * 4 - 1e-4))); }
  function makeRaster(s, w, h) {
    const picture = painted(w, h, function (c) { c.drawImage(s.img, 0, 0, w, h); });
    return {canvas: picture, lastUsed: frame, tints: new Map()};
  }
  function dropRaster(r) {
    release(r.canvas);
    r.tints.forEach(release);
  }
  // The raster of a sprite for drawing its whole picture w x h pixels large.
  function raster(s, w, h) {
    w = Math.max(1, Math.round(w));
    h = Math.max(1, Math.round(h));
    if (w * h > maxPixels) {
      const k = Math.sqrt(maxPixels / (w * h));
      w = Math.max(1, Math.floor(w * k));
      h = Math.max(1, Math.floor(h * k));
    }
    const key = w * 65536 + h;
    let r = s.exact.get(key);
    if (r) {
      r.lastUsed = frame;
      return r;
    }
    // A size asked for steadily gets a raster of its own; changing sizes share buckets.
    const c = s.candidate;
    if (c && c.key === key) {
      if (c.lastFrame === frame - 1) c.frames++;
      else if (c.lastFrame !== frame) c.frames = 1;
      c.lastFrame = frame;
    } else {
      s.candidate = {key: key, frames: 1, lastFrame: frame};
    }
    if (s.candidate.frames >= steadyFrames && exactThisFrame < exactPerFrame) {
      exactThisFrame++;
      if (s.exact.size >= maxExact) {
        let oldest = null;
        s.exact.forEach(function (v, k) { if (!oldest || v.lastUsed < oldest[1].lastUsed) oldest = [k, v]; });
        dropRaster(oldest[1]);
        s.exact.delete(oldest[0]);
      }
      r = makeRaster(s, w, h);
      s.exact.set(key, r);
      return r;
    }
    const nw = s.img.naturalWidth || w, nh = s.img.naturalHeight || h;
    const bx = bucket(w / nw), by = bucket(h / nh);
    const bkey = (bx + 512) * 4096 + (by + 512);
    r = s.buckets.get(bkey);
    if (!r) {
      let rw = Math.max(1, Math.round(nw * Math.pow(2, bx / 4))), rh = Math.max(1, Math.round(nh * Math.pow(2, by / 4)));
      if (rw * rh > maxPixels) {
        const k = Math.sqrt(maxPixels / (rw * rh));
        rw = Math.max(1, Math.floor(rw * k));
        rh = Math.max(1, Math.floor(rh * k));
      }
      r = makeRaster(s, rw, rh);
      s.buckets.set(bkey, r);
    }
    r.lastUsed = frame;
    return r;
  }
  function colorKey(r, g, b) {
    return (Math.round(r * 255) << 16) | (Math.round(g * 255) << 8) | Math.round(b * 255);
  }
  function rgb(key) { return 'rgb(' + (key >> 16) + ',' + ((key >> 8) & 255) + ',' + (key & 255) + ')'; }
  // The raster multiplied by a colour (alpha kept): cached per colour.
  function tinted(r, key) {
    if (key === 0xffffff) return r.canvas;
    let t = r.tints.get(key);
    if (!t) {
      if (r.tints.size >= maxTints) {
        const first = r.tints.keys().next().value;
        release(r.tints.get(first));
        r.tints.delete(first);
      }
      const w = r.canvas.width, h = r.canvas.height;
      t = painted(w, h, function (tc) {
        tc.drawImage(r.canvas, 0, 0);
        tc.globalCompositeOperation = 'multiply';
        tc.fillStyle = rgb(key);
        tc.fillRect(0, 0, w, h);
        tc.globalCompositeOperation = 'destination-in';
        tc.drawImage(r.canvas, 0, 0);
      });
      r.tints.set(key, t);
    }
    return t;
  }

  let clipDepth = 0;
  function beginFrame(r, g, b, a) {
    while (clipDepth > 0) { ctx.restore(); clipDepth--; }
    exactThisFrame = 0;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.fillStyle = 'rgba(' + Math.round(r * 255) + ',' + Math.round(g * 255) + ',' + Math.round(b * 255) + ',' + a + ')';
    ctx.fillRect(0, 0, canvas.width, canvas.height);
  }
  function polygonPath(points, count) {
    ctx.beginPath();
    ctx.moveTo(points[0], points[1]);
    for (let i = 1; i < count; i++) ctx.lineTo(points[2 * i], points[2 * i + 1]);
    ctx.closePath();
  }
  function drawSprite(id, rw, rh, u0, v0, u1, v1, m, r, g, b, a, clip, count, upright) {
    const s = sprites[id];
    if (!s || !s.ready) return;
    const rs = raster(s, rw, rh);
    const src = tinted(rs, colorKey(r, g, b));
    const W = src.width, H = src.height;
    const sx = u0 * W, sy = v0 * H, sw = (u1 - u0) * W, sh = (v1 - v0) * H;
    if (!(sw > 0) || !(sh > 0)) return;
    ctx.globalAlpha = a;
    if (upright) {
      // Whole-pixel edges, so tiles and nine-slice pieces meet without seams.
      let x0 = Math.round(m[4] + m[0] * u0), y0 = Math.round(m[5] + m[3] * v0);
      let x1 = Math.round(m[4] + m[0] * u1), y1 = Math.round(m[5] + m[3] * v1);
      const flipX = x1 < x0, flipY = y1 < y0;
      if (flipX) { const t = x0; x0 = x1; x1 = t; }
      if (flipY) { const t = y0; y0 = y1; y1 = t; }
      if (x1 <= x0 || y1 <= y0) return;
      if (flipX || flipY) {
        // Mirrored within its own rectangle.
        ctx.setTransform(flipX ? -1 : 1, 0, 0, flipY ? -1 : 1, flipX ? x0 + x1 : 0, flipY ? y0 + y1 : 0);
        ctx.drawImage(src, sx, sy, sw, sh, x0, y0, x1 - x0, y1 - y0);
        return;
      }
      // Only the part on the canvas is handed over (a sea tile is mostly off it).
      const cx0 = Math.max(x0, 0), cy0 = Math.max(y0, 0);
      const cx1 = Math.min(x1, canvas.width), cy1 = Math.min(y1, canvas.height);
      if (cx1 <= cx0 || cy1 <= cy0) return;
      const kx = sw / (x1 - x0), ky = sh / (y1 - y0);
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.drawImage(src, sx + (cx0 - x0) * kx, sy + (cy0 - y0) * ky, (cx1 - cx0) * kx, (cy1 - cy0) * ky,
                    cx0, cy0, cx1 - cx0, cy1 - cy0);
      return;
    }
    if (clip) {
      ctx.save();
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      polygonPath(clip, count);
      ctx.clip();
    }
    ctx.setTransform(m[0] / W, m[1] / W, m[2] / H, m[3] / H, m[4], m[5]);
    ctx.drawImage(src, sx, sy, sw, sh, sx, sy, sw, sh);
    if (clip) ctx.restore();
  }
  function fillPolygon(points, count, r, g, b, a) {
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = a;
    ctx.fillStyle = rgb(colorKey(r, g, b));
    polygonPath(points, count);
    ctx.fill();
  }

  // --- text: each line drawn once per size, weight and colour, kept while in use ----------------------
  const lines = new Map();
  const lineIdleFrames = 120;
  function fontOf(pixels, bold) { return (bold ? 'bold ' : '') + pixels + 'px ' + fontFamily; }
  function measured(text, font) {
    ctx.font = font;
    return Math.ceil(ctx.measureText(text).width);
  }
  function linePixels(fontPixels) { return Math.min(512, Math.max(1, Math.round(fontPixels))); }
  function line(text, pixels, bold, key) {
    const k = (bold ? 'b' : 'r') + pixels + ':' + key + ':' + text;
    let l = lines.get(k);
    if (!l) {
      const font = fontOf(pixels, bold);
      const width = measured(text, font);
      const ascent = Math.ceil(pixels * fontAscent), height = ascent + Math.ceil(pixels * fontDescent);
      if (width < 1) {
        l = {canvas: null, width: 0, height: height, lastUsed: frame};
      } else {
        const picture = painted(width, height, function (lc) {
          lc.font = font;
          lc.fillStyle = rgb(key);
          lc.textBaseline = 'alphabetic';
          lc.fillText(text, 0, ascent);
        });
        l = {canvas: picture, width: width, height: height, lastUsed: frame};
      }
      lines.set(k, l);
    }
    l.lastUsed = frame;
    return l;
  }
  // The width drawText gives one line: measured at the whole size it is drawn at, then scaled.
  const widths = new Map();
  function textWidth(text, fontPixels, bold) {
    const pixels = linePixels(fontPixels);
    const k = (bold ? 'b' : 'r') + pixels + ':' + text;
    let width = widths.get(k);
    if (width === undefined) {
      if (widths.size > 4096) widths.clear();
      width = measured(text, fontOf(pixels, bold));
      widths.set(k, width);
    }
    return width * fontPixels / pixels;
  }
  function drawText(text, fontPixels, lineSpacing, bold, r, g, b, a, rx, ry, rw, rh, ax, ay, px, py, rotation) {
    const pixels = linePixels(fontPixels);
    const scale = fontPixels / pixels;
    const parts = text.split('\n');
    const step = fontPixels * lineSpacing;
    const top = ry + (rh - parts.length * step) * ay;
    const key = colorKey(r, g, b);
    const radians = rotation * Math.PI / 180, cs = Math.cos(radians), sn = Math.sin(radians);
    ctx.globalAlpha = a;
    for (let i = 0; i < parts.length; i++) {
      if (parts[i] === '') continue;
      const l = line(parts[i], pixels, bold, key);
      if (!l.canvas) continue;
      const w = l.width * scale, h = l.height * scale;
      const x = rx + (rw - w) * ax, y = top + i * step + (step - h) * 0.5;
      if (rotation === 0) {
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        ctx.drawImage(l.canvas, x, y, w, h);
      } else {
        // The line's centre turns about the pivot, the line about its centre.
        const cx = x + w * 0.5 - px, cy = y + h * 0.5 - py;
        ctx.setTransform(cs, sn, -sn, cs, px + cs * cx - sn * cy, py + sn * cx + cs * cy);
        ctx.drawImage(l.canvas, -w * 0.5, -h * 0.5, w, h);
      }
    }
  }

  function pushClip(x, y, w, h) {
    ctx.save();
    clipDepth++;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.beginPath();
    ctx.rect(x, y, w, h);
    ctx.clip();
  }
  function popClip() {
    if (clipDepth > 0) {
      ctx.restore();
      clipDepth--;
    }
  }
  function endFrame() {
    popAll();
    shown();
    frame++;
    if (frame % 60 !== 0) return;
    for (let i = 1; i < sprites.length; i++) {
      const s = sprites[i];
      [s.exact, s.buckets].forEach(function (m) {
        m.forEach(function (v, k) {
          if (frame - v.lastUsed > idleFrames) {
            dropRaster(v);
            m.delete(k);
          }
        });
      });
    }
    lines.forEach(function (v, k) {
      if (frame - v.lastUsed > lineIdleFrames) {
        release(v.canvas);
        lines.delete(k);
      }
    });
  }
  function popAll() { while (clipDepth > 0) { ctx.restore(); clipDepth--; } }

  // --- loading: every picture of the art folder and the two fonts, before the first frame; the
  // streamed sounds after it ---------------------------------------------------------------------------
  function walk(dir, visit) {
    let names = [];
    try {
      names = FS.readdir(dir);
    } catch (e) {
      return;
    }
    names.forEach(function (name) {
      if (name === '.' || name === '..') return;
      const path = dir + '/' + name;
      if (FS.isDir(FS.stat(path).mode)) walk(path, visit);
      else visit(path);
    });
  }
  function preload(artDir, roots) {
    preloading = true;
    walk(artDir, function (path) {
      if (path.endsWith('.svg')) registerSprite(FS.readFile(path, {encoding: 'utf8'}));
    });
    (roots || []).forEach(function (root) {
      if (root) WebSound.discover(function (read) {
        walk(root, function (path) { if (path.endsWith('.streamed')) read(FS.readFile(path, {encoding: 'utf8'})); });
      });
    });
    decodeTotal = pending;
    const faces = [['/fonts/DejaVuSans.ttf', 'normal'], ['/fonts/DejaVuSans-Bold.ttf', 'bold']].map(function (f) {
      const face = new FontFace(fontFamily, FS.readFile(f[0]).buffer, {weight: f[1]});
      document.fonts.add(face);
      return face.load();
    });
    Promise.all(faces).catch(function () { console.warn('web: the fonts could not be loaded'); })
      .finally(function () { fontsReady = true; });
  }
  // The game starts once the fonts are there, under the loading screen, which stays until every
  // picture is decoded (a return visit's loading scene counts its second meanwhile); a test
  // driver's script, which may take pictures at once, starts only then.
  function ready() { return preloading && fontsReady && (pending === 0 || scriptUrl === null); }
  function shown() {
    if (preloading && fontsReady && pending === 0 && loading && !loading.hidden) {
      loading.hidden = true;
      setTimeout(afterStart, 0);
    }
    return loading === null || loading.hidden;
  }
  // Once the first screen is up: the service worker (offline play) and the streamed sounds, which
  // come through it so that it keeps them.
  function afterStart() {
    if (scriptUrl !== null) return;
    const sw = navigator.serviceWorker;
    if (!sw || params.has('nosw') || !window.isSecureContext) {
      WebSound.startStreaming();
      return;
    }
    let started = false;
    const start = function () {
      if (!started) WebSound.startStreaming();
      started = true;
    };
    if (sw.controller) start();
    else sw.addEventListener('controllerchange', start);
    sw.register('sw.js').catch(start);
    setTimeout(start, 5000); // a worker that never takes over does not hold the sounds back
  }

  // --- the finger, keys and the back gesture --------------------------------------------------------
  let finger = null; // the pointer id of the finger down
  function pointerAt(e) {
    const rect = canvas.getBoundingClientRect();
    const x = (e.clientX - rect.left) * canvas.width / rect.width;
    const y = canvas.height - 1 - (e.clientY - rect.top) * canvas.height / rect.height;
    return [x, y];
  }
  let backArmed = false;
  function armBack() {
    // An entry of our own in the history: the browser's back gesture comes to the game.
    if (backArmed || scriptUrl !== null) return;
    backArmed = true;
    history.pushState({game: true}, '');
  }
  canvas.addEventListener('pointerdown', function (e) {
    e.preventDefault();
    armBack();
    if (finger !== null || (e.pointerType === 'mouse' && e.button !== 0)) return;
    finger = e.pointerId;
    canvas.setPointerCapture(e.pointerId);
    const p = pointerAt(e);
    if (Module['_web_pointer']) Module['_web_pointer'](0, p[0], p[1]);
  });
  canvas.addEventListener('pointermove', function (e) {
    if (e.pointerId !== finger) return;
    e.preventDefault();
    const p = pointerAt(e);
    if (Module['_web_pointer']) Module['_web_pointer'](1, p[0], p[1]);
  });
  function lift(e) {
    if (e.pointerId !== finger) return;
    e.preventDefault();
    finger = null;
    const p = pointerAt(e);
    if (Module['_web_pointer']) Module['_web_pointer'](2, p[0], p[1]);
  }
  canvas.addEventListener('pointerup', lift);
  canvas.addEventListener('pointercancel', lift);
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  // No double-tap zoom, pinch or scroll by accident.
  document.addEventListener('touchmove', function (e) { e.preventDefault(); }, {passive: false});
  document.addEventListener('gesturestart', function (e) { e.preventDefault(); });

  const keyIndex = {Escape: 0, ArrowLeft: 1, ArrowRight: 2, ArrowUp: 3, ArrowDown: 4, KeyA: 5, KeyD: 6,
                    Space: 7, Enter: 8, NumpadEnter: 8, Backquote: 9, BrowserBack: 0};
  // The gestures a browser lets start sound (not a finger going down).
  ['pointerup', 'touchend', 'click', 'keydown'].forEach(function (type) {
    window.addEventListener(type, function () { WebSound.unlock(); }, {capture: true, passive: true});
  });
  window.addEventListener('keydown', function (e) {
    armBack();
    const k = keyIndex[e.code];
    if (k === undefined || e.ctrlKey || e.metaKey || e.altKey) return;
    e.preventDefault();
    if (!e.repeat && Module['_web_key']) Module['_web_key'](k);
  });
  window.addEventListener('popstate', function () {
    if (!backArmed || !Module['_web_key']) return;
    Module['_web_key'](0);
    history.pushState({game: true}, '');
  });

  // --- the page hidden, or a phone held sideways: the application's pause -------------------------
  // A phone in landscape sees the "turn your phone" screen and the game waits; a desktop window
  // or a tablet plays in its column whatever its shape.
  const coarse = window.matchMedia ? window.matchMedia('(pointer: coarse)') : null;
  const turn = document.getElementById('turn');
  let away = false;
  function sideways() {
    return !forced && scriptUrl === null && coarse !== null && coarse.matches &&
           window.innerWidth > window.innerHeight && window.innerHeight < 600;
  }
  function updateAway() {
    const turned = sideways();
    if (turn) turn.hidden = !turned;
    const now = document.hidden || turned;
    if (now === away) return;
    away = now;
    adaptTimes = [];
    if (Module['_web_hidden']) Module['_web_hidden'](away ? 1 : 0);
    WebSound.setHidden(away);
    if (away) storeNow();
  }
  document.addEventListener('visibilitychange', updateAway);
  window.addEventListener('resize', updateAway);
  if (coarse && coarse.addEventListener) coarse.addEventListener('change', updateAway);
  window.addEventListener('pagehide', function () {
    if (Module['_web_hidden']) Module['_web_hidden'](1); // the game saves on its way out
    away = true;
    storeNow();
  });

  // --- the save: /data lives in IndexedDB -------------------------------------------------------------
  // Every change under /data is stored at once: one sync at a time (a change during a sync asks
  // for another after it), each a transaction that completes durably. A sync that starts while
  // the page goes away may not finish, so whenever the page is hidden or closed with changes not
  // yet stored, a copy of /data is also kept in localStorage (written at once), and put back at
  // the next start.
  const journalKey = 'marlune-journal:' + location.pathname;
  const maxJournal = 2 * 1024 * 1024; // characters
  let storageOpen = false, syncing = false, again = false, timer = null, lastError = null, flushes = 0;
  let journalKept = false, syncMs = 0;
  function pendingStore() { return syncing || again || timer !== null; }
  function flushSoon() {
    if (!storageOpen) return;
    if (syncing) {
      again = true;
      return;
    }
    if (timer === null) timer = setTimeout(flush, 0);
  }
  function flush() {
    timer = null;
    syncing = true;
    const started = performance.now();
    FS.syncfs(false, function (err) {
      syncing = false;
      syncMs = performance.now() - started;
      lastError = err ? String(err) : null;
      if (err) console.warn('web: the save could not be stored: ' + err);
      flushes++;
      if (again) {
        again = false;
        flushSoon();
      } else if (!err && journalKept) {
        dropJournal();
      }
    });
  }
  // Going away: the changes not yet stored are kept in the journal.
  function storeNow() {
    if (!storageOpen) return;
    if (pendingStore()) keepJournal();
    flushSoon();
  }
  function dataFiles() {
    const files = [];
    walk(dataDir, function (path) { files.push(path); });
    return files;
  }
  function keepJournal() {
    try {
      const entries = dataFiles().map(function (path) {
        const bytes = FS.readFile(path);
        let text = '';
        for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
        return {path: path, mtime: FS.stat(path).mtime.getTime(), data: btoa(text)};
      });
      const journal = JSON.stringify({files: entries});
      if (journal.length > maxJournal) return;
      localStorage.setItem(journalKey, journal);
      journalKept = true;
    } catch (e) {
      // No localStorage here (a private window, storage refused): the sync under way is all.
    }
  }
  function dropJournal() {
    journalKept = false;
    try {
      localStorage.removeItem(journalKey);
    } catch (e) { /* nothing was kept */ }
  }
  // At the start, after IndexedDB's files are read: a journal means the last changes did not
  // reach IndexedDB; /data becomes what the journal holds. Returns whether anything changed.
  function restoreJournal() {
    let journal = null;
    try {
      journal = JSON.parse(localStorage.getItem(journalKey) || 'null');
    } catch (e) {
      journal = null;
    }
    if (!journal || !Array.isArray(journal.files)) return false;
    journalKept = true;
    const kept = new Set();
    let changed = false;
    journal.files.forEach(function (f) {
      if (typeof f.path !== 'string' || !underData(f.path) || f.path.indexOf('/../') >= 0 || typeof f.data !== 'string') return;
      kept.add(f.path);
      const text = atob(f.data);
      const bytes = new Uint8Array(text.length);
      for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
      let same = false;
      try {
        const now = FS.readFile(f.path);
        same = now.length === bytes.length && now.every(function (b, i) { return b === bytes[i]; });
      } catch (e) { /* not there */ }
      if (same) return;
      const parts = f.path.split('/');
      for (let i = 2; i < parts.length; i++) {
        const dir = parts.slice(0, i).join('/');
        try { FS.mkdir(dir); } catch (e) { /* there already */ }
      }
      FS.writeFile(f.path, bytes);
      if (typeof f.mtime === 'number') FS.utime(f.path, f.mtime, f.mtime);
      changed = true;
    });
    dataFiles().forEach(function (path) {
      if (!kept.has(path)) {
        FS.unlink(path);
        changed = true;
      }
    });
    return changed;
  }
  // IndexedDB writes that complete only once on disk.
  function strictWrites() {
    const getDB = IDBFS.getDB;
    IDBFS.getDB = function (name, callback) {
      getDB(name, function (err, db) {
        if (db && !db.marluneStrict) {
          const transaction = db.transaction.bind(db);
          db.transaction = function (stores, mode) {
            return mode === 'readwrite' ? transaction(stores, mode, {durability: 'strict'}) : transaction(stores, mode);
          };
          db.marluneStrict = true;
        }
        callback(err, db);
      });
    };
  }
  function underData(path) { return typeof path === 'string' && (path === dataDir || path.startsWith(dataDir + '/')); }
  updateAway();
  function watchWrites() {
    const write = FS.write, rename = FS.rename, unlink = FS.unlink;
    FS.write = function (stream) {
      const n = write.apply(FS, arguments);
      if (underData(stream.path)) flushSoon();
      return n;
    };
    FS.rename = function (from, to) {
      rename.apply(FS, arguments);
      if (underData(from) || underData(to)) flushSoon();
    };
    FS.unlink = function (path) {
      unlink.apply(FS, arguments);
      if (underData(path)) flushSoon();
    };
  }

  Module['preRun'] = (Module['preRun'] || []).concat([function () {
    FS.mkdir(dataDir);
    if (scriptFile !== null) {
      FS.mkdir('/scripts');
      addRunDependency('web-script');
      // Only a script of the page's own site runs (a link elsewhere cannot drive the game).
      const url = new URL(scriptUrl, location.href);
      const fetched = url.origin === location.origin ? fetch(url.href, {cache: 'no-store'})
                                                     : Promise.reject(new Error('not on this site'));
      fetched.then(function (r) {
        if (!r.ok) throw new Error(r.status + ' ' + r.statusText);
        return r.text();
      }).then(function (text) {
        FS.writeFile(scriptFile, text);
      }, function (e) {
        errors.push('web: the script could not be fetched: ' + e);
      }).finally(function () { removeRunDependency('web-script'); });
    }
    // Empty files a test script starts with (an empty save: not a first launch).
    (params.get('files') || '').split(',').forEach(function (name) {
      if (/^[A-Za-z0-9_][A-Za-z0-9_.-]*$/.test(name)) FS.writeFile(dataDir + '/' + name, '');
    });
    if (memoryOnly) return;
    strictWrites();
    FS.mount(IDBFS, {}, dataDir);
    addRunDependency('web-storage');
    // Read back first; only then do writes store (the read itself writes the files it brings).
    FS.syncfs(true, function (err) {
      if (err) console.warn('web: the saved game could not be read from storage: ' + err);
      const restored = restoreJournal();
      watchWrites();
      storageOpen = true;
      if (restored || journalKept) flushSoon();
      removeRunDependency('web-storage');
    });
  }]);

  // --- frame statistics and test hooks ---------------------------------------------------------------
  const costs = [];
  const kept = {};
  let result = null;
  // The display's own frames, counted apart from the game's, to tell a slow game from a slow
  // machine.
  let displayFrames = 0;
  (function count() {
    displayFrames++;
    requestAnimationFrame(count);
  })();
  let measureFlush = false; // also time the canvas's own drawing, forced to finish each frame
  function frameCost(logic, draw) {
    let flushed = 0;
    if (measureFlush) {
      // Reading a pixel waits for the canvas to finish drawing; a second read right after
      // costs only the reading, which is taken off.
      const t0 = performance.now();
      ctx.getImageData(0, 0, 1, 1);
      const t1 = performance.now();
      ctx.getImageData(0, 0, 1, 1);
      flushed = Math.max(0, 2 * t1 - t0 - performance.now());
    }
    const now = performance.now();
    costs.push([now, logic, draw, flushed]);
    adapt(now);
    if (costs.length > 2400) costs.splice(0, costs.length - 2400);
  }
  function stats() {
    const n = costs.length;
    if (n < 2) return {frames: n};
    const pick = function (i) { return costs.map(function (c) { return c[i]; }).sort(function (a, b) { return a - b; }); };
    const logic = pick(1), draw = pick(2), flushed = pick(3);
    const intervals = [];
    for (let i = 1; i < n; i++) intervals.push(costs[i][0] - costs[i - 1][0]);
    intervals.sort(function (a, b) { return a - b; });
    const mean = function (a) { return a.reduce(function (s, x) { return s + x; }, 0) / a.length; };
    const p95 = function (a) { return a[Math.min(a.length - 1, Math.floor(a.length * 0.95))]; };
    return {frames: n, logicMean: mean(logic), drawMean: mean(draw), drawP95: p95(draw),
            flushMean: mean(flushed), costMean: mean(logic) + mean(draw) + mean(flushed),
            intervalMedian: intervals[intervals.length >> 1], intervalP95: p95(intervals),
            intervalMax: intervals[intervals.length - 1],
            ratio: ratio(), over33: intervals.filter(function (t) { return t > 33.4; }).length, displayFrames: displayFrames,
            seconds: (costs[n - 1][0] - costs[0][0]) / 1000};
  }

  return {
    canvas: canvas, forceSize: forceSize, showMessage: showMessage,
    registerSprite: registerSprite, beginFrame: beginFrame, drawSprite: drawSprite, fillPolygon: fillPolygon,
    drawText: drawText, textWidth: textWidth, pushClip: pushClip, popClip: popClip, endFrame: endFrame,
    preload: preload, ready: ready, shown: shown, ratio: ratio,
    frameCost: frameCost, stats: stats,
    resetStats: function (flush) {
      costs.length = 0;
      displayFrames = 0;
      measureFlush = !!flush;
    },
    keepCanvas: function (path) {
      const url = canvas.toDataURL('image/png');
      kept[path] = url;
      try {
        const bytes = atob(url.slice(url.indexOf(',') + 1));
        const data = new Uint8Array(bytes.length);
        for (let i = 0; i < bytes.length; i++) data[i] = bytes.charCodeAt(i);
        FS.writeFile(path, data);
        return true;
      } catch (e) {
        return false;
      }
    },
    kept: kept,
    scriptDone: function (status) {
      result = {status: status, output: output.slice(), errors: errors.slice()};
      const pre = document.getElementById('result');
      if (pre) pre.textContent = JSON.stringify(result);
      document.title = 'web: script ' + status;
    },
    result: function () { return result; },
    inspect: function (path) { return ccall('web_inspect', 'string', ['string'], [path]); },
    audioState: WebSound.state,
    voiceCount: WebSound.voiceCount,
    playingCount: WebSound.playingCount,
    streams: WebSound.streams,
    away: function () { return away; },
    warnings: function () { return warnings.slice(); },
    storage: function () {
      return {memoryOnly: memoryOnly, busy: pendingStore(), flushes: flushes, error: lastError, journal: journalKept,
              lastSyncMs: syncMs};
    },
  };
})();
