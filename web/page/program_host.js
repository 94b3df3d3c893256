// One run of a program: its WebAssembly module created afresh, and the page
// side of the device (Module.page): frames to the screen view, typed keys
// queued until the program takes them, waits that a key can end, tones.
const compiled = new Map();  // program name -> WebAssembly.Module promise
const loaded = new Map();    // program name -> its Emscripten factory promise

function loadScript(src) {
  return new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = src;
    script.onload = resolve;
    script.onerror = () => reject(new Error(`${src} did not load`));
    document.head.append(script);
  });
}

function factoryOf(name) {
  if (!loaded.has(name)) loaded.set(name, loadScript(`${name}.js`).then(() => window[`create_${name}`]));
  if (!compiled.has(name)) compiled.set(name, WebAssembly.compileStreaming(fetch(`${name}.wasm`)));
  return Promise.all([loaded.get(name), compiled.get(name)]);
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
    this.message = '';
  }

  async start() {
    const [factory, wasm] = await factoryOf(this.name);
    this.module = await factory({
      page: this.pageSide(),
      instantiateWasm: (imports, done) => {
        WebAssembly.instantiate(wasm, imports).then((instance) => done(instance, wasm));
        return {};
      },
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onAbort: (what) => this.finish(1, `The program stopped: ${what}`),
    });
    for (const item of this.early.splice(0)) {
      if (typeof item === 'string') this.paste(item);
      else this.press(item);
    }
  }

  pageSide() {
    return {
      show: (cells, row, col, visible, first, last) => {
        this.view.show(cells, row, col, visible, first, last);
        if (!performance.getEntriesByName('vantrix-first-frame').length) performance.mark('vantrix-first-frame');
        window.dispatchEvent(new CustomEvent('vantrix-frame', { detail: performance.now() }));
      },
      takeKey: () => (this.keys.length ? this.keys.shift() : -1),
      discardKeys: () => { this.keys.length = 0; },
      wait: (ms, untilKey) => new Promise((resolve) => {
        const wake = () => {
          clearTimeout(timer);
          this.waiter = null;
          resolve();
        };
        const timer = setTimeout(wake, Math.max(0, ms));
        this.waiter = { untilKey, wake };
      }),
      tone: (hertz, ms) => this.sound.tone(hertz, ms),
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
  // them), kept until it is. True when the page takes the key.
  press(event) {
    if (this.ended) return false;
    if (!this.module) {
      const { code, key, shiftKey, ctrlKey, altKey } = event;
      this.early.push({ code, key, shiftKey, ctrlKey, altKey });
      return false;
    }
    const key = this.keyOfEvent(event);
    if (key < 0) return false;
    this.type([key]);
    return true;
  }

  paste(text) {
    if (this.module) this.type(this.keysOfText(text));
    else if (!this.ended) this.early.push(text);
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
