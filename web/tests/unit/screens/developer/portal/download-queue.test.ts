import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import {
  BROWSER_KEEP_MS,
  DOWNLOAD_GAP_MS,
  DOWNLOAD_TAKE_LIMIT_MS,
  download_queue,
  type DownloadFile,
  type DownloadStateNews,
} from '../../../../../src/screens/developer/portal/download-queue';

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

const file = (name: string): DownloadFile => ({ name, content: `# ${name}\n`, type: 'text/markdown' });

// A host that records the clicked links (by file name, each with its address "blob:N") and the
// revoked addresses; `shell` is the desktop shell's listener once the queue has registered it.
function setup(options: { desktop: boolean; listenFails?: boolean } = { desktop: true }) {
  const clicked: string[] = [];
  const revoked: string[] = [];
  const failed: string[] = [];
  let shell: ((news: DownloadStateNews) => void) | null = null;
  const queue = download_queue({
    listen: options.desktop
      ? (heard) => {
          if (options.listenFails) return Promise.reject(new Error('no bridge'));
          shell = heard;
          return Promise.resolve(() => undefined);
        }
      : null,
    start: (each) => {
      clicked.push(each.name);
      return `blob:${clicked.length}`;
    },
    revoke: (url) => revoked.push(url),
  });
  const say = (url: string, state: DownloadStateNews['state']) => shell?.({ url, state });
  return { queue, clicked, revoked, failed, say, onFailed: (name: string) => failed.push(name) };
}

describe('download_queue in the desktop app', () => {
  it('clicks the next link only once the shell has taken the last download, and never sooner than the gap', async () => {
    const { queue, clicked, onFailed, say } = setup();
    queue.add([file('a.md'), file('b.md'), file('c.md')], onFailed);
    await vi.advanceTimersByTimeAsync(0);
    expect(clicked).toEqual(['a.md']);
    // A busy engine: the gap passes long before the shell hears of the first download.
    await vi.advanceTimersByTimeAsync(5 * DOWNLOAD_GAP_MS);
    expect(clicked).toEqual(['a.md']);
    say('blob:1', 'started');
    expect(clicked).toEqual(['a.md', 'b.md']);
    // Taken at once: the third still keeps the gap after the second.
    say('blob:2', 'started');
    await vi.advanceTimersByTimeAsync(DOWNLOAD_GAP_MS - 1);
    expect(clicked).toEqual(['a.md', 'b.md']);
    await vi.advanceTimersByTimeAsync(1);
    expect(clicked).toEqual(['a.md', 'b.md', 'c.md']);
  });

  it('gives an address up only once its file is saved or failed, and tells the failures', async () => {
    const { queue, revoked, failed, onFailed, say } = setup();
    queue.add([file('a.md'), file('b.md')], onFailed);
    await vi.advanceTimersByTimeAsync(0);
    say('blob:1', 'started');
    await vi.advanceTimersByTimeAsync(DOWNLOAD_GAP_MS);
    say('blob:2', 'started');
    await vi.advanceTimersByTimeAsync(BROWSER_KEEP_MS);
    expect(revoked).toEqual([]);
    say('blob:2', 'failed');
    say('blob:1', 'saved');
    expect(revoked).toEqual(['blob:2', 'blob:1']);
    expect(failed).toEqual(['b.md']);
    // News of addresses that are not, or no longer, the queue's change nothing.
    say('blob:1', 'failed');
    say('blob:9', 'failed');
    expect(failed).toEqual(['b.md']);
    expect(revoked).toEqual(['blob:2', 'blob:1']);
  });

  it('counts a download that the shell never takes as not saved, and goes on with the next', async () => {
    const { queue, clicked, revoked, failed, onFailed } = setup();
    queue.add([file('a.md'), file('b.md')], onFailed);
    await vi.advanceTimersByTimeAsync(DOWNLOAD_TAKE_LIMIT_MS - 1);
    expect(failed).toEqual([]);
    await vi.advanceTimersByTimeAsync(1);
    expect(failed).toEqual(['a.md']);
    expect(revoked).toEqual(['blob:1']);
    expect(clicked).toEqual(['a.md', 'b.md']);
  });

  it('keeps one line for every caller: a second export waits for the first one’s download, and stopping drops only the files not started', async () => {
    const { queue, clicked, failed, say } = setup();
    const firstFailed: string[] = [];
    const stopFirst = queue.add([file('a.md'), file('b.md')], (name) => firstFailed.push(name));
    await vi.advanceTimersByTimeAsync(0);
    stopFirst();
    queue.add([file('a.md')], (name) => failed.push(name));
    await vi.advanceTimersByTimeAsync(DOWNLOAD_GAP_MS);
    expect(clicked).toEqual(['a.md']);
    say('blob:1', 'started');
    expect(clicked).toEqual(['a.md', 'a.md']);
    say('blob:1', 'failed');
    say('blob:2', 'failed');
    expect(firstFailed).toEqual(['a.md']);
    expect(failed).toEqual(['a.md']);
  });
});

describe.each([
  ['in a plain browser', { desktop: false }],
  ['when the shell cannot be listened to', { desktop: true, listenFails: true }],
])('download_queue %s', (_, options) => {
  it('clicks one link every gap and keeps each address for a minute', async () => {
    const { queue, clicked, revoked, failed, onFailed } = setup(options);
    queue.add([file('a.md'), file('b.md'), file('c.md')], onFailed);
    await vi.advanceTimersByTimeAsync(0);
    expect(clicked).toEqual(['a.md']);
    await vi.advanceTimersByTimeAsync(DOWNLOAD_GAP_MS);
    expect(clicked).toEqual(['a.md', 'b.md']);
    await vi.advanceTimersByTimeAsync(DOWNLOAD_GAP_MS);
    expect(clicked).toEqual(['a.md', 'b.md', 'c.md']);
    await vi.advanceTimersByTimeAsync(BROWSER_KEEP_MS - 2 * DOWNLOAD_GAP_MS - 1);
    expect(revoked).toEqual([]);
    await vi.advanceTimersByTimeAsync(1);
    expect(revoked).toEqual(['blob:1']);
    await vi.advanceTimersByTimeAsync(2 * DOWNLOAD_GAP_MS);
    expect(revoked).toEqual(['blob:1', 'blob:2', 'blob:3']);
    expect(failed).toEqual([]);
  });
});
