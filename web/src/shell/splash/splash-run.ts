// The animated splash's loop: sets the scene up on a full-window canvas, draws a frame per
// animation frame, starts the exit once the frame is ready (or the cap is reached) and reports
// the wordmark's stage and eyes and the phase. A safety timer ends it whatever happens, since a
// hidden window gets no animation frames.
import { resolveColor, rgbaText } from '../../art';
import { SplashScene, type MarkBox, type SplashColors } from './splash-scene';
import { SAFETY_MS, eyesAt, mayLeave, stageAt, type SplashEyes, type SplashPhase, type SplashStage } from './splash-timeline';

export interface SplashRunOptions {
  canvas: HTMLCanvasElement;
  /** The wordmark's holder: its box places the blocks and the colours are read there. */
  mark: HTMLElement;
  ready: () => boolean;
  onPhase: (phase: SplashPhase) => void;
  onStage: (stage: SplashStage) => void;
  onEyes: (eyes: SplashEyes) => void;
}

const MARK_SHARE = { x: 0.5, y: 0.42, width: 408 };
const MARK_RATIO = 172 / 328;

/** The wordmark's box as measured, or as the layout places it when it measures empty. */
function markBox(mark: HTMLElement): MarkBox {
  const measured = (mark.querySelector('svg') ?? mark).getBoundingClientRect();
  if (measured.width > 0) return { left: measured.left, top: measured.top, width: measured.width, height: measured.height };
  const width = Math.min(MARK_SHARE.width, window.innerWidth);
  const height = width * MARK_RATIO;
  return { left: window.innerWidth * MARK_SHARE.x - width / 2, top: window.innerHeight * MARK_SHARE.y - height / 2, width, height };
}

function readColors(at: Element): SplashColors {
  const read = (name: string) => rgbaText(resolveColor(`var(${name})`, at));
  return {
    surface: read('--sys-surface-app'),
    accent: read('--sys-accent'),
    ink: read('--sys-logo-ink'),
    border: read('--sys-border-strong'),
  };
}

export class SplashRun {
  private scene: SplashScene | null = null;
  private frameId = 0;
  private safety: ReturnType<typeof setTimeout> | undefined;
  private first: number | null = null;
  private exitStart: number | null = null;
  private stage: SplashStage = 'rain';
  private eyes: SplashEyes = 'shut';
  private stopped = false;

  constructor(private readonly options: SplashRunOptions) {}

  /** Sets the scene up and starts the loop; without a 2D context the splash is gone at once. */
  start(): void {
    const { canvas, mark } = this.options;
    const context = canvas.getContext('2d');
    if (!context) {
      this.finish();
      return;
    }
    const scale = Math.min(2, window.devicePixelRatio || 1);
    const size = { width: window.innerWidth, height: window.innerHeight, scale };
    this.scene = new SplashScene(context, size, markBox(mark), readColors(mark));
    canvas.width = this.scene.width;
    canvas.height = this.scene.height;
    this.scene.clear();
    this.safety = setTimeout(() => this.finish(), SAFETY_MS);
    this.frameId = requestAnimationFrame(this.frame);
  }

  /** Ends the loop and gives the canvas's pixels back at once, not whenever it is collected. */
  stop(): void {
    this.stopped = true;
    cancelAnimationFrame(this.frameId);
    clearTimeout(this.safety);
    this.scene = null;
    this.options.canvas.width = 0;
    this.options.canvas.height = 0;
  }

  private finish(): void {
    if (this.stopped) return;
    this.stop();
    this.options.onPhase('gone');
  }

  private readonly frame = (now: number): void => {
    const scene = this.scene;
    if (this.stopped || !scene) return;
    this.first ??= now;
    const t = now - this.first;
    const ready = this.options.ready();
    if (this.exitStart === null && mayLeave(t, ready)) {
      this.exitStart = t;
      this.options.onPhase('out');
    }
    if (this.exitStart !== null && t - this.exitStart > scene.exitLength) {
      this.finish();
      return;
    }
    scene.draw(t, { ready, exitStart: this.exitStart });
    const stage = stageAt(t);
    if (stage !== this.stage) this.options.onStage((this.stage = stage));
    const eyes = eyesAt(t);
    if (eyes !== this.eyes) this.options.onEyes((this.eyes = eyes));
    this.frameId = requestAnimationFrame(this.frame);
  };
}
