// The install island's summary, the tray's overflow and the utility cluster's widths.
import { describe, expect, it } from 'vitest';
import { installSummary, type InstallJob } from '../../../../src/shell/topbar/install-summary';
import { fittingItems, trayRoom, trayWidth } from '../../../../src/shell/topbar/tray-fit';
import { clusterCondensed, clusterWidths } from '../../../../src/shell/topbar/utility-cluster';

const job = (id: string, status: InstallJob['status'], extra: Partial<InstallJob> = {}): InstallJob => ({
  id,
  itemId: `item-${id}`,
  agentId: 'claude',
  status,
  ...extra,
});

describe('installSummary', () => {
  it.each<[string, InstallJob[], string[], unknown]>([
    ['nothing', [], [], { kind: 'idle' }],
    [
      'the running job before waiting ones',
      [job('a', 'waiting'), job('b', 'running', { bytes: 50, total: 200 }), job('c', 'waiting')],
      [],
      { kind: 'installing', job: job('b', 'running', { bytes: 50, total: 200 }), queued: 2, percent: 25 },
    ],
    ['only waiting: the first, no percent', [job('a', 'waiting', { total: 10, bytes: 5 }), job('b', 'waiting')], [], { kind: 'installing', job: job('a', 'waiting', { total: 10, bytes: 5 }), queued: 1, percent: null }],
    ['unknown total', [job('a', 'running', { bytes: 10, total: 0 })], [], { kind: 'installing', job: job('a', 'running', { bytes: 10, total: 0 }), queued: 0, percent: null }],
    ['stage done', [job('a', 'running', { stage: 'done' })], [], { kind: 'installing', job: job('a', 'running', { stage: 'done' }), queued: 0, percent: 100 }],
    ['bytes past the total clamp', [job('a', 'running', { bytes: 300, total: 200 })], [], { kind: 'installing', job: job('a', 'running', { bytes: 300, total: 200 }), queued: 0, percent: 100 }],
    ['failures before successes', [job('a', 'failed'), job('b', 'done'), job('c', 'failed')], [], { kind: 'error', job: job('c', 'failed'), more: 1 }],
    ['seen failures give way to successes', [job('a', 'failed'), job('b', 'done'), job('c', 'done')], ['a'], { kind: 'success', job: job('c', 'done'), more: 1 }],
    ['everything seen', [job('a', 'failed'), job('b', 'done')], ['a', 'b'], { kind: 'idle' }],
  ])('%s', (_name, jobs, seen, summary) => {
    expect(installSummary(jobs, new Set(seen))).toEqual(summary);
  });
});

describe('tray overflow', () => {
  it.each<[string, number[], number, number, number, number]>([
    ['all fit', [100, 100, 100], 300, 76, 3, 306],
    ['overflow keeps what fits beside More', [100, 100, 100, 100], 320, 76, 2, 282],
    ['a wider More leaves room for fewer', [100, 100, 100, 100], 320, 121, 1, 227],
    ['at least one item', [400, 100], 240, 76, 1, 482],
  ])('%s', (_name, widths, room, more, shown, width) => {
    expect(fittingItems(widths, room, more)).toBe(shown);
    expect(trayWidth(widths, shown, more)).toBe(width);
  });

  it.each([
    [400, false, 352],
    [200, false, 240],
    [400, true, 672],
  ])('room beside a dock of %i (tool page %s)', (dock, deep, room) => {
    expect(trayRoom(dock, deep)).toBe(room);
  });
});

describe('the utility cluster', () => {
  it('gives up the search label and the separator when condensed', () => {
    // A row of 288 px whose search button is 152 px wide and whose separator takes 13 px.
    expect(clusterWidths(288, 152, 13)).toEqual({ full: 300, mini: 171 });
  });

  it.each<[string, 'island' | 'scroll' | undefined, boolean, boolean, boolean, boolean]>([
    ['at rest', undefined, false, false, false, false],
    ['an island shows, even under the mouse', 'island', false, true, true, true],
    ['a narrow window, even under the mouse', undefined, true, true, false, true],
    ['scrolled down', 'scroll', false, false, false, true],
    ['scrolled down, under the mouse', 'scroll', false, true, false, false],
    ['scrolled down, holding keyboard focus', 'scroll', false, false, true, false],
  ])('%s', (_name, chrome, narrow, hovered, focused, condensed) => {
    expect(clusterCondensed(chrome, narrow, hovered, focused)).toBe(condensed);
  });
});
