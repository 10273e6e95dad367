// The page side of the web backend's exchange (platform/web/WebExchange.h): the clipboard, a
// download for a file the game keeps, and asking the player for a text: a paste field of the
// page's own (a real text box, which phones paste into with a long press) or a file chooser.
// Runs before the compiled game (emscripten's --pre-js), like runtime.js.

var WebExchange = (function () {
  'use strict';
  let answer = null; // {kind: 0 text | 1 cancelled | 2 failed, text}
  let copied = null; // the last text put on the clipboard, for test drivers
  let kept = null;   // the last file downloaded: {name, text}, for test drivers
  let overlay = null;
  let asks = 0;      // the asks so far: an answer to an older one is dropped

  // A text element copied through a selection: the fallback where the clipboard's interface is
  // missing (pages not served over HTTPS or localhost) or refuses.
  function copyBySelection(text) {
    const area = document.createElement('textarea');
    area.value = text;
    area.setAttribute('readonly', '');
    area.style.cssText = 'position:fixed;top:0;left:0;opacity:0;';
    document.body.appendChild(area);
    area.select();
    let done = false;
    try {
      done = document.execCommand('copy');
    } catch (e) {
      done = false;
    }
    area.remove();
    return done;
  }

  function copy(text) {
    copied = text;
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(text).catch(function () { copyBySelection(text); });
      return true;
    }
    return copyBySelection(text);
  }

  function download(name, text) {
    kept = {name: name, text: text};
    const url = URL.createObjectURL(new Blob([text], {type: 'text/plain'}));
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    link.style.display = 'none';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 10000);
    return true;
  }

  function button(label, primary) {
    const b = document.createElement('button');
    b.type = 'button';
    b.textContent = label;
    b.style.cssText = 'min-height:48px;min-width:44px;padding:10px 18px;border:none;border-radius:24px;' +
        'font:bold 18px sans-serif;color:#fff;background:' + (primary ? '#3cbf5a' : '#34a9e4') + ';';
    return b;
  }

  function closeOverlay() {
    if (overlay) overlay.remove();
    overlay = null;
    const canvas = document.getElementById('canvas');
    if (canvas) canvas.focus();
  }

  // The paste field over the game: the player pastes (long press, or the Paste button where the
  // browser lets the page read the clipboard), then confirms or cancels.
  function askPaste() {
    closeOverlay();
    overlay = document.createElement('div');
    overlay.id = 'exchange';
    overlay.style.cssText = 'position:fixed;inset:0;display:flex;align-items:center;justify-content:center;' +
        'background:rgba(5,18,41,.7);z-index:10;touch-action:auto;user-select:text;-webkit-user-select:text;';
    const box = document.createElement('div');
    box.style.cssText = 'width:min(92vw,480px);box-sizing:border-box;padding:18px;border-radius:18px;' +
        'background:#1a4d80;color:#fff;font:18px sans-serif;display:flex;flex-direction:column;gap:12px;';
    const title = document.createElement('label');
    title.textContent = 'Paste the progress code from your other device';
    title.htmlFor = 'exchange-code';
    title.style.cssText = 'font:bold 18px sans-serif;';
    const field = document.createElement('textarea');
    field.id = 'exchange-code';
    field.rows = 6;
    field.placeholder = 'MARLUNE1-...';
    field.setAttribute('autocapitalize', 'off');
    field.setAttribute('autocomplete', 'off');
    field.setAttribute('autocorrect', 'off');
    field.spellcheck = false;
    field.style.cssText = 'width:100%;box-sizing:border-box;font:16px monospace;padding:10px;border-radius:10px;word-break:break-all;' +
        'border:none;resize:none;user-select:text;-webkit-user-select:text;touch-action:auto;';
    const row = document.createElement('div');
    row.style.cssText = 'display:flex;gap:10px;flex-wrap:wrap;justify-content:flex-end;';
    const cancel = button('Cancel', false);
    cancel.id = 'exchange-cancel';
    const use = button('Use this code', true);
    use.id = 'exchange-use';
    if (navigator.clipboard && navigator.clipboard.readText) {
      const paste = button('Paste', false);
      paste.id = 'exchange-paste';
      paste.addEventListener('click', function () {
        navigator.clipboard.readText().then(function (text) { field.value = text; },
                                            function () { field.focus(); });
      });
      row.appendChild(paste);
    }
    row.appendChild(cancel);
    row.appendChild(use);
    cancel.addEventListener('click', function () {
      answer = {kind: 1, text: ''};
      closeOverlay();
    });
    use.addEventListener('click', function () {
      answer = {kind: 0, text: field.value};
      closeOverlay();
    });
    // Keys typed here are the field's, not the game's (Escape cancels).
    overlay.addEventListener('keydown', function (e) {
      e.stopPropagation();
      if (e.key === 'Escape') cancel.click();
    });
    box.appendChild(title);
    box.appendChild(field);
    box.appendChild(row);
    overlay.appendChild(box);
    document.body.appendChild(overlay);
    field.focus();
  }

  function askFile(maxBytes) {
    const ask = asks;
    const give = function (a) { if (ask === asks) answer = a; };
    const input = document.createElement('input');
    input.type = 'file';
    input.accept = '.txt,text/plain';
    input.style.display = 'none';
    document.body.appendChild(input);
    let settled = false;
    input.addEventListener('change', function () {
      settled = true;
      const file = input.files && input.files[0];
      input.remove();
      if (!file) {
        give({kind: 1, text: ''});
      } else if (file.size > maxBytes) {
        give({kind: 2, text: 'The file ' + file.name + ' is far too large to be read.'});
      } else {
        file.text().then(function (text) { give({kind: 0, text: text}); },
                         function () { give({kind: 2, text: 'The file ' + file.name + ' cannot be read.'}); });
      }
    });
    input.addEventListener('cancel', function () {
      if (!settled) give({kind: 1, text: ''});
      input.remove();
    });
    input.click();
  }

  return {
    copy: copy,
    download: download,
    ask: function (source, maxBytes) {
      answer = null;
      asks++;
      if (source === 0) askPaste();
      else askFile(maxBytes);
    },
    // The game has moved on: the paste field closes and no answer comes.
    cancel: function () {
      closeOverlay();
      answer = null;
      asks++;
    },
    // The kind of the answer waiting (0 text, 1 cancelled, 2 failed), or -1.
    peek: function () { return answer ? answer.kind : -1; },
    // The answer, once: null while there is none.
    take: function () {
      const a = answer;
      answer = null;
      return a;
    },
    copied: function () { return copied; },
    kept: function () { return kept; },
  };
})();
