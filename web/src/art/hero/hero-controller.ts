// Runs the entry scene on its canvas: lays it out for the window and the sign-in card, places
// the figures, steps the world on every animation frame and draws at most every 32 ms (or draws
// one still picture when motion is reduced), and follows the theme, the motion setting, the
// window, the card, the pointer and the page's visibility until it is destroyed.
import { seededRandom } from '../random';
import { paintBackground, paintSky, paintSkyline } from './background';
import { drawScene, type SceneCanvases } from './draw-frame';
import { ChangedTilePresenter } from './changed-tiles';
import { type CardBox, NO_CARD, groundLine, sceneAnchors, sceneSize } from './geometry';
import { motionIsReduced, watchPageSettings } from './page-settings';
import { cheer, press, puzzled, typed } from './operations';
import { type ScenePalette, readScenePalette } from './palette';
import { followGround, placeCrew, placeHost, placeStill } from './placement';
import { generateLayout } from './scene-layout';
import { ScenePainter } from './scene-painter';
import { BEHAVIOUR_SEED, type SceneGeometry, type World, createWorld } from './world-state';
import { stepWorld } from './world-step';

const DRAW_EVERY_MS = 32;
/** Without a pointer move, a press or typing for this long (or since the start), the scene is idle. */
const IDLE_AFTER_MS = 5000;
/** An idle scene moves on at a calmer pace, an eighth of the frames: each frame shown costs the engine a repaint and a hand-over to the window, which is most of what an idle entry screen costs. */
const IDLE_DRAW_EVERY_MS = 240;
/** How long before a frame is due the loop asks for it. */
const FRAME_MS = 16;

/** Presses on these do nothing to the figures: the card, the bar and every control. */
const PRESS_EXEMPT = 'input, button, a, select, textarea, label, .en-card, .en-bar';

export interface HeroElements {
  /** The `en-world` element; the scene's colours and `--en-ground` are read and set on its entry screen. */
  root: HTMLElement;
  canvas: HTMLCanvasElement;
  card: () => HTMLElement | null;
}

export class HeroController {
  private readonly elements: HeroElements;
  private readonly random = seededRandom(BEHAVIOUR_SEED);
  private world: World | null = null;
  private palette: ScenePalette | null = null;
  private painter: ScenePainter | null = null;
  private presenter: ChangedTilePresenter | null = null;
  private canvases: SceneCanvases | null = null;
  private still = false;
  private cardMeasured = false;
  private frame = 0;
  private pending: ReturnType<typeof setTimeout> | null = null;
  private lastInput = -Infinity;
  private lastStep = 0;
  private lastDraw = -Infinity;
  private readonly timers = new Set<ReturnType<typeof setTimeout>>();
  private readonly settles = new Set<() => void>();
  private readonly cleanups: (() => void)[] = [];
  private destroyed = false;

  constructor(elements: HeroElements) {
    this.elements = elements;
  }

  start(): void {
    // A screen just shown counts as one the user is looking at.
    this.noteInput();
    this.still = motionIsReduced();
    this.palette = readScenePalette(this.elements.root);
    this.layout();
    this.place();
    this.listen();
    this.run();
  }

  destroy(): void {
    this.destroyed = true;
    this.stopLoop();
    for (const timer of this.timers) clearTimeout(timer);
    this.timers.clear();
    for (const settle of this.settles) settle();
    this.settles.clear();
    if (this.world) this.world.later = [];
    this.presenter?.dispose();
    for (const cleanup of this.cleanups.splice(0)) cleanup();
  }

  typed(): void {
    if (this.still || !this.world) return;
    this.noteInput();
    typed(this.world, performance.now());
  }

  puzzled(): void {
    if (this.still || !this.world) return;
    this.noteInput();
    puzzled(this.world, performance.now());
  }

  cheer(): Promise<void> {
    if (this.still || !this.world || this.destroyed) return Promise.resolve();
    this.noteInput();
    const duration = cheer(this.world, performance.now());
    return new Promise((resolve) => {
      const settle = () => {
        clearTimeout(timer);
        this.timers.delete(timer);
        this.settles.delete(settle);
        resolve();
      };
      const timer = setTimeout(settle, duration);
      this.timers.add(timer);
      this.settles.add(settle);
    });
  }

  /** The current world, for tests and the benchmark. */
  get scene(): World | null {
    return this.world;
  }

  private measureCard(canvasRect: DOMRect, geometry: { scale: number; ratio: number }): CardBox {
    const card = this.elements.card();
    if (!card) return NO_CARD;
    const rect = card.getBoundingClientRect();
    const factor = geometry.ratio / geometry.scale;
    return {
      left: (rect.left - canvasRect.left) * factor,
      top: (rect.top - canvasRect.top) * factor,
      right: (rect.right - canvasRect.left) * factor,
      bottom: (rect.bottom - canvasRect.top) * factor,
    };
  }

  /** Sizes the canvas for the window, measures the card and repaints what the layout decides. */
  private layout(): SceneGeometry | null {
    const { canvas, root } = this.elements;
    const ratio = window.devicePixelRatio || 1;
    const size = sceneSize(window.innerWidth, window.innerHeight, ratio);
    const previous = this.world?.geometry ?? null;
    const resized = !previous || previous.w !== size.w || previous.h !== size.h || previous.scale !== size.scale;
    if (resized) {
      canvas.width = size.w;
      canvas.height = size.h;
    }
    canvas.style.width = `${(size.w * size.scale) / ratio}px`;
    canvas.style.height = `${(size.h * size.scale) / ratio}px`;
    const f = groundLine(size.h);
    const entry = root.closest<HTMLElement>('.en-entry') ?? root;
    entry.style.setProperty('--en-ground', `${((size.h - f) * size.scale) / ratio}px`);
    const card = this.measureCard(canvas.getBoundingClientRect(), { scale: size.scale, ratio });
    const geometry: SceneGeometry = { ...size, ratio, f, card, anchors: sceneAnchors(size.w, f, card) };
    if (!this.world) {
      this.world = createWorld(geometry, generateLayout(size.w, size.h, f), this.random, performance.now());
    } else {
      this.world.geometry = geometry;
      if (resized) this.world.layout = generateLayout(size.w, size.h, f);
    }
    this.paintStatic(resized);
    return previous;
  }

  private paintStatic(resized: boolean): void {
    const world = this.world;
    if (!world || !this.palette) return;
    this.canvases = {
      sky: paintSky(world.geometry, this.palette),
      background: paintBackground(world.geometry, this.palette),
      skyline: paintSkyline(world.geometry.w, world.layout.skyline, this.palette),
    };
    if (resized || !this.presenter) {
      this.presenter?.dispose();
      const { w, h, scale, ratio } = world.geometry;
      this.presenter = ChangedTilePresenter.create(this.elements.canvas, { width: w, height: h, cssPerPixel: scale / ratio });
      this.painter = null;
    }
    if (this.presenter && (!this.painter || this.painter.palette !== this.palette)) {
      this.presenter.context.imageSmoothingEnabled = false;
      this.painter = new ScenePainter(this.presenter.context, this.palette);
    }
  }

  private place(): void {
    const world = this.world;
    if (!world) return;
    world.still = this.still;
    this.cardMeasured = world.geometry.card.right > 0;
    if (this.still) placeStill(world, performance.now());
    else placeCrew(world);
  }

  /** A new window or card size: lay out again and keep everyone on the floor. */
  private relayout(): void {
    if (this.destroyed) return;
    const previous = this.layout();
    const world = this.world;
    if (!world) return;
    if (!this.cardMeasured && world.geometry.card.right > 0) {
      this.place();
    } else if (previous && (previous.f !== world.geometry.f || previous.w !== world.geometry.w)) {
      followGround(world, previous);
      if (this.still) placeStill(world, performance.now());
    } else {
      placeHost(world);
    }
    if (this.still) this.draw(performance.now());
  }

  private afterCardEntrance(): void {
    if (this.destroyed) return;
    const previous = this.layout();
    const world = this.world;
    if (!world || !previous) return;
    followGround(world, previous);
    if (this.still) {
      placeStill(world, performance.now());
      this.draw(performance.now());
    }
  }

  private recolour(): void {
    this.palette = readScenePalette(this.elements.root);
    this.paintStatic(false);
    if (this.still) this.draw(performance.now());
  }

  private applyMotion(): void {
    const still = motionIsReduced();
    if (still === this.still) return;
    this.still = still;
    this.stopLoop();
    this.place();
    this.run();
  }

  private run(): void {
    if (this.still) {
      this.draw(performance.now());
      return;
    }
    this.startLoop();
  }

  /** Composes the frame off screen and shows only what changed since the last one. */
  private draw(now: number): void {
    if (this.painter && this.presenter && this.world && this.canvases) {
      drawScene(this.painter, this.world, this.canvases, now);
      this.presenter.present();
    }
    this.lastDraw = now;
  }

  private noteInput(): void {
    const now = performance.now();
    const wasIdle = now - this.lastInput > IDLE_AFTER_MS;
    this.lastInput = now;
    // A loop waiting for the idle pace's next frame moves to the full pace at once.
    if (wasIdle && this.pending !== null) {
      clearTimeout(this.pending);
      this.pending = null;
      this.scheduleFrame(now);
    }
  }

  private drawEvery(now: number): number {
    return now - this.lastInput > IDLE_AFTER_MS ? IDLE_DRAW_EVERY_MS : DRAW_EVERY_MS;
  }

  // The world steps on the animation frames that draw: between them the loop waits on a timer,
  // so the page asks for no frame that would show nothing new.
  private readonly tick = () => {
    this.frame = 0;
    const now = performance.now();
    const world = this.world;
    if (!world) return;
    stepWorld(world, now, now - this.lastStep);
    this.lastStep = now;
    if (now - this.lastDraw >= this.drawEvery(now)) this.draw(now);
    this.scheduleFrame(now);
  };

  private scheduleFrame(now: number): void {
    const wait = this.lastDraw + this.drawEvery(now) - now - FRAME_MS;
    if (wait <= 0) {
      this.frame = requestAnimationFrame(this.tick);
      return;
    }
    this.pending = setTimeout(() => {
      this.pending = null;
      this.frame = requestAnimationFrame(this.tick);
    }, wait);
  }

  private startLoop(): void {
    if (this.frame !== 0 || this.pending !== null || this.destroyed || document.hidden) return;
    this.lastStep = performance.now();
    this.frame = requestAnimationFrame(this.tick);
  }

  private stopLoop(): void {
    if (this.frame !== 0) cancelAnimationFrame(this.frame);
    this.frame = 0;
    if (this.pending !== null) clearTimeout(this.pending);
    this.pending = null;
  }

  private toScene(clientX: number, clientY: number): { x: number; y: number } | null {
    const world = this.world;
    if (!world) return null;
    const rect = this.elements.canvas.getBoundingClientRect();
    if (rect.width <= 0 || rect.height <= 0) return null;
    return {
      x: ((clientX - rect.left) * world.geometry.w) / rect.width,
      y: ((clientY - rect.top) * world.geometry.h) / rect.height,
    };
  }

  private on<K extends keyof WindowEventMap>(type: K, listener: (event: WindowEventMap[K]) => void): void {
    window.addEventListener(type, listener);
    this.cleanups.push(() => window.removeEventListener(type, listener));
  }

  private listen(): void {
    this.on('pointermove', (event) => {
      this.noteInput();
      const point = this.toScene(event.clientX, event.clientY);
      if (!point || !this.world || this.still) return;
      this.world.pointer = { ...point, inside: true };
    });
    const leave = () => {
      if (this.world) this.world.pointer.inside = false;
    };
    document.documentElement.addEventListener('pointerleave', leave);
    this.cleanups.push(() => document.documentElement.removeEventListener('pointerleave', leave));
    this.on('pointerdown', (event) => {
      this.noteInput();
      if (this.still || !this.world) return;
      const target = event.target instanceof Element ? event.target : null;
      if (target?.closest(PRESS_EXEMPT)) return;
      const point = this.toScene(event.clientX, event.clientY);
      if (point) press(this.world, point.x, point.y, performance.now());
    });
    this.on('resize', () => this.relayout());

    const visibility = () => {
      if (document.hidden) this.stopLoop();
      else if (!this.still) this.startLoop();
    };
    document.addEventListener('visibilitychange', visibility);
    this.cleanups.push(() => document.removeEventListener('visibilitychange', visibility));

    // A new theme or motion setting: read the colours again, then follow the motion state.
    this.cleanups.push(
      watchPageSettings(() => {
        this.recolour();
        this.applyMotion();
      }),
    );

    const card = this.elements.card();
    if (card) {
      if (typeof ResizeObserver === 'function') {
        const resize = new ResizeObserver(() => this.relayout());
        resize.observe(card);
        this.cleanups.push(() => resize.disconnect());
      }
      const entrance = () => this.afterCardEntrance();
      card.addEventListener('animationend', entrance);
      this.cleanups.push(() => card.removeEventListener('animationend', entrance));
    }
  }
}
