// Tones through Web Audio: a square wave of the asked pitch and length. The
// audio context can only start after a user gesture, so tones asked for
// before the first key are silent (they are still recorded). Between tones
// the context is suspended: a running one costs CPU even in silence. One that
// never ran (no audio output) is closed instead, since the browser keeps
// trying to start it, and the next tone makes a new one.
const IDLE_AFTER_MS = 250;

export class Sound {
  constructor() {
    this.Context = window.AudioContext || window.webkitAudioContext || null;
    this.context = null;
    this.muted = localStorage.getItem('vantrix-muted') === '1';
    this.played = [];  // every tone asked for: {hertz, start, length}
    this.quietAt = 0;  // performance.now() when the last tone ends
    this.idleTimer = null;
    this.unlocked = false;  // a key or click has let the page start audio
  }

  get available() { return this.Context !== null; }

  // Called on every key and click: the first one starts the audio (the
  // browser allows that only within a gesture), which then rests until a
  // tone is asked for.
  gesture() {
    this.unlocked = true;
    if (!this.Context || this.context) return;
    this.context = new this.Context();
    this.restLater(0);
  }

  setMuted(muted) {
    this.muted = muted;
    localStorage.setItem('vantrix-muted', muted ? '1' : '0');
  }

  tone(hertz, ms) {
    this.played.push({ hertz, start: performance.now(), length: ms });
    if (this.muted || !this.unlocked || !this.Context || ms <= 0) return;
    if (!this.context || this.context.state === 'closed') this.context = new this.Context();
    const ctx = this.context;
    if (ctx.state === 'suspended') ctx.resume();
    const oscillator = ctx.createOscillator();
    const gain = ctx.createGain();
    oscillator.type = 'square';
    oscillator.frequency.value = Math.min(hertz, ctx.sampleRate / 2);
    gain.gain.value = 0.08;  // a square wave at full scale is harsh
    oscillator.connect(gain).connect(ctx.destination);
    const now = ctx.currentTime;
    oscillator.start(now);
    oscillator.stop(now + ms / 1000);
    this.restLater(ms);
  }

  // Once the last tone asked for has ended: suspends a running context, and
  // closes one that is not running (it never started, or is still starting).
  restLater(ms) {
    this.quietAt = Math.max(this.quietAt, performance.now() + ms);
    clearTimeout(this.idleTimer);
    this.idleTimer = setTimeout(() => {
      this.idleTimer = null;
      if (this.context?.state === 'running') {
        this.context.suspend();
      } else if (this.context) {
        this.context.close().catch(() => {});
        this.context = null;
      }
    }, this.quietAt - performance.now() + IDLE_AFTER_MS);
  }
}
