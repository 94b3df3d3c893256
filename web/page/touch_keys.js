// Typing without a PC keyboard: on-screen PC keys, and the soft keyboard of
// a phone or tablet through the text area over the screen. Both hand the
// page keys ({code, key} and modifiers, as a keydown has them) or text.

// The on-screen keys: accessible name, and the keydown they stand for.
const MAIN_KEYS = [
  ['Esc', { code: 'Escape', key: 'Escape' }],
  ['F1', { code: 'F1', key: 'F1' }],
  ['F2', { code: 'F2', key: 'F2' }],
  ['F3', { code: 'F3', key: 'F3' }],
  ['Ins', { code: 'Insert', key: 'Insert' }],
  ['Del', { code: 'Delete', key: 'Delete' }],
  ['Home', { code: 'Home', key: 'Home' }],
  ['End', { code: 'End', key: 'End' }],
  ['Ctrl+End', { code: 'End', key: 'End', ctrlKey: true }],
  ['Backspace', { code: 'Backspace', key: 'Backspace' }],
  ['Enter', { code: 'Enter', key: 'Enter' }],
  ['Up', { code: 'ArrowUp', key: 'ArrowUp' }],
  ['Left', { code: 'ArrowLeft', key: 'ArrowLeft' }],
  ['Down', { code: 'ArrowDown', key: 'ArrowDown' }],
  ['Right', { code: 'ArrowRight', key: 'ArrowRight' }],
];
const MORE_KEYS = ['F4', 'F5', 'F6', 'F7', 'F8', 'F9', 'F10'].map((name) => [name, { code: name, key: name }]);
// What the arrow buttons show; their accessible names are the words.
const FACES = { Up: '↑', Down: '↓', Left: '←', Right: '→', Backspace: '⌫ Bksp' };

// True on a phone or tablet: a touch screen as the main pointer.
export function isTouchDevice() {
  return window.matchMedia?.('(pointer: coarse)').matches || navigator.maxTouchPoints > 0;
}

export class TouchKeys {
  // `press(event)` gets each key; `type(text)` each typed text.
  constructor(panel, input, press, type) {
    this.panel = panel;
    this.input = input;
    this.press = press;
    this.type = type;
    const more = [];
    for (const [name, event] of MAIN_KEYS) this.panel.append(this.button(name, event));
    const toggle = document.createElement('button');
    toggle.type = 'button';
    toggle.className = 'more';
    toggle.textContent = 'F4–F10';
    toggle.setAttribute('aria-label', 'More keys: F4 to F10');
    toggle.setAttribute('aria-expanded', 'false');
    toggle.addEventListener('click', () => {
      const open = toggle.getAttribute('aria-expanded') !== 'true';
      toggle.setAttribute('aria-expanded', String(open));
      for (const b of more) b.hidden = !open;
    });
    this.panel.append(toggle);
    for (const [name, event] of MORE_KEYS) {
      const b = this.button(name, event);
      b.hidden = true;
      more.push(b);
      this.panel.append(b);
    }
    this.listen();
  }

  button(name, event) {
    const b = document.createElement('button');
    b.type = 'button';
    b.textContent = FACES[name] || name;
    b.dataset.key = name;
    if (FACES[name]) b.setAttribute('aria-label', name);
    // The key goes to the program without taking the focus from the typing area.
    b.addEventListener('pointerdown', (e) => e.preventDefault());
    b.addEventListener('click', () => this.press({ shiftKey: false, ctrlKey: false, altKey: false, ...event }));
    return b;
  }

  // What the soft keyboard types lands in the text area; it goes to the
  // program as keys and the area is emptied. Keys the page takes on keydown
  // never get there. A composition (accents, other scripts) counts once
  // ended.
  listen() {
    const input = this.input;
    const flush = () => {
      const text = input.value;
      input.value = '';
      if (text) this.type(text);
    };
    input.addEventListener('beforeinput', (e) => {
      // Soft keyboards send Backspace and Enter as edits of the (empty) area.
      const key = { deleteContentBackward: 'Backspace', insertLineBreak: 'Enter', insertParagraph: 'Enter' }[e.inputType];
      if (!key || e.isComposing) return;
      e.preventDefault();
      this.press({ code: key, key, shiftKey: false, ctrlKey: false, altKey: false });
    });
    input.addEventListener('input', (e) => { if (!e.isComposing) flush(); });
    input.addEventListener('compositionend', flush);
  }
}
