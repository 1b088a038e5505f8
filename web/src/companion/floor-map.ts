// What lies along the bottom of the window, in cells of 16 CSS pixels: nothing (0), text (1) or
// controls (2), each sampled at most every 900 ms and with a budget of new samples per frame.

export const FLOOR_CELL = 16;
const FRESH_MS = 900;

const CONTROL_SELECTOR = [
  'a[href]',
  'button',
  'input',
  'select',
  'textarea',
  'summary',
  'label',
  '[contenteditable]:not([contenteditable="false"])',
  '[role="button"]',
  '[role="link"]',
  '[role="tab"]',
  '[role="menuitem"]',
  '[role="menuitemcheckbox"]',
  '[role="option"]',
  '[role="checkbox"]',
  '[role="radio"]',
  '[role="switch"]',
  '[role="slider"]',
  '[role="textbox"]',
  '[role="combobox"]',
  '[tabindex]:not([tabindex="-1"]):not([role="region"])',
  'dialog',
  '[popover]',
  '.dk-chrome',
  '.ui-toast',
  '.ui-toast-region',
].join(', ');

const TEXT_SELECTOR = [
  'h1',
  'h2',
  'h3',
  'h4',
  'h5',
  'h6',
  'p',
  'li',
  'dt',
  'dd',
  'td',
  'th',
  'pre',
  'code',
  'figcaption',
  'blockquote',
  'q',
  'label',
  'span',
  'b',
  'strong',
  'em',
  'small',
  'time',
  'img',
  'svg',
  'canvas',
].join(', ');

/** The kind of an element under the floor: 2 controls, 1 text, 0 anything else. */
export function elementKind(element: Element | null): number {
  if (!element || element === document.documentElement || element === document.body) return 0;
  if (element.closest(CONTROL_SELECTOR)) return 2;
  if (element.closest(TEXT_SELECTOR)) return 1;
  return 0;
}

interface Cell {
  value: number;
  at: number;
}

export class FloorMap {
  private cells = new Map<number, Cell>();
  private budget = 0;

  constructor(
    /** The topmost element at a point that is not part of the companion. */
    private readonly elementAt: (x: number, y: number) => Element | null,
    private readonly now: () => number = () => performance.now(),
  ) {}

  /** Allows `count` new samples until the next frame. */
  allow(count: number): void {
    this.budget = count;
  }

  clear(): void {
    this.cells.clear();
  }

  /** The highest kind under left..right of the floor for a figure of `height` CSS pixels. */
  query(left: number, right: number, floor: number, height: number): number {
    const now = this.now();
    let highest = 0;
    const first = Math.max(0, Math.floor(left / FLOOR_CELL));
    const last = Math.max(first, Math.floor(right / FLOOR_CELL));
    for (let index = first; index <= last && highest < 2; index += 1) {
      const cell = this.cells.get(index);
      let value: number | undefined;
      if (cell && now - cell.at <= FRESH_MS) value = cell.value;
      else if (this.budget > 0) {
        this.budget -= 1;
        value = this.sample(index, floor, height);
        this.cells.set(index, { value, at: now });
      } else value = cell?.value;
      if (value !== undefined) highest = Math.max(highest, value);
    }
    return highest;
  }

  private sample(index: number, floor: number, height: number): number {
    const x = index * FLOOR_CELL + FLOOR_CELL / 2;
    let highest = 0;
    for (const y of [floor - 3, floor - 0.5 * height, floor - height + 3]) {
      if (y < 0 || y >= window.innerHeight || x >= window.innerWidth) continue;
      highest = Math.max(highest, elementKind(this.elementAt(x, y)));
      if (highest === 2) break;
    }
    return highest;
  }
}
