// The overview reader and the load controller keep only the newest answer.
import { describe, expect, it, vi } from 'vitest';
import { createLoadController, createOverviewReader, STALE_OVERVIEW_TEXT } from '../../../../src/shell/frame/workspace-load';
import type { Overview } from '../../../../src/ipc/types';
import { deferred } from '../../support/deferred';

const overview = (total: number) => ({ total }) as Overview;

describe('overview reader', () => {
  it('lets only the newest read land and fails the older one', async () => {
    const first = deferred<Overview>();
    const second = deferred<Overview>();
    const answers = [first, second];
    const adopt = vi.fn();
    const reader = createOverviewReader(() => answers.shift()!.promise, adopt);
    const older = reader.read();
    const newer = reader.read();
    second.resolve(overview(2));
    first.resolve(overview(1));
    await expect(newer).resolves.toEqual(overview(2));
    await expect(older).rejects.toThrow(STALE_OVERVIEW_TEXT);
    expect(adopt.mock.calls).toEqual([[overview(2)]]);
  });

  it('drops a read under way when the overview changed locally', async () => {
    const answer = deferred<Overview>();
    const adopt = vi.fn();
    const reader = createOverviewReader(() => answer.promise, adopt);
    const read = reader.read();
    reader.invalidate();
    answer.resolve(overview(1));
    await expect(read).rejects.toThrow(STALE_OVERVIEW_TEXT);
    expect(adopt).not.toHaveBeenCalled();
  });
});

describe('load controller', () => {
  it('acts on the latest run only', async () => {
    const first = deferred<void>();
    const second = deferred<void>();
    const runs = [first, second];
    const report = vi.fn();
    const loaded = vi.fn();
    const controller = createLoadController(() => runs.shift()!.promise, report, loaded);
    const older = controller.run();
    const newer = controller.run();
    second.reject(new Error('offline'));
    await newer;
    first.resolve();
    await older;
    expect(report.mock.calls.at(-1)).toEqual([{ loading: false, error: 'offline' }]);
    expect(loaded).not.toHaveBeenCalled();
  });

  it('clears the error and reports the load on success', async () => {
    const report = vi.fn();
    const loaded = vi.fn();
    await createLoadController(() => Promise.resolve(), report, loaded).run();
    expect(report.mock.calls).toEqual([[{ loading: true, error: '' }], [{ loading: false, error: '' }]]);
    expect(loaded).toHaveBeenCalledOnce();
  });
});
