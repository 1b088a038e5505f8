// The companion on the page: owns the figure's canvas, its hit area and speech bubble, runs the
// animation loop (a 12-per-second timer while calm, animation frames while moving), feeds the
// brain the pointer and a map of the floor, draws the rasterized puppet and its particles, and
// hides the figure while an overlay or the splash is up.
import { isMotionReduced } from '../shell/motion';
import { CompanionBrain, type CompanionEnv, type PhraseKind } from './brain';
import { needsOutline, paletteTexts, readInks, type CompanionInk } from './companion-colors';
import { FloorMap } from './floor-map';
import { particleFrame, starOffset, type Particle } from './particles';
import { NO_MIRROR, orientPose, rasterBounds, rasterizePose, rigFor, type PuppetRig } from './rig';
import { paintRaster } from './raster-paint';
import { TICK_MS } from './tuning';

export interface CompanionHostOptions {
  figure: string;
  scale: 1 | 2;
  onHold?: () => void;
  onSay?: (kind: PhraseKind) => void;
}

/** Free rig pixels around the raster on the canvas. */
const SIDE = 30;
const ABOVE = 26;
const BELOW = 26;
const LONG_PRESS_MS = 550;
const DOUBLE_CLICK_MS = 330;
const DRAG_FROM = 6;
const WORLD_CHECK_MS = 300;
const FALLBACK_MS = 150;

const OVERLAY_SELECTOR = [
  'dialog[open]',
  '.ui-popover:not(.pt-menu)',
  '.ui-menu',
  '.qp-card',
  '[data-radix-popper-content-wrapper]',
  '[role="listbox"]',
].join(', ');

interface Sample {
  x: number;
  y: number;
  t: number;
}

/** Whether something covers the page that the companion must not stand in front of. */
export function companionShouldHide(): boolean {
  if (window.innerWidth < 80 || window.innerHeight < 80) return true;
  if (document.documentElement.hasAttribute('data-boot')) return true;
  return document.querySelector(OVERLAY_SELECTOR) !== null;
}

/** The rig pixel in device pixels for a size and a device pixel ratio. */
export function rigPixelSize(scale: number, ratio: number): { apDev: number; ap: number } {
  const apDev = Math.max(1, Math.round(2 * scale * ratio));
  return { apDev, ap: apDev / ratio };
}

export class CompanionHost {
  readonly brain: CompanionBrain;
  private readonly wrapper: HTMLDivElement;
  private readonly canvas: HTMLCanvasElement;
  private readonly hit: HTMLDivElement;
  private readonly bubble: HTMLDivElement;
  private readonly context: CanvasRenderingContext2D | null;
  private readonly listeners = new AbortController();
  private readonly floor: FloorMap;
  private readonly env: CompanionEnv;
  private readonly observer: MutationObserver;
  private figure: string;
  private scale: 1 | 2;
  private rig: PuppetRig;
  private raster: Uint8Array;
  private palette: string[] = [];
  private inks = {} as Record<CompanionInk, string>;
  private outline = false;
  private ratio = 1;
  private apDev = 2;
  private ap = 2;
  private anchor = { x: 0, y: 0 };
  private pointer: { x: number; y: number } | null = null;
  private pointerAt = -1e9;
  private hidden = false;
  private stopped = false;
  private reduced = false;
  private dragging = false;
  private drawSignature = '';
  private hitSignature = '';
  private placeSignature = '';
  private sayUntil = 0;
  private hitBox: DOMRect | null = null;
  private hitOn = false;
  private lastFrame: number | null = null;
  private frameId = 0;
  private timerId: ReturnType<typeof setTimeout> | undefined;
  private worldTimer: ReturnType<typeof setInterval> | undefined;
  private ratioQuery: MediaQueryList | null = null;
  private press: { x: number; y: number; long: boolean; timer: ReturnType<typeof setTimeout> | undefined } | null = null;
  private samples: Sample[] = [];
  private lastClick = -1e9;
  /** How many times the canvas was drawn (the calm-cost check counts them). */
  draws = 0;

  constructor(
    private readonly host: HTMLElement,
    private readonly options: CompanionHostOptions,
  ) {
    this.figure = options.figure;
    this.scale = options.scale;
    this.wrapper = document.createElement('div');
    this.wrapper.className = 'pt-pet';
    this.wrapper.setAttribute('aria-hidden', 'true');
    this.canvas = document.createElement('canvas');
    this.canvas.className = 'pt-canvas';
    this.hit = document.createElement('div');
    this.hit.className = 'pt-hit';
    this.wrapper.append(this.canvas, this.hit);
    this.bubble = document.createElement('div');
    this.bubble.className = 'pt-say';
    this.bubble.hidden = true;
    host.append(this.wrapper, this.bubble);
    this.context = this.canvas.getContext('2d');
    this.rig = rigFor(this.figure);
    this.raster = new Uint8Array(this.rig.W * this.rig.H);
    this.floor = new FloorMap((x, y) => this.elementAt(x, y));
    this.env = {
      w: window.innerWidth,
      floor: window.innerHeight - 4,
      pointer: null,
      pointerAt: -1e9,
      hover: false,
      reduced: false,
      blocked: (left, right) => this.floor.query(left, right, this.env.floor, this.brain.figH),
    };
    this.measureRatio();
    this.brain = new CompanionBrain(this.rig, this.ap, Math.floor(Math.random() * 1e9));
    this.readColors();
    this.sizeCanvas();
    this.refreshEnv();
    this.brain.place(window.innerWidth * 0.22, this.env);
    this.brain.sinkFully();
    this.observer = new MutationObserver(() => this.onThemeChange());
    this.listen();
    this.checkWorld();
    this.worldTimer = setInterval(() => this.checkWorld(), WORLD_CHECK_MS);
    this.schedule();
  }

  // ---- operations ----

  setFigure(id: string): void {
    this.figure = id;
    this.rig = rigFor(id);
    this.raster = new Uint8Array(this.rig.W * this.rig.H);
    this.brain.setRig(this.rig, this.ap);
    this.readColors();
    this.sizeCanvas();
    this.redraw();
  }

  setScale(scale: 1 | 2): void {
    this.scale = scale;
    this.measure();
    this.redraw();
  }

  cheer(): void {
    this.brain.cheer(window.innerWidth / 2);
    this.wake();
  }

  react(kind: string): void {
    this.brain.react(kind);
    this.wake();
  }

  say(text: string, ms = 2400): void {
    this.bubble.textContent = text;
    this.sayUntil = performance.now() + ms;
    if (!this.hidden && !this.dragging) this.bubble.hidden = false;
    this.placeBubble();
  }

  /** The hit area's rectangle, or null while it is off. */
  rect(): DOMRect | null {
    return this.hitOn ? this.hitBox : null;
  }

  /** The rig pixel size in device and CSS pixels. */
  pixelSize(): { apDev: number; ap: number } {
    return { apDev: this.apDev, ap: this.ap };
  }

  destroy(): void {
    this.stopped = true;
    this.cancelPending();
    clearInterval(this.worldTimer);
    if (this.press) clearTimeout(this.press.timer);
    this.listeners.abort();
    this.observer.disconnect();
    this.ratioQuery = null;
    this.wrapper.remove();
    this.bubble.remove();
  }

  // ---- measuring and colours ----

  private measureRatio(): void {
    this.ratio = window.devicePixelRatio || 1;
    const { apDev, ap } = rigPixelSize(this.scale, this.ratio);
    this.apDev = apDev;
    this.ap = ap;
  }

  private measure(): void {
    this.measureRatio();
    this.brain.setRig(this.rig, this.ap);
    this.sizeCanvas();
  }

  private sizeCanvas(): void {
    const wide = this.rig.W + 2 * SIDE;
    const high = this.rig.H + ABOVE + BELOW;
    this.canvas.width = wide * this.apDev;
    this.canvas.height = high * this.apDev;
    this.canvas.style.width = `${wide * this.ap}px`;
    this.canvas.style.height = `${high * this.ap}px`;
    this.anchor = { x: SIDE + this.rig.ax, y: ABOVE + this.rig.ay };
    this.drawSignature = '';
    this.placeSignature = '';
  }

  private readColors(): void {
    this.palette = paletteTexts(this.rig, this.host);
    this.inks = readInks(this.host);
    this.outline = needsOutline(this.rig, this.inks.page, this.host);
  }

  private onThemeChange(): void {
    this.readColors();
    this.redraw();
  }

  private redraw(): void {
    this.drawSignature = '';
    this.hitSignature = '';
    this.wake();
  }

  // ---- the loop ----

  private cancelPending(): void {
    cancelAnimationFrame(this.frameId);
    clearTimeout(this.timerId);
    this.frameId = 0;
    this.timerId = undefined;
  }

  private schedule(): void {
    if (this.stopped || this.hidden) return;
    this.cancelPending();
    if ((this.brain.calm || this.reduced) && !this.dragging) {
      this.timerId = setTimeout(() => this.frame(performance.now()), TICK_MS);
      return;
    }
    this.frameId = requestAnimationFrame(() => this.frame(performance.now()));
    this.timerId = setTimeout(() => this.frame(performance.now()), FALLBACK_MS);
  }

  /** Any input: the next frame comes at once. */
  private wake(): void {
    if (this.stopped || this.hidden || document.hidden) return;
    this.cancelPending();
    this.frameId = requestAnimationFrame(() => this.frame(performance.now()));
    this.timerId = setTimeout(() => this.frame(performance.now()), FALLBACK_MS);
  }

  private frame(now: number): void {
    this.cancelPending();
    if (this.stopped || this.hidden) return;
    const dt = this.lastFrame === null ? TICK_MS / 2 : Math.min(50, Math.max(0, now - this.lastFrame));
    this.lastFrame = now;
    this.floor.allow(6);
    this.refreshEnv();
    this.brain.update(dt, this.env);
    const kind = this.brain.say;
    if (kind) {
      this.brain.say = null;
      this.options.onSay?.(kind);
    }
    this.draw();
    if (!this.bubble.hidden) {
      if (now > this.sayUntil) this.bubble.hidden = true;
      else this.placeBubble();
    }
    this.schedule();
  }

  private refreshEnv(): void {
    const env = this.env;
    env.w = window.innerWidth;
    env.floor = window.innerHeight - 4;
    env.pointer = this.pointer;
    env.pointerAt = this.pointerAt;
    env.reduced = this.reduced;
    const box = this.hitBox;
    const p = this.pointer;
    env.hover =
      this.hitOn &&
      box !== null &&
      p !== null &&
      p.x >= box.left - 6 &&
      p.x <= box.right + 6 &&
      p.y >= box.top - 6 &&
      p.y <= box.bottom + 6;
  }

  // ---- drawing ----

  private draw(): void {
    const brain = this.brain;
    const ap = this.ap;
    const floorY = window.innerHeight - 4;
    const left = Math.round((brain.x - this.anchor.x * ap) * this.ratio) / this.ratio;
    const top = Math.round((floorY - brain.y - this.anchor.y * ap) * this.ratio) / this.ratio;
    const place = `${left},${top}`;
    if (place !== this.placeSignature) {
      this.placeSignature = place;
      this.wrapper.style.transform = `translate(${left}px, ${top}px)`;
    }
    const height = Math.round(brain.y / ap);
    const signature = [
      brain.version,
      brain.sink,
      brain.facing,
      brain.fx.length ? `${Math.round(brain.x)},${Math.round(brain.y)}` : '',
      height < 26 ? height : '',
    ].join('|');
    // The state of the pose on the canvas, not the brain's newest one.
    if (this.wrapper.dataset.state !== brain.poseState) this.wrapper.dataset.state = brain.poseState;
    if (signature === this.drawSignature) return;
    this.drawSignature = signature;
    this.wrapper.dataset.sink = String(brain.sink);
    this.paint(height);
    this.placeHit(left, top);
  }

  private paint(height: number): void {
    const context = this.context;
    const brain = this.brain;
    const rig = this.rig;
    this.draws += 1;
    if (!context) return;
    const { pose, mirror } = orientPose(brain.pose, brain.facing, !NO_MIRROR.has(this.figure));
    rasterizePose(rig, pose, this.raster);
    this.mirrored = mirror;
    context.setTransform(1, 0, 0, 1, 0, 0);
    context.clearRect(0, 0, this.canvas.width, this.canvas.height);
    context.imageSmoothingEnabled = false;
    context.setTransform(this.apDev, 0, 0, this.apDev, 0, 0);
    const floorLine = this.anchor.y + brain.y / this.ap;
    const bottom = floorLine + 4 / this.ap;
    context.save();
    context.beginPath();
    context.rect(0, 0, rig.W + 2 * SIDE, bottom);
    context.clip();
    const originX = this.anchor.x - rig.ax;
    const originY = this.anchor.y - rig.ay + brain.sink;
    if (brain.sink === 0 && height < 24 && brain.state !== 'held') {
      const o = Math.max(0.35, 1 - height / 40);
      const c = Math.max(4, Math.round((rig.cols * 0.78 * o) / 2) * 2);
      context.fillStyle = this.inks.shadow;
      context.fillRect(Math.round(this.anchor.x - c / 2), Math.round(floorLine), c, 1);
      if (c > 8) context.fillRect(Math.round(this.anchor.x - c / 2 + 2), Math.round(floorLine) + 1, c - 4, 1);
    }
    for (const particle of brain.fx) if (particle.k === 'dust') this.drawParticle(context, particle);
    if (this.outline) this.drawOutline(context, originX, originY);
    paintRaster(context, rig, this.raster, this.palette, originX, originY, this.mirrored);
    context.restore();
    for (const particle of brain.fx) if (particle.k !== 'dust') this.drawParticle(context, particle);
  }

  private mirrored = false;

  private pixelX(x: number): number {
    return this.mirrored ? this.rig.W - 1 - x : x;
  }

  private drawOutline(context: CanvasRenderingContext2D, originX: number, originY: number): void {
    const { W, H } = this.rig;
    const raster = this.raster;
    const filled = (x: number, y: number) => x >= 0 && y >= 0 && x < W && y < H && raster[y * W + x] !== 0;
    context.fillStyle = this.inks.outline;
    for (let y = -1; y <= H; y += 1) {
      for (let x = -1; x <= W; x += 1) {
        if (filled(x, y)) continue;
        if (filled(x - 1, y) || filled(x + 1, y) || filled(x, y - 1) || filled(x, y + 1)) {
          context.fillRect(originX + this.pixelX(x), originY + y, 1, 1);
        }
      }
    }
  }

  private drawParticle(context: CanvasRenderingContext2D, particle: Particle): void {
    const frame = particleFrame(particle);
    if (!frame) return;
    const brain = this.brain;
    let px: number;
    let py: number;
    if (particle.pin) {
      const orbit = particle.k === 'star' ? starOffset(particle) : { x: 0, y: 0 };
      px = this.anchor.x + (particle.x + orbit.x) / this.ap;
      py = this.anchor.y - (particle.y + orbit.y) / this.ap;
    } else {
      px = this.anchor.x + (particle.x - brain.x) / this.ap;
      py = this.anchor.y + (brain.y - particle.y) / this.ap;
    }
    const ink = this.inks[particle.k === 'sparkle' || particle.k === 'star' ? 'spark' : particle.k === 'z' || particle.k === 'ask' ? 'ink' : particle.k];
    const width = frame[0]?.length ?? 0;
    const left = Math.round(px - width / 2);
    const top = Math.round(py - frame.length);
    frame.forEach((row, dy) => {
      for (let dx = 0; dx < row.length; dx += 1) {
        const cell = row[dx];
        if (cell === '.') continue;
        context.fillStyle = cell === 'w' ? this.inks.shine : ink;
        context.fillRect(left + dx, top + dy, 1, 1);
      }
    });
  }

  private placeHit(left: number, top: number): void {
    const bounds = rasterBounds(this.rig, this.raster);
    const ap = this.ap;
    let on = bounds !== null && !(this.brain.blockedHere === 2 && this.brain.state !== 'held');
    let box: DOMRect | null = null;
    if (bounds) {
      const [l, t, r, b] = bounds;
      const from = this.mirrored ? this.rig.W - 1 - r : l;
      const to = this.mirrored ? this.rig.W - 1 - l : r;
      const x = (this.anchor.x - this.rig.ax + from) * ap;
      const y = (this.anchor.y - this.rig.ay + this.brain.sink + t) * ap;
      const windowBottom = window.innerHeight - top;
      const height = Math.min((b - t + 1) * ap, windowBottom - y);
      if (height <= 0) on = false;
      else box = new DOMRect(left + x, top + y, (to - from + 1) * ap, height);
    }
    this.hitOn = on && box !== null;
    this.hitBox = box;
    const signature = box && this.hitOn ? `${box.x - left},${box.y - top},${box.width},${box.height}` : 'off';
    if (signature === this.hitSignature) return;
    this.hitSignature = signature;
    if (!box || !this.hitOn) {
      this.hit.setAttribute('data-off', '');
      return;
    }
    this.hit.removeAttribute('data-off');
    Object.assign(this.hit.style, {
      left: `${box.x - left}px`,
      top: `${box.y - top}px`,
      width: `${box.width}px`,
      height: `${box.height}px`,
    });
  }

  private placeBubble(): void {
    if (this.bubble.hidden) return;
    const brain = this.brain;
    const floorY = window.innerHeight - 4;
    const width = this.bubble.offsetWidth;
    const height = this.bubble.offsetHeight;
    const head = floorY - brain.y - (brain.figH - brain.sink * this.ap) - 8;
    const top = Math.max(8, head - height);
    const left = Math.min(Math.max(8, brain.x - width / 2), window.innerWidth - 8 - width);
    this.bubble.style.transform = `translate(${Math.round(left)}px, ${Math.round(top)}px)`;
  }

  // ---- the world ----

  private elementAt(x: number, y: number): Element | null {
    const stack = document.elementsFromPoint?.(x, y) ?? [];
    return stack.find((element) => !element.closest('.pt-root')) ?? null;
  }

  private checkWorld(): void {
    if (this.stopped) return;
    this.reduced = isMotionReduced();
    const hidden = companionShouldHide();
    if (hidden === this.hidden) return;
    this.hidden = hidden;
    if (hidden) {
      this.wrapper.hidden = true;
      this.bubble.hidden = true;
      this.brain.clearParticles();
      if (this.dragging) {
        this.dragging = false;
        this.brain.release(0, 0);
      }
      this.cancelPending();
      return;
    }
    this.wrapper.hidden = false;
    this.brain.sinkToPeek();
    this.floor.clear();
    this.lastFrame = null;
    this.wake();
  }

  // ---- input ----

  private listen(): void {
    const signal = this.listeners.signal;
    window.addEventListener(
      'pointermove',
      (event) => {
        if (event.pointerType === 'touch' || this.dragging) return;
        this.pointer = { x: event.clientX, y: event.clientY };
        this.pointerAt = this.brain.t;
        this.wake();
      },
      { signal, passive: true },
    );
    window.addEventListener(
      'pointerout',
      (event) => {
        if (event.relatedTarget === null && !this.dragging) this.pointer = null;
      },
      { signal },
    );
    window.addEventListener(
      'resize',
      () => {
        this.floor.clear();
        if ((window.devicePixelRatio || 1) !== this.ratio) this.measure();
        this.redraw();
      },
      { signal },
    );
    document.addEventListener('scroll', () => this.floor.clear(), { signal, capture: true, passive: true });
    document.addEventListener(
      'visibilitychange',
      () => {
        if (document.hidden) this.cancelPending();
        else {
          this.lastFrame = null;
          this.wake();
        }
      },
      { signal },
    );
    this.watchRatio();
    window.matchMedia?.('(prefers-color-scheme: dark)').addEventListener?.('change', () => this.onThemeChange(), { signal });
    this.observer.observe(document.documentElement, { attributes: true, attributeFilter: ['data-theme', 'class', 'data-motion'] });

    this.hit.addEventListener('pointerdown', (event) => this.onPress(event), { signal });
    this.hit.addEventListener('pointermove', (event) => this.onPressMove(event), { signal });
    this.hit.addEventListener('pointerup', (event) => this.onRelease(event), { signal });
    this.hit.addEventListener('pointercancel', () => this.onCancel(), { signal });
  }

  private watchRatio(): void {
    if (typeof window.matchMedia !== 'function') return;
    const query = window.matchMedia(`(resolution: ${this.ratio}dppx)`);
    this.ratioQuery = query;
    query.addEventListener?.(
      'change',
      () => {
        if (this.ratioQuery !== query || this.stopped) return;
        this.floor.clear();
        this.measure();
        this.redraw();
        this.watchRatio();
      },
      { once: true, signal: this.listeners.signal },
    );
  }

  private onPress(event: PointerEvent): void {
    if (event.button !== 0 || this.hidden) return;
    event.preventDefault();
    this.hit.setPointerCapture?.(event.pointerId);
    const press = {
      x: event.clientX,
      y: event.clientY,
      long: false,
      timer: undefined as ReturnType<typeof setTimeout> | undefined,
    };
    press.timer = setTimeout(() => {
      press.long = true;
      this.brain.react('hello');
      this.options.onHold?.();
      this.wake();
    }, LONG_PRESS_MS);
    this.press = press;
    this.wake();
  }

  private onPressMove(event: PointerEvent): void {
    const press = this.press;
    if (!press) return;
    const now = performance.now();
    if (!this.dragging) {
      if (press.long || this.reduced) return;
      if (Math.hypot(event.clientX - press.x, event.clientY - press.y) < DRAG_FROM) return;
      clearTimeout(press.timer);
      this.refreshEnv();
      this.brain.grab(press.x, press.y, this.env);
      this.dragging = true;
      this.bubble.hidden = true;
      this.samples = [{ x: press.x, y: press.y, t: now }];
    }
    this.samples.push({ x: event.clientX, y: event.clientY, t: now });
    while (this.samples.length > 2 && now - (this.samples[0]?.t ?? now) > 90) this.samples.shift();
    const first = this.samples[0] as Sample;
    const span = (now - first.t) / 1000;
    const vx = span > 0 ? (event.clientX - first.x) / span : 0;
    this.pointer = { x: event.clientX, y: event.clientY };
    this.pointerAt = this.brain.t;
    this.refreshEnv();
    this.brain.drag(event.clientX, event.clientY, vx, this.env);
    this.wake();
  }

  private onRelease(event: PointerEvent): void {
    const press = this.press;
    if (!press) return;
    this.press = null;
    clearTimeout(press.timer);
    const now = performance.now();
    if (this.dragging) {
      this.dragging = false;
      const first = this.samples[0];
      const last = this.samples.at(-1);
      let vx = 0;
      let vy = 0;
      if (first && last && now - last.t <= 80 && now > first.t) {
        const span = (now - first.t) / 1000;
        vx = (event.clientX - first.x) / span;
        vy = (event.clientY - first.y) / span;
      }
      this.samples = [];
      this.brain.release(vx, vy);
    } else if (!press.long) {
      if (now - this.lastClick < DOUBLE_CLICK_MS) {
        this.lastClick = -1e9;
        this.brain.trick();
      } else {
        this.lastClick = now;
        this.brain.pet();
      }
    }
    this.wake();
  }

  private onCancel(): void {
    const press = this.press;
    this.press = null;
    if (press) clearTimeout(press.timer);
    if (this.dragging) {
      this.dragging = false;
      this.samples = [];
      this.brain.release(0, 0);
    }
    this.wake();
  }
}
