// @vitest-environment jsdom
// The setup's hand-over of the chosen starter skills: in the starters' order, whatever order they
// were picked in, and nothing at all when none were picked.
import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { desktopApi } from '../../../../src/ipc';
import type { Item, Overview } from '../../../../src/ipc/types';
import { FirstRunSetup } from '../../../../src/shell/first-run/first-run-setup';
import { makeItem } from '../../support/items';
import { renderElement, type Rendered } from '../../support/render-element';

const STARTERS = ['notes', 'lint', 'tests'].map((id) => makeItem({ id, name: id, install: { kind: 'skill' } }));
const OVERVIEW = { agents: [], preferences: { theme: 'light', layout: 'grid', target: '' } } as unknown as Overview;

let rendered: Rendered | null = null;

beforeEach(() => {
  vi.spyOn(desktopApi, 'reportSetup').mockRejectedValue(new Error('Command report_setup not found'));
  vi.spyOn(desktopApi, 'query').mockResolvedValue({ items: STARTERS, total: 3, page: 0, pageSize: 6, origin: 'local', hasMore: false, totalCapped: false } as never);
});
afterEach(() => {
  rendered?.unmount();
  rendered = null;
  vi.restoreAllMocks();
});

async function openAtStarters(onDone: (starters?: Item[]) => void): Promise<HTMLElement> {
  rendered = renderElement(<FirstRunSetup overview={OVERVIEW} scanning={false} onScan={() => undefined} onTarget={() => Promise.resolve()} onDone={onDone} />);
  await act(async () => undefined);
  const { container } = rendered;
  for (let step = 1; step < 4; step += 1) act(() => buttonNamed(container, 'Continue').click());
  return container;
}

function buttonNamed(container: HTMLElement, name: string): HTMLButtonElement {
  const found = [...container.querySelectorAll('button')].find((button) => button.textContent?.trim() === name);
  if (!found) throw new Error(`no button "${name}"`);
  return found;
}

const tile = (container: HTMLElement, name: string) => [...container.querySelectorAll<HTMLButtonElement>('.fr-starter')].find((each) => each.querySelector('strong')?.textContent === name)!;

describe('finishing the setup', () => {
  it('hands over the chosen starters in the starters’ order', async () => {
    const onDone = vi.fn();
    const container = await openAtStarters(onDone);
    act(() => tile(container, 'tests').click());
    act(() => tile(container, 'notes').click());
    act(() => buttonNamed(container, 'Queue 2 skills').click());
    expect(onDone).toHaveBeenCalledTimes(1);
    expect((onDone.mock.calls[0]?.[0] as Item[]).map((item) => item.id)).toEqual(['notes', 'tests']);
  });

  it('hands over nothing when the picks were taken back, or when skipped', async () => {
    const onDone = vi.fn();
    const container = await openAtStarters(onDone);
    act(() => tile(container, 'lint').click());
    act(() => tile(container, 'lint').click());
    act(() => buttonNamed(container, 'Finish and browse').click());
    act(() => buttonNamed(container, 'Skip setup').click());
    expect(onDone).toHaveBeenCalledTimes(2);
    expect(onDone.mock.calls.map((call) => call[0])).toEqual([undefined, undefined]);
  });
});
