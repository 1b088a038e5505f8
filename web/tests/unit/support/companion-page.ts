// A page of 1500 × 980 for the companion host on a fake clock (timers, animation frames and
// performance.now) with the fake canvas, and a host started on it with claude at size 1.
import { afterEach, beforeEach, vi } from 'vitest';
import { CompanionHost } from '../../../src/companion/companion-host';
import { installFakeCanvas } from './fake-canvas';

export function setUpCompanionPage(): void {
  beforeEach(() => {
    installFakeCanvas();
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'setInterval', 'clearInterval', 'requestAnimationFrame', 'cancelAnimationFrame', 'performance'] });
    Object.defineProperty(window, 'innerWidth', { configurable: true, value: 1500 });
    Object.defineProperty(window, 'innerHeight', { configurable: true, value: 980 });
  });

  afterEach(() => {
    vi.useRealTimers();
    document.body.replaceChildren();
  });
}

export function startCompanion(): CompanionHost {
  const root = document.createElement('div');
  root.className = 'pt-root';
  document.body.append(root);
  return new CompanionHost(root, { figure: 'claude', scale: 1 });
}
