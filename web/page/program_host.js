// One run of a program: its WebAssembly module created afresh, and the page
// side of the device (Module.page): frames to the screen view, typed keys
// queued until the program takes them, waits that a key can end, tones.
// A failed load is forgotten, so that trying again loads afresh.
const loaded = new Map();  // program name -> promise of [factory, WebAssembly.Module]

// Longer pasted text goes to the program's text buffer in pieces of this
// many characters (at most 4 UTF-8 bytes each, within its 4096 bytes).
const PASTE_PIECE = 1000;

export class LoadError extends Error {}

function loadScript(src) {
  return new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = src;
    script.onload = resolve;
    script.onerror = () => {
      script.remove();
      reject(new LoadError(`${src} did not load`));
    };
    document.head.append(script);
  });
}

// The program's WebAssembly, compiled as it streams in; `progress(done,
// total)` hears of every piece (total 0 while the size is unknown).
async function compileWasm(src, progress) {
  let response;
  try {
    response = await fetch(src);
  } catch (error) {
    throw new LoadError(`${src} did not load: ${error.message}`);
  }
  if (!response.ok) throw new LoadError(`${src} did not load: ${response.status} ${response.statusText}`);
  const total = Number(response.headers.get('Content-Length')) || 0;
  let done = 0;
  progress(0, total);
  const counted = response.body.pipeThrough(new TransformStream({
    transform(chunk, controller) {
      done += chunk.byteLength;
      progress(done, total);
      controller.enqueue(chunk);
    },
  }));
  const streamed = new Response(counted, { headers: { 'Content-Type': 'application/wasm' } });
  try {
    return await WebAssembly.compileStreaming(streamed);
  } catch (error) {
    if (error instanceof TypeError) throw new LoadError(`${src} did not load: ${error.message}`);
    throw error;
  }
}

function factoryOf(name, progress) {
  if (!loaded.has(name)) {
    const loading = Promise.all([
      loadScript(`${name}.js`).then(() => window[`create_${name}`]),
      compileWasm(`${name}.wasm`, progress),
    ]);
    loaded.set(name, loading);
    loading.catch(() => loaded.delete(name));
  }
  return loaded.get(name);
}

export class ProgramRun {
  constructor(name, view, sound, onEnd) {
    this.name = name;
    this.view = view;
    this.sound = sound;
    this.onEnd = onEnd;
    this.keys = [];
    this.early = [];  // keydowns and pastes before the module was there, in order
    this.waiter = null;
    this.module = null;
    this.ended = false;
    this.abandoned = false;
    this.message = '';
  }

  // Loads and starts the program; rejects with a LoadError when its files
  // cannot be had, with another error when they do not run here.
  // `progress(done, total)` hears of the download.
  async start(progress = () => {}) {
    const [factory, wasm] = await factoryOf(this.name, progress);
    let failed;
    const failure = new Promise((_, reject) => { failed = reject; });
    this.module = await Promise.race([failure, factory({
      page: this.pageSide(),
      instantiateWasm: (imports, done) => {
        WebAssembly.instantiate(wasm, imports).then((instance) => done(instance, wasm), failed);
        return {};
      },
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onAbort: (what) => this.finish(1, `The program stopped: ${what}`),
    })]);
    for (const item of this.early.splice(0)) {
      if (typeof item === 'string') this.paste(item);
      else this.press(item);
    }
  }

  pageSide() {
    return {
      show: (cells, row, col, visible, first, last) => {
        if (this.abandoned) return;
        this.view.show(cells, row, col, visible, first, last);
        if (!performance.getEntriesByName('vantrix-first-frame').length) performance.mark('vantrix-first-frame');
        window.dispatchEvent(new CustomEvent('vantrix-frame', { detail: performance.now() }));
      },
      takeKey: () => (this.keys.length ? this.keys.shift() : -1),
      discardKeys: () => { this.keys.length = 0; },
      // An abandoned run waits for ever, and so is dropped with its module.
      wait: (ms, untilKey) => new Promise((resolve) => {
        const wake = () => {
          clearTimeout(timer);
          this.waiter = null;
          if (!this.abandoned) resolve();
        };
        const timer = setTimeout(wake, Math.max(0, ms));
        this.waiter = { untilKey, wake, timer };
      }),
      tone: (hertz, ms) => { if (!this.abandoned) this.sound.tone(hertz, ms); },
      ended: (status, message) => this.finish(status, message),
    };
  }

  finish(status, message) {
    if (message && !this.message) this.message = message;
    if (this.ended) return;
    this.ended = true;
    this.keys.length = 0;
    // The program is still on the stack: hand over once it has returned.
    setTimeout(() => this.onEnd(status, this.message), 0);
  }

  // A keydown typed as its PC key; before the module is there (it maps
  // them), kept until it is. True when the page takes the key. The
  // on-screen keys press the same way: {code, key} and the modifiers.
  press(event) {
    if (this.ended) return false;
    if (!this.module) {
      const { code, key, shiftKey, ctrlKey, altKey } = event;
      this.early.push({ code, key, shiftKey, ctrlKey, altKey });
      // Until the mapping is there, only keys with Ctrl or Alt, Tab and the
      // function keys past F4 are left to the browser; others would type
      // into the page meanwhile.
      return !(ctrlKey || altKey || key === 'Tab' || /^F([5-9]|1\d)$/.test(key));
    }
    const key = this.keyOfEvent(event);
    if (key < 0) return false;
    this.type([key]);
    return true;
  }

  // Text typed as keys, all of it, however long.
  paste(text) {
    if (!this.module) {
      if (!this.ended) this.early.push(text);
      return;
    }
    const characters = Array.from(text);
    for (let i = 0; i < characters.length; i += PASTE_PIECE) {
      this.type(this.keysOfText(characters.slice(i, i + PASTE_PIECE).join('')));
    }
  }

  // Leaves the program where it waits: no more keys, frames or end.
  abandon() {
    this.abandoned = true;
    this.ended = true;
    this.keys.length = 0;
    if (this.waiter) clearTimeout(this.waiter.timer);
    this.waiter = null;
    this.onEnd = () => {};
  }

  // Keys as the program's device delivers them: extended * 256 + code.
  type(keys) {
    if (this.ended) return;
    this.keys.push(...keys);
    if (this.waiter && this.waiter.untilKey) this.waiter.wake();
  }

  // Writes `text` NUL-terminated into the module's text buffer.
  putText(text) {
    const m = this.module;
    const at = m._vx_text_buffer();
    const room = m._vx_text_buffer_size() - 1;
    const { written } = new TextEncoder().encodeInto(text, m.HEAPU8.subarray(at, at + room));
    m.HEAPU8[at + written] = 0;
    return written + 1;
  }

  // The PC key of a keydown event, or -1 when the PC has none.
  keyOfEvent(event) {
    if (!this.module) return -1;
    const m = this.module;
    const at = m._vx_text_buffer();
    const used = this.putText(event.code);
    const room = m._vx_text_buffer_size() - used - 1;
    const { written } = new TextEncoder().encodeInto(event.key, m.HEAPU8.subarray(at + used, at + used + room));
    m.HEAPU8[at + used + written] = 0;
    return m._vx_key_of_event(event.shiftKey ? 1 : 0, event.ctrlKey ? 1 : 0, event.altKey ? 1 : 0);
  }

  keysOfText(text) {
    if (!this.module) return [];
    const m = this.module;
    this.putText(text);
    const n = m._vx_keys_of_text();
    const at = m._vx_pasted_keys() >> 2;
    return Array.from(m.HEAP32.subarray(at, at + n));
  }

  glyphs() {
    return Array.from({ length: 256 }, (_, code) => String.fromCodePoint(this.module._vx_glyph(code)));
  }
}
