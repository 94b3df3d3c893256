// Tones through Web Audio: a square wave of the asked pitch and length. The
// audio context can only start after a user gesture, so tones asked for
// before the first key are silent (they are still recorded).
export class Sound {
  constructor() {
    this.Context = window.AudioContext || window.webkitAudioContext || null;
    this.context = null;
    this.muted = localStorage.getItem('vantrix-muted') === '1';
    this.played = [];  // every tone asked for: {hertz, start, length}
  }

  get available() { return this.Context !== null; }

  // Called on every key and click: the first one may start the audio.
  gesture() {
    if (!this.Context) return;
    if (!this.context) this.context = new this.Context();
    if (this.context.state === 'suspended') this.context.resume();
  }

  setMuted(muted) {
    this.muted = muted;
    localStorage.setItem('vantrix-muted', muted ? '1' : '0');
  }

  tone(hertz, ms) {
    this.played.push({ hertz, start: performance.now(), length: ms });
    const ctx = this.context;
    if (this.muted || !ctx || ctx.state !== 'running' || ms <= 0) return;
    const oscillator = ctx.createOscillator();
    const gain = ctx.createGain();
    oscillator.type = 'square';
    oscillator.frequency.value = Math.min(hertz, ctx.sampleRate / 2);
    gain.gain.value = 0.08;  // a square wave at full scale is harsh
    oscillator.connect(gain).connect(ctx.destination);
    const now = ctx.currentTime;
    oscillator.start(now);
    oscillator.stop(now + ms / 1000);
  }
}
