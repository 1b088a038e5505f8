// The GitHub view's reads: the overview first, then one numbered round per section change whose
// late answers are dropped; the refresh flag once per press; the section reset.
import { describe, expect, it } from 'vitest';
import type { SourceAnswer } from '../../../../src/ipc';
import { GitHubSourceStore } from '../../../../src/screens/source/github-source-store';

const REVISION = 'a'.repeat(40);

interface Call {
  section: string;
  path: string;
  revision: string;
  page: number;
  refresh: boolean;
  resolve: (data: unknown, extra?: Partial<SourceAnswer>) => Promise<void>;
  reject: (text: string) => Promise<void>;
}

/** A reader whose every answer the test gives by hand, in any order. */
function scriptedReader() {
  const calls: Call[] = [];
  const read = (_id: string, section: string, path = '', revision = '', page = 1, refresh = false) =>
    new Promise<SourceAnswer>((resolve, reject) => {
      calls.push({
        section,
        path,
        revision,
        page,
        refresh,
        resolve: async (data, extra) => {
          resolve({ data, fetchedAt: 1_700_000_000, stale: false, warning: null, ...extra });
          await settle();
        },
        reject: async (text) => {
          reject(text);
          await settle();
        },
      });
    });
  return { calls, read };
}

async function settle(): Promise<void> {
  for (let turn = 0; turn < 5; turn += 1) await Promise.resolve();
}

const overviewData = { repo: 'acme/tools', root: 'skills/pdf', revision: REVISION, pinned: true, url: 'https://github.com/acme/tools' };

function listing(...names: Array<[string, string]>) {
  return names.map(([name, type]) => ({ name, path: `skills/pdf/${name}`, type, size: 12, url: null }));
}

async function openedStore(section: 'overview' | 'files' | 'commits' | 'releases' | 'source' = 'files') {
  const reader = scriptedReader();
  const store = new GitHubSourceStore('skill:acme', reader.read, section);
  store.open();
  await reader.calls[0]?.resolve(overviewData);
  return { store, calls: reader.calls };
}

const last = (calls: Call[]) => calls.at(-1) as Call;

describe('loading', () => {
  it('reads the overview without revision, then the section at its revision and root', async () => {
    const { store, calls } = await openedStore('files');
    expect(calls.map(({ section, path, revision, page, refresh }) => ({ section, path, revision, page, refresh }))).toEqual([
      { section: 'overview', path: '', revision: '', page: 1, refresh: false },
      { section: 'files', path: 'skills/pdf', revision: REVISION, page: 1, refresh: false },
    ]);
    expect(store.state.busy).toBe(true);
    expect(store.state.folder).toBe('skills/pdf');
    await last(calls).resolve(listing(['SKILL.md', 'file']));
    expect(store.state.busy).toBe(false);
    expect(store.state.entries.map((entry) => entry.name)).toEqual(['SKILL.md']);
  });

  it('makes no section read while the overview has failed, and shows its text', async () => {
    const reader = scriptedReader();
    const store = new GitHubSourceStore('skill:acme', reader.read, 'files');
    store.open();
    await reader.calls[0]?.reject('Geçerli bir GitHub deposu bulunamadı.');
    expect(store.state.metaError).toBe('Geçerli bir GitHub deposu bulunamadı.');
    expect(reader.calls).toHaveLength(1);
    store.refresh();
    expect(reader.calls.map((call) => [call.section, call.refresh])).toEqual([
      ['overview', false],
      ['overview', true],
    ]);
    expect(store.state.metaError).toBe('');
  });

  it('drops an answer that comes after the screen closed', async () => {
    const { store, calls } = await openedStore('files');
    store.close();
    await last(calls).resolve(listing(['SKILL.md', 'file']));
    expect(store.state.entries).toEqual([]);
  });
});

describe('rounds', () => {
  it('never shows a slow answer for a folder the user already left', async () => {
    const { store, calls } = await openedStore('files');
    await last(calls).resolve(listing(['scripts', 'dir'], ['docs', 'dir']));
    store.openFolder('skills/pdf/scripts');
    const slow = last(calls);
    store.openFolder('skills/pdf/docs');
    const fast = last(calls);
    await fast.resolve([{ name: 'guide.md', path: 'skills/pdf/docs/guide.md', type: 'file', size: 1 }]);
    await slow.resolve([{ name: 'run.sh', path: 'skills/pdf/scripts/run.sh', type: 'file', size: 1 }]);
    expect(store.state.entries.map((entry) => entry.name)).toEqual(['guide.md']);
    expect(store.state.folder).toBe('skills/pdf/docs');
  });

  it('drops a failure of an older round as well', async () => {
    const { store, calls } = await openedStore('commits');
    const older = last(calls);
    store.setSection('releases');
    const newer = last(calls);
    await older.reject('Geçmiş yanıtı okunamadı.');
    expect(store.state.contentError).toBe('');
    await newer.resolve([{ id: 1, tag_name: 'v1' }]);
    expect(store.state.history).toHaveLength(1);
  });
});

describe('the overview document', () => {
  it.each([
    ['auto', [['README.md', 'file'], ['SKILL.md', 'file']], 'skills/pdf/README.md'],
    ['skill', [['README.md', 'file'], ['SKILL.md', 'file']], 'skills/pdf/SKILL.md'],
  ] as const)('%s reads %s from the root listing', async (choice, names, path) => {
    const { store, calls } = await openedStore('overview');
    if (choice !== 'auto') {
      store.setDocument(choice);
    }
    await last(calls).resolve(listing(...(names as unknown as Array<[string, string]>)));
    expect(last(calls)).toMatchObject({ section: 'file', path, revision: REVISION });
    await last(calls).resolve({ text: '# Hello', path, url: null, size: 7 });
    expect(store.state.file?.text).toBe('# Hello');
    expect(store.state.busy).toBe(false);
  });

  it('without README or SKILL.md names the missing document and keeps the listing answer', async () => {
    const { store, calls } = await openedStore('overview');
    await last(calls).resolve(listing(['notes.txt', 'file']));
    expect(store.state.missingDocument).toBe('auto');
    expect(store.state.last?.data).toEqual(listing(['notes.txt', 'file']));
    expect(store.state.busy).toBe(false);
    store.setDocument('repo');
    expect(last(calls)).toMatchObject({ section: 'repo-readme', path: '', revision: REVISION });
    expect(store.state.missingDocument).toBeNull();
  });
});

describe('refresh', () => {
  it('reads the section with refresh once; the next folder change reads without', async () => {
    const { store, calls } = await openedStore('files');
    await last(calls).resolve(listing(['scripts', 'dir']));
    store.refresh();
    expect(last(calls)).toMatchObject({ section: 'files', path: 'skills/pdf', refresh: true });
    await last(calls).resolve(listing(['scripts', 'dir']));
    store.openFolder('skills/pdf/scripts');
    expect(last(calls)).toMatchObject({ section: 'files', path: 'skills/pdf/scripts', refresh: false });
  });

  it('in the source section reads only the overview again, with refresh', async () => {
    const { store, calls } = await openedStore('source');
    expect(calls).toHaveLength(1);
    store.refresh();
    expect(calls.map((call) => [call.section, call.refresh])).toEqual([
      ['overview', false],
      ['overview', true],
    ]);
    expect(store.state.meta).toBeNull();
    await last(calls).resolve({ ...overviewData, root: 'skills/pdf-v2' });
    expect(store.state.overview?.root).toBe('skills/pdf-v2');
    expect(calls).toHaveLength(2);
  });

  it('retries a failed section with refresh while the overview stays', async () => {
    const { store, calls } = await openedStore('commits');
    await last(calls).reject('GitHub isteği başarısız oldu.');
    expect(store.state.contentError).toBe('GitHub isteği başarısız oldu.');
    store.refresh();
    expect(last(calls)).toMatchObject({ section: 'commits', refresh: true });
    expect(store.state.overview).not.toBeNull();
    expect(store.state.contentError).toBe('');
  });
});

describe('moving around', () => {
  it('changing the section goes back to the root folder, no open file and page 1', async () => {
    const { store, calls } = await openedStore('files');
    await last(calls).resolve(listing(['scripts', 'dir']));
    store.openFolder('skills/pdf/scripts');
    store.openFileAt('skills/pdf/scripts/run.sh');
    expect(last(calls)).toMatchObject({ section: 'file', path: 'skills/pdf/scripts/run.sh' });
    store.setSection('commits');
    store.setPage(2);
    expect(last(calls)).toMatchObject({ section: 'commits', page: 2 });
    store.setSection('files');
    expect(store.state).toMatchObject({ folder: 'skills/pdf', openFile: '', page: 1, busy: true });
    expect(last(calls)).toMatchObject({ section: 'files', path: 'skills/pdf', page: 1 });
  });

  it('goes up one folder, never above the root, and back to the folder from a file', async () => {
    const { store, calls } = await openedStore('files');
    store.openFolder('skills/pdf/scripts/lib');
    store.openFileAt('skills/pdf/scripts/lib/a.py');
    store.goUp();
    expect(store.state).toMatchObject({ folder: 'skills/pdf/scripts/lib', openFile: '' });
    store.goUp();
    expect(store.state.folder).toBe('skills/pdf/scripts');
    store.goUp();
    store.goUp();
    expect(store.state.folder).toBe('skills/pdf');
    store.openFolder('skills/pdf/scripts');
    store.goToRoot();
    expect(last(calls)).toMatchObject({ section: 'files', path: 'skills/pdf' });
  });

  it('the source section reads nothing and is never busy', async () => {
    const { store, calls } = await openedStore('files');
    const before = calls.length;
    store.setSection('source');
    expect(calls).toHaveLength(before);
    expect(store.state.busy).toBe(false);
  });
});
