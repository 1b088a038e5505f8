// @vitest-environment jsdom
// The running scene on a fake clock: its canvas for the window, the frame loop and its pauses,
// presses through the card, reduced motion, the card's operations and the end of its life.
import { act, createRef, useRef } from 'react';
import { createRoot } from 'react-dom/client';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { EntryHero, type EntryHeroHandle } from '../../../src/art';
import { HeroController } from '../../../src/art/hero/hero-controller';
import type { World } from '../../../src/art/hero/world-state';
import { contextsMade, installFakeCanvas } from '../support/fake-canvas';
import { hold } from './hero-fixture';

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

type Rect = { left: number; top: number; width: number; height: number };

const rects = new WeakMap<Element, Rect>();

function place(element: Element, rect: Rect): void {
  rects.set(element, rect);
}

function setWindow(width: number, height: number): void {
  Object.defineProperty(window, 'innerWidth', { configurable: true, value: width });
  Object.defineProperty(window, 'innerHeight', { configurable: true, value: height });
}

beforeEach(() => {
  installFakeCanvas();
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'requestAnimationFrame', 'cancelAnimationFrame', 'performance'] });
  vi.spyOn(Element.prototype, 'getBoundingClientRect').mockImplementation(function (this: Element) {
    const { left, top, width, height } = rects.get(this) ?? { left: 0, top: 0, width: 0, height: 0 };
    return { left, top, width, height, right: left + width, bottom: top + height, x: left, y: top, toJSON: () => ({}) } as DOMRect;
  });
  setWindow(1500, 980);
  document.documentElement.setAttribute('data-motion', 'full');
});

afterEach(() => {
  vi.useRealTimers();
  document.body.replaceChildren();
  document.documentElement.removeAttribute('data-motion');
});

interface Mounted {
  controller: HeroController;
  world: World;
  entry: HTMLElement;
  canvas: HTMLCanvasElement;
  card: HTMLElement;
  field: HTMLInputElement;
  framesDrawn: () => number;
}

/** An entry screen with the scene and a card at 900–1220 × 308–560 CSS pixels, started. */
function mountScene(): Mounted {
  const entry = document.createElement('div');
  entry.className = 'en-entry';
  const root = document.createElement('div');
  root.className = 'en-world';
  const canvas = document.createElement('canvas');
  root.append(canvas);
  const card = document.createElement('form');
  card.className = 'en-card';
  const field = document.createElement('input');
  card.append(field);
  entry.append(root, card);
  document.body.append(entry);
  place(canvas, { left: 0, top: 0, width: 1500, height: 980 });
  place(card, { left: 900, top: 308, width: 320, height: 252 });
  const controller = new HeroController({ root, canvas, card: () => card });
  controller.start();
  const world = controller.scene;
  if (!world) throw new Error('no world');
  // Every frame copies two scene-sized canvases, the sky's and the floor's, onto the canvas
  // where it is composed.
  const framesDrawn = () =>
    contextsMade()
      .flatMap((context) => context.drawn)
      .filter((source) => source.width === 375 && source.height === 245).length / 2;
  return { controller, world, entry, canvas, card, field, framesDrawn };
}

function pressAt(target: EventTarget, x: number, y: number): void {
  target.dispatchEvent(new MouseEvent('pointerdown', { bubbles: true, clientX: x * 4, clientY: y * 4 }));
}

// Drawing whole frames on the fake canvas is slow work for jsdom; give it room on a busy machine.
const ROOM = { timeout: 20_000 };

describe('the running scene', ROOM, () => {
  it('fills the 1500 × 980 window at scale 4 and publishes the floor\'s height', () => {
    const { canvas, entry, controller } = mountScene();
    expect([canvas.width, canvas.height, canvas.style.width, canvas.style.height]).toEqual([375, 245, '1500px', '980px']);
    expect(entry.style.getPropertyValue('--en-ground')).toBe('136px');
    expect(controller.scene?.geometry.card).toEqual({ left: 225, top: 77, right: 305, bottom: 140 });
    controller.destroy();
  });

  it('stands the host on the card and follows the card when the window changes', () => {
    const { controller, world, card } = mountScene();
    expect([world.host.x, world.host.y, world.host.face]).toEqual([287, 79, -1]);
    place(card, { left: 800, top: 400, width: 320, height: 252 });
    window.dispatchEvent(new Event('resize'));
    expect([world.host.x, world.host.y]).toEqual([262, 102]);
    controller.destroy();
  });

  it('draws at most every 32 ms while the user is about, and every 240 ms once idle', () => {
    const { controller, framesDrawn } = mountScene();
    vi.advanceTimersByTime(1000);
    expect(framesDrawn()).toBeGreaterThanOrEqual(28);
    expect(framesDrawn()).toBeLessThanOrEqual(32);
    // No input for five seconds: the scene goes on at the idle pace.
    vi.advanceTimersByTime(5000);
    const idle = framesDrawn();
    vi.advanceTimersByTime(2400);
    expect(framesDrawn() - idle).toBeGreaterThanOrEqual(9);
    expect(framesDrawn() - idle).toBeLessThanOrEqual(10);
    // A pointer move brings the full pace back at once.
    window.dispatchEvent(new MouseEvent('pointermove', { clientX: 10, clientY: 10 }));
    const moved = framesDrawn();
    vi.advanceTimersByTime(1000);
    expect(framesDrawn() - moved).toBeGreaterThanOrEqual(28);
    controller.destroy();
  });

  it('pauses while the page is hidden and resumes on return', () => {
    const { controller, framesDrawn } = mountScene();
    vi.advanceTimersByTime(200);
    const hidden = vi.spyOn(document, 'hidden', 'get').mockReturnValue(true);
    document.dispatchEvent(new Event('visibilitychange'));
    const before = framesDrawn();
    vi.advanceTimersByTime(1000);
    expect(framesDrawn()).toBe(before);
    hidden.mockReturnValue(false);
    document.dispatchEvent(new Event('visibilitychange'));
    vi.advanceTimersByTime(200);
    expect(framesDrawn()).toBeGreaterThan(before);
    controller.destroy();
  });

  it('ignores presses on the card, its fields and the bar, and jumps a figure pressed anywhere else', () => {
    const { controller, world, card, field } = mountScene();
    const bar = document.createElement('header');
    bar.className = 'en-bar';
    document.body.append(bar);
    for (const figure of world.crew) hold(figure);
    const wanderer = world.crew.find((figure) => figure.id === 'qwen');
    if (!wanderer) throw new Error('no qwen');
    for (const figure of world.crew) if (figure !== wanderer && figure.role !== 'sleeper') figure.x = 40;
    wanderer.x = 130;
    for (const target of [card, field, bar]) pressAt(target, 130, wanderer.y - 3);
    expect(wanderer.jump).toBeNull();
    pressAt(document.body, 130, wanderer.y - 3);
    expect(wanderer.jump?.cheer).toBe(true);
    expect(wanderer.emote?.glyph).toBe('heart');
    controller.destroy();
  });

  it('hops a figure when the user types and settles a cheer when the celebration ends', async () => {
    const { controller, world } = mountScene();
    controller.typed();
    expect(world.host.jump).not.toBeNull();
    let settled = false;
    void controller.cheer().then(() => {
      settled = true;
    });
    await vi.advanceTimersByTimeAsync(7 * 60 + 480 + 160 - 1);
    expect(settled).toBe(false);
    await vi.advanceTimersByTimeAsync(1);
    expect(settled).toBe(true);
    controller.destroy();
  });

  it('stops the loop when destroyed, settles a pending cheer and no longer answers the pointer', async () => {
    const { controller, world, framesDrawn } = mountScene();
    const cheering = controller.cheer();
    controller.destroy();
    await expect(cheering).resolves.toBeUndefined();
    expect(vi.getTimerCount()).toBe(0);
    const drawn = framesDrawn();
    vi.advanceTimersByTime(500);
    expect(framesDrawn()).toBe(drawn);
    world.host.jump = null;
    pressAt(document.body, world.host.x, world.host.y - 4);
    expect(world.host.jump).toBeNull();
  });
});

describe('reduced motion', ROOM, () => {
  it('draws one still picture, runs no loop, and does nothing on presses and operations', async () => {
    document.documentElement.setAttribute('data-motion', 'reduced');
    const { controller, world, framesDrawn } = mountScene();
    expect(framesDrawn()).toBe(1);
    expect(vi.getTimerCount()).toBe(0);
    vi.advanceTimersByTime(1000);
    expect(framesDrawn()).toBe(1);
    controller.typed();
    controller.puzzled();
    pressAt(document.body, world.host.x, world.host.y - 4);
    expect([world.host.jump, world.host.emote]).toEqual([null, null]);
    await expect(controller.cheer()).resolves.toBeUndefined();
    expect(world.crew.find((figure) => figure.id === 'codex')?.task).toBe('type');
    controller.destroy();
  });

  it('switches between the loop and the still picture when the motion setting changes', async () => {
    const { controller, world, framesDrawn } = mountScene();
    vi.advanceTimersByTime(100);
    document.documentElement.setAttribute('data-motion', 'reduced');
    await vi.advanceTimersByTimeAsync(0);
    expect(vi.getTimerCount()).toBe(0);
    expect(world.marks).toHaveLength(1);
    const still = framesDrawn();
    vi.advanceTimersByTime(500);
    expect(framesDrawn()).toBe(still);
    document.documentElement.setAttribute('data-motion', 'full');
    await vi.advanceTimersByTimeAsync(500);
    expect(framesDrawn()).toBeGreaterThan(still + 10);
    controller.destroy();
  });
});

describe('EntryHero', ROOM, () => {
  it('renders the scene hidden from assistive technology and hands its operations to the owner', async () => {
    const handle = createRef<EntryHeroHandle>();
    function Screen() {
      const card = useRef<HTMLFormElement>(null);
      return (
        <div className="en-entry">
          <EntryHero card={card} ref={handle} />
          <form className="en-card" ref={card} />
        </div>
      );
    }
    const container = document.createElement('div');
    document.body.append(container);
    const root = createRoot(container);
    act(() => root.render(<Screen />));
    const world = container.querySelector('.en-world');
    expect(world?.getAttribute('aria-hidden')).toBe('true');
    expect(world?.querySelector('canvas')).not.toBeNull();
    let settled = false;
    void handle.current?.cheer().then(() => {
      settled = true;
    });
    act(() => root.unmount());
    await vi.advanceTimersByTimeAsync(0);
    expect(settled).toBe(true);
    await expect(handle.current?.cheer() ?? Promise.resolve()).resolves.toBeUndefined();
  });
});
