// @vitest-environment jsdom
// The install island: what each state shows and announces, and when finished jobs count as seen.
import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setLanguage } from '../../../../src/i18n';
import { InstallIsland, SEEN_AFTER_MS } from '../../../../src/screens/installer/install-island';
import { installSummary, type InstallJob } from '../../../../src/shell/topbar/install-summary';
import { renderElement, type Rendered } from '../../support/render-element';

const job = (id: string, status: InstallJob['status'], fields: Partial<InstallJob> = {}): InstallJob => ({
  id,
  itemId: `item-${id}`,
  name: `Tool ${id}`,
  agentId: 'claude',
  status,
  ...fields,
});

let shown: Rendered | null = null;
const seen = vi.fn();
const openQueue = vi.fn();
const openItem = vi.fn();

function show(jobs: InstallJob[], seenIds: ReadonlySet<string> = new Set()): HTMLElement {
  shown = renderElement(<InstallIsland summary={installSummary(jobs, seenIds)} jobs={jobs} onSeen={seen} onOpenQueue={openQueue} onOpenItem={openItem} />);
  return shown.container;
}

const text = (root: HTMLElement, selector: string) => root.querySelector(selector)?.textContent ?? null;

beforeEach(() => {
  vi.useFakeTimers();
  seen.mockReset();
  openQueue.mockReset();
  openItem.mockReset();
});

afterEach(() => {
  shown?.unmount();
  shown = null;
  vi.useRealTimers();
  setLanguage('en');
});

describe('install island', () => {
  it('shows the running job with its percent, the queued count and a polite status', () => {
    const root = show([job('a', 'running', { stage: 'download', bytes: 30, total: 60 }), job('b', 'waiting'), job('c', 'done')]);
    expect(root.querySelector('.ii-island')?.getAttribute('data-state')).toBe('installing');
    expect(text(root, '.ii-line')).toBe('Claude Code · 50%+1 more');
    expect(root.querySelector('[role=status]')?.textContent).toBe('Installing Tool a');
    expect(root.querySelector('.ii-figure')?.getAttribute('data-pose')).toBe('working');
    const button = root.querySelector<HTMLButtonElement>('.ii-main');
    expect(button?.getAttribute('aria-label')).toBe('Installing Tool a in Claude Code. Open the install queue');
    act(() => button?.click());
    expect(openQueue).toHaveBeenCalledOnce();
  });

  it.each([
    ['a waiting job', job('a', 'waiting'), 'Claude Code · Waiting', 'Claude Code · Sırada'],
    ['a stage without a size', job('a', 'running', { stage: 'extract' }), 'Claude Code · Verifying', 'Claude Code · Doğrulanıyor'],
  ])('names %s by its state', (_name, running, english, turkish) => {
    expect(text(show([running]), '.ii-line')).toBe(english);
    shown?.unmount();
    setLanguage('tr');
    expect(text(show([running]), '.ii-line')).toBe(turkish);
  });

  it('marks every finished job seen 2,500 ms after a success shows, not before', () => {
    const jobs = [job('a', 'failed'), job('b', 'done'), job('c', 'done')];
    const root = show(jobs, new Set(['a']));
    expect(text(root, '.ii-title')).toBe('Installed in Claude Code');
    expect(text(root, '.ii-line')).toBe('Tool c +1 more');
    expect(root.querySelector('[role=status]')?.textContent).toBe('Tool c installed in Claude Code');
    expect(root.querySelector('.ii-figure')?.getAttribute('data-pose')).toBe('cheering');
    act(() => vi.advanceTimersByTime(SEEN_AFTER_MS - 1));
    expect(seen).not.toHaveBeenCalled();
    act(() => vi.advanceTimersByTime(1));
    expect(seen).toHaveBeenCalledWith(['a', 'b', 'c']);
  });

  it('opens the item of a success and marks the finished jobs seen', () => {
    const root = show([job('a', 'done')]);
    act(() => root.querySelector<HTMLButtonElement>('.ii-action')?.click());
    expect(seen).toHaveBeenCalledWith(['a']);
    expect(openItem).toHaveBeenCalledWith('item-a');
  });

  it('shows an error as an alert, opens the queue for details and marks seen on dismiss, with no timer', () => {
    const root = show([job('a', 'failed'), job('b', 'failed')]);
    expect(text(root, '.ii-title')).toBe('Couldn’t install Tool b');
    expect(text(root, '.ii-line')).toBe('Claude Code · 2 failed');
    expect(root.querySelector('[role=alert]')?.textContent).toBe('Tool b could not install');
    expect(root.querySelector('.ii-figure')?.getAttribute('data-pose')).toBe('downcast');
    const [details, dismiss] = [...root.querySelectorAll<HTMLButtonElement>('.ii-action')];
    act(() => details?.click());
    expect(openQueue).toHaveBeenCalledOnce();
    act(() => vi.advanceTimersByTime(SEEN_AFTER_MS * 2));
    expect(seen).not.toHaveBeenCalled();
    act(() => dismiss?.click());
    expect(seen).toHaveBeenCalledWith(['a', 'b']);
  });

  it('speaks Turkish', () => {
    setLanguage('tr');
    const root = show([job('a', 'failed')]);
    expect(text(root, '.ii-title')).toBe('Tool a kurulamadı');
    expect(text(root, '.ii-line')).toBe('Claude Code · 1 hata');
    expect([...root.querySelectorAll('.ii-action')].map((button) => button.textContent)).toEqual(['Ayrıntılar', 'Kapat']);
  });
});
