// Runs the bubble headline: waits for the fonts and for the splash to leave, then draws the
// target's words as springy dots on a full-window canvas and hides the real text; stops (and
// shows the text again) under reduced motion and when destroyed. Once every dot rests at home
// and no shine sweeps, it draws nothing and asks for no frames until the next sweep, a pointer
// move or a new layout.
import { type Rgba, resolveColor } from '../color';
import { motionIsReduced, watchPageSettings } from '../hero/page-settings';
import { type Dot, type Pointer, sampleDots, scatterDots, settleDots, stepDots } from './dots';
import { type DotSprites, makeDotSprites } from './dot-sprites';
import { rasterizeText } from './text-raster';

const START_DELAY_MS = 120;
const FIRST_SWEEP_MS = 1400;
const SWEEP_EVERY_MS = 5200;
const SWEEP_AFTER_START_MS = 1800;
const SWEEP_MS = 1300;
const FADE_IN_MS = 260;
const FRAME_MS = 16.67;
/** While the dots rest and only the shine moves, a frame every this many milliseconds is enough. */
const SHINE_FRAME_MS = 48;

export const BUBBLES_ATTRIBUTE = 'data-bubbles';

interface Bounds {
  left: number;
  top: number;
  right: number;
  bottom: number;
}

export class BubbleController {
  private readonly canvas: HTMLCanvasElement;
  private readonly target: () => HTMLElement | null;
  private readonly text: string;
  private context: CanvasRenderingContext2D | null = null;
  private dots: Dot[] = [];
  private size = 48;
  private ratio = 1;
  private sprites: DotSprites | null = null;
  private origin = { left: 0, top: 0 };
  private pointer: Pointer | null = null;
  private running = false;
  private ready = false;
  private frame = 0;
  /** The timer that ends a rest at the next sweep. */
  private wake: ReturnType<typeof setTimeout> | null = null;
  /** Whether the frame at rest has been drawn since the dots last moved. */
  private restDrawn = false;
  private startAt = 0;
  private sweepAt = 0;
  private lastFrame = 0;
  private drawn: Bounds | null = null;
  private readonly cleanups: (() => void)[] = [];
  private destroyed = false;

  constructor(canvas: HTMLCanvasElement, target: () => HTMLElement | null, text: string) {
    this.canvas = canvas;
    this.target = target;
    this.text = text;
  }

  /** Waits for the fonts and for the splash to finish, then starts unless motion is reduced. */
  mount(): void {
    this.listen();
    const fonts = document.fonts?.ready ?? Promise.resolve();
    void fonts.then(() => this.afterFonts());
  }

  destroy(): void {
    this.destroyed = true;
    this.stop();
    for (const cleanup of this.cleanups.splice(0)) cleanup();
  }

  /** Whether the bubbles are showing. */
  get active(): boolean {
    return this.running;
  }

  private afterFonts(): void {
    if (this.destroyed) return;
    const root = document.documentElement;
    if (root.getAttribute('data-boot') !== 'in') {
      this.becomeReady();
      return;
    }
    const observer = new MutationObserver(() => {
      if (root.getAttribute('data-boot') === 'in') return;
      observer.disconnect();
      this.becomeReady();
    });
    observer.observe(root, { attributes: true, attributeFilter: ['data-boot'] });
    this.cleanups.push(() => observer.disconnect());
  }

  private becomeReady(): void {
    if (this.destroyed) return;
    this.ready = true;
    if (!motionIsReduced()) this.start();
  }

  private colours(element: HTMLElement): { tones: Rgba[]; highlight: Rgba } {
    const tones = [1, 2, 3, 4].map((tone) => resolveColor(`var(--en-dot-${tone})`, element));
    return { tones, highlight: resolveColor('var(--en-dot-hi)', element) };
  }

  private rebuildSprites(): void {
    const element = this.target();
    if (!element) return;
    const { tones, highlight } = this.colours(element);
    this.sprites = makeDotSprites(this.size, this.ratio, tones, highlight);
  }

  /** Sizes the canvas to the window and samples the text again where it now stands. */
  private layout(): boolean {
    const element = this.target();
    if (!element) return false;
    this.ratio = Math.min(2, window.devicePixelRatio || 1);
    this.canvas.width = Math.round(window.innerWidth * this.ratio);
    this.canvas.height = Math.round(window.innerHeight * this.ratio);
    // In memory: the engine would otherwise read the window-sized canvas back from the graphics
    // card whenever the dots move.
    this.context = this.canvas.getContext('2d', { willReadFrequently: true });
    this.drawn = null;
    const raster = rasterizeText(element, this.text);
    if (!raster) return false;
    const box = element.getBoundingClientRect();
    this.size = raster.size;
    this.origin = { left: box.left, top: box.top };
    this.dots = sampleDots(raster, box.left, box.top, this.dots);
    this.rebuildSprites();
    return true;
  }

  private start(): void {
    if (this.running || this.destroyed || !this.ready) return;
    const element = this.target();
    this.dots = [];
    if (!element || !this.layout() || !this.context) return;
    scatterDots(this.dots, this.size);
    element.setAttribute(BUBBLES_ATTRIBUTE, '');
    const now = performance.now();
    this.startAt = now + START_DELAY_MS;
    this.sweepAt = this.startAt + FIRST_SWEEP_MS;
    this.lastFrame = now;
    this.running = true;
    this.resume();
  }

  private stop(): void {
    this.pause();
    this.running = false;
    this.context?.clearRect(0, 0, this.canvas.width, this.canvas.height);
    this.drawn = null;
    this.target()?.removeAttribute(BUBBLES_ATTRIBUTE);
  }

  private pause(): void {
    if (this.frame !== 0) cancelAnimationFrame(this.frame);
    this.frame = 0;
    if (this.wake !== null) clearTimeout(this.wake);
    this.wake = null;
  }

  private resume(): void {
    this.restDrawn = false;
    if (!this.running || this.frame !== 0 || document.hidden) return;
    if (this.wake !== null) clearTimeout(this.wake);
    this.wake = null;
    this.lastFrame = performance.now();
    this.frame = requestAnimationFrame(this.tick);
  }

  /** Asks for no frames until the next shine sweep is due. */
  private rest(now: number): void {
    const due = now < this.sweepAt ? this.sweepAt : Math.max(this.sweepAt + SWEEP_EVERY_MS, this.startAt + SWEEP_AFTER_START_MS);
    this.wake = setTimeout(() => {
      this.wake = null;
      this.resume();
    }, Math.max(0, due - now));
  }

  /** With every dot at rest: whether the frame would look as the last one did (no sweep, no dot fading in). */
  private still(now: number): boolean {
    const elapsed = now - this.startAt;
    const sweep = now - this.sweepAt;
    if (sweep >= 0 && sweep < SWEEP_MS) return false;
    return this.dots.every((dot) => elapsed - dot.delay >= FADE_IN_MS);
  }

  /** Moves the homes with the element when the page moved it. */
  private follow(): void {
    const element = this.target();
    if (!element) return;
    const box = element.getBoundingClientRect();
    const dx = box.left - this.origin.left;
    const dy = box.top - this.origin.top;
    if (dx === 0 && dy === 0) return;
    for (const dot of this.dots) {
      dot.homeX += dx;
      dot.homeY += dy;
      dot.x += dx;
      dot.y += dy;
    }
    this.origin = { left: box.left, top: box.top };
  }

  private readonly tick = () => {
    this.frame = 0;
    const now = performance.now();
    const u = Math.min(3, (now - this.lastFrame) / FRAME_MS);
    this.lastFrame = now;
    this.follow();
    if (now - this.sweepAt >= SWEEP_EVERY_MS && now - this.startAt >= SWEEP_AFTER_START_MS) this.sweepAt = now;
    stepDots(this.dots, now - this.startAt, u, this.pointer, now, this.size);
    const resting = settleDots(this.dots, now - this.startAt);
    if (resting && this.still(now)) {
      if (!this.restDrawn) this.draw(now);
      this.restDrawn = true;
      this.rest(now);
      return;
    }
    this.restDrawn = false;
    this.draw(now);
    if (resting) this.nextShine();
    else this.frame = requestAnimationFrame(this.tick);
  };

  /** The next frame of a sweep over resting dots, a little later. */
  private nextShine(): void {
    this.wake = setTimeout(() => {
      this.wake = null;
      this.frame = requestAnimationFrame(this.tick);
    }, SHINE_FRAME_MS - FRAME_MS);
  }

  private draw(now: number): void {
    const context = this.context;
    const sprites = this.sprites;
    if (!context || !sprites) return;
    const k = this.ratio;
    if (this.drawn) {
      const pad = this.size;
      const { left, top, right, bottom } = this.drawn;
      context.clearRect((left - pad) * k, (top - pad) * k, (right - left + 2 * pad) * k, (bottom - top + 2 * pad) * k);
    }
    const elapsed = now - this.startAt;
    const sweep = now - this.sweepAt;
    let band: number | null = null;
    if (sweep >= 0 && sweep < SWEEP_MS && this.dots.length > 0) {
      const homes = this.dots.map((dot) => dot.homeX);
      const from = Math.min(...homes) - 1.2 * this.size;
      const to = Math.max(...homes) + 1.2 * this.size;
      band = from + ((to - from) * sweep) / SWEEP_MS;
    }
    const halfBand = 0.6 * this.size;
    let bounds: Bounds | null = null;
    for (const dot of this.dots) {
      if (elapsed < dot.delay) continue;
      const lit = band !== null && Math.abs(dot.homeX - band) <= halfBand;
      const sprite = (lit ? sprites.lit : sprites.plain)[dot.tone];
      if (!sprite) continue;
      const y = dot.y - (lit ? 1.5 : 0);
      context.globalAlpha = Math.min(1, (elapsed - dot.delay) / FADE_IN_MS);
      context.drawImage(sprite, (dot.x - dot.radius) * k, (y - dot.radius) * k, dot.radius * 2 * k, dot.radius * 2 * k);
      bounds = bounds
        ? {
            left: Math.min(bounds.left, dot.x - dot.radius),
            top: Math.min(bounds.top, y - dot.radius),
            right: Math.max(bounds.right, dot.x + dot.radius),
            bottom: Math.max(bounds.bottom, y + dot.radius),
          }
        : { left: dot.x - dot.radius, top: y - dot.radius, right: dot.x + dot.radius, bottom: y + dot.radius };
    }
    context.globalAlpha = 1;
    this.drawn = bounds;
  }

  private applyMotion(): void {
    if (motionIsReduced()) this.stop();
    else this.start();
  }

  private listen(): void {
    this.cleanups.push(
      watchPageSettings(({ theme }) => {
        if (theme) this.rebuildSprites();
        this.applyMotion();
        if (theme) this.resume();
      }),
    );

    const relayout = () => {
      if (!this.running) return;
      this.layout();
      this.resume();
    };
    window.addEventListener('resize', relayout);
    this.cleanups.push(() => window.removeEventListener('resize', relayout));
    const copy = this.target()?.closest('.en-copy');
    if (copy && typeof ResizeObserver === 'function') {
      const resize = new ResizeObserver(relayout);
      resize.observe(copy);
      this.cleanups.push(() => resize.disconnect());
    }

    const move = (event: PointerEvent) => {
      const previous = this.pointer;
      this.pointer = {
        x: event.clientX,
        y: event.clientY,
        vx: previous ? event.clientX - previous.x : 0,
        vy: previous ? event.clientY - previous.y : 0,
        movedAt: performance.now(),
      };
      this.resume();
    };
    window.addEventListener('pointermove', move);
    this.cleanups.push(() => window.removeEventListener('pointermove', move));

    const visibility = () => {
      if (document.hidden) this.pause();
      else this.resume();
    };
    document.addEventListener('visibilitychange', visibility);
    this.cleanups.push(() => document.removeEventListener('visibilitychange', visibility));
  }
}
