// @vitest-environment jsdom
// Favourites: the toggle with its shelf mirror, the pending changes and their replay, the
// once-per-account merge and its marks in web storage.
import { beforeEach, describe, expect, it } from 'vitest';
import { replayPending, toggleFavorite, type FavoriteDeps } from '../../../../src/shell/workspace/favorites/favorite-toggle';
import {
  accountHash,
  noteMerged,
  readPending,
  SHELF_MERGED_KEY,
  wasMerged,
} from '../../../../src/shell/workspace/favorites/shelf-accounts';
import { mergeShelf } from '../../../../src/shell/workspace/favorites/shelf-merge';
import { ShelfSync } from '../../../../src/shell/workspace/favorites/shelf-sync';
import { SiteFailure } from '../../../../src/ipc/site-call';
import type { SiteErrorKind } from '../../../../src/ipc/site-errors';
import type { ShelfEntry } from '../../../../src/ipc/types';

const ACCOUNT = 'a'.repeat(64);

function siteError(kind: SiteErrorKind, code?: string): SiteFailure {
  return new SiteFailure({ kind, ...(code !== undefined ? { code } : {}) });
}

interface World {
  favorites: string[];
  calls: string[];
  toasts: Array<[string, boolean]>;
  shelfAnswer: () => Promise<unknown>;
  toggleFails: boolean;
  offline: boolean;
  account: string | null;
}

function world(favorites: string[] = []): World {
  return { favorites, calls: [], toasts: [], shelfAnswer: () => Promise.resolve(null), toggleFails: false, offline: false, account: ACCOUNT };
}

function depsOf(w: World): FavoriteDeps {
  return {
    favorites: () => w.favorites,
    toggle: (id) => {
      w.calls.push(`toggle ${id}`);
      if (w.toggleFails) return Promise.reject(new Error('Favoriler kaydedilemedi.'));
      const next = w.favorites.includes(id) ? w.favorites.filter((entry) => entry !== id) : [...w.favorites, id];
      return Promise.resolve(next);
    },
    adoptFavorites: (list) => {
      w.favorites = list;
    },
    shelfAdd: (id) => {
      w.calls.push(`add ${id}`);
      return w.shelfAnswer();
    },
    shelfRemove: (id) => {
      w.calls.push(`remove ${id}`);
      return w.shelfAnswer();
    },
    session: () => ({ account: w.account, offline: w.offline }),
    toast: (text, error = false) => w.toasts.push([text, error]),
  };
}

beforeEach(() => localStorage.clear());

describe('favourite toggle', () => {
  it('mirrors a live item to the shelf: added when it was not a favourite, removed when it was', async () => {
    const w = world(['zuv-live:old']);
    await toggleFavorite(depsOf(w), 'zuv-live:new');
    await toggleFavorite(depsOf(w), 'zuv-live:old');
    expect(w.calls).toEqual(['toggle zuv-live:new', 'add zuv-live:new', 'toggle zuv-live:old', 'remove zuv-live:old']);
    expect(w.favorites).toEqual(['zuv-live:new']);
  });

  it.each(['skill:a/b:skills/x/SKILL.md', 'zuv-pick:gsap', 'mcp:io.x/y', `zuv-live:${'a'.repeat(161)}`, 'zuv-live:bad slug'])(
    'changes only the local favourites for %s',
    async (id) => {
      const w = world();
      await toggleFavorite(depsOf(w), id);
      expect(w.calls).toEqual([`toggle ${id}`]);
      expect(w.favorites).toEqual([id]);
    },
  );

  it('sends nothing when nobody is signed in', async () => {
    const w = world();
    w.account = null;
    await toggleFavorite(depsOf(w), 'zuv-live:x');
    expect(w.calls).toEqual(['toggle zuv-live:x']);
  });

  it.each(['offline', 'timeout', 'unavailable', 'unauthenticated'] as const)('keeps the star silently when the mirror fails %s', async (kind) => {
    const w = world();
    w.shelfAnswer = () => Promise.reject(siteError(kind));
    await toggleFavorite(depsOf(w), 'zuv-live:x');
    expect(w.favorites).toEqual(['zuv-live:x']);
    expect(w.toasts).toEqual([]);
    expect(readPending(ACCOUNT)).toEqual([{ id: 'zuv-live:x', add: true }]);
  });

  it('undoes the star when the mirror is rejected with a plain text, as an unbound command is', async () => {
    const w = world();
    w.shelfAnswer = () => Promise.reject('Command site_shelf_add not found');
    await toggleFavorite(depsOf(w), 'zuv-live:x');
    expect(w.calls).toEqual(['toggle zuv-live:x', 'add zuv-live:x', 'toggle zuv-live:x']);
    expect(w.favorites).toEqual([]);
    expect(w.toasts).toEqual([['Something went wrong in the app.', true]]);
    expect(readPending(ACCOUNT)).toEqual([]);
  });

  it('undoes the star on a conflict and shows the site text', async () => {
    const w = world();
    w.shelfAnswer = () => Promise.reject(siteError('conflict', 'raf-dolu'));
    await toggleFavorite(depsOf(w), 'zuv-live:x');
    expect(w.calls).toEqual(['toggle zuv-live:x', 'add zuv-live:x', 'toggle zuv-live:x']);
    expect(w.favorites).toEqual([]);
    expect(w.toasts).toEqual([['Your shelf is full (200 skills).', true]]);
    expect(readPending(ACCOUNT)).toEqual([]);
  });

  it('shows the failure of the local toggle and sends nothing', async () => {
    const w = world();
    w.toggleFails = true;
    await toggleFavorite(depsOf(w), 'zuv-live:x');
    expect(w.calls).toEqual(['toggle zuv-live:x']);
    expect(w.toasts).toEqual([['Favoriler kaydedilemedi.', true]]);
  });

  it('keeps only the latest intent per id while offline, in the order of the intents', async () => {
    const w = world();
    w.offline = true;
    await toggleFavorite(depsOf(w), 'zuv-live:a');
    await toggleFavorite(depsOf(w), 'zuv-live:b');
    await toggleFavorite(depsOf(w), 'zuv-live:a');
    expect(w.calls.filter((call) => !call.startsWith('toggle'))).toEqual([]);
    expect(readPending(ACCOUNT)).toEqual([
      { id: 'zuv-live:b', add: true },
      { id: 'zuv-live:a', add: false },
    ]);
  });
});

describe('replay of pending shelf changes', () => {
  async function pendingOf(intents: Array<[string, boolean]>): Promise<void> {
    const w = world(intents.filter(([, add]) => !add).map(([id]) => id));
    w.offline = true;
    for (const [id] of intents) await toggleFavorite(depsOf(w), id);
  }

  it('replays in order; success and refusals drop, a passing failure stops and keeps the rest', async () => {
    await pendingOf([
      ['zuv-live:a', true],
      ['zuv-live:b', false],
      ['zuv-live:c', true],
      ['zuv-live:d', true],
    ]);
    const sent: string[] = [];
    const answers: Record<string, () => Promise<unknown>> = {
      'zuv-live:a': () => Promise.resolve(null),
      'zuv-live:b': () => Promise.reject(siteError('notFound')),
      'zuv-live:c': () => Promise.reject(siteError('offline')),
    };
    const send = (verb: string) => (id: string) => {
      sent.push(`${verb} ${id}`);
      return (answers[id] ?? (() => Promise.resolve(null)))();
    };
    await replayPending(ACCOUNT, { shelfAdd: send('add'), shelfRemove: send('remove') });
    expect(sent).toEqual(['add zuv-live:a', 'remove zuv-live:b', 'add zuv-live:c']);
    expect(readPending(ACCOUNT)).toEqual([
      { id: 'zuv-live:c', add: true },
      { id: 'zuv-live:d', add: true },
    ]);
  });

  it('keeps the entries of other accounts apart', async () => {
    await pendingOf([['zuv-live:a', true]]);
    expect(readPending('b'.repeat(64))).toEqual([]);
  });
});

function liveIds(count: number, from = 0): string[] {
  return Array.from({ length: count }, (_, index) => `zuv-live:s${from + index}`);
}

describe('shelf merge', () => {
  it('sends 200 of 250 live favourites to an empty shelf; 50 overflow', async () => {
    const uploads: string[] = [];
    const result = await mergeShelf([...liveIds(250), 'skill:x'], {
      readShelf: () => Promise.resolve([]),
      upload: (slug) => {
        uploads.push(slug);
        return Promise.resolve(null);
      },
      adopt: () => Promise.reject(new Error('not called')),
    });
    expect(uploads).toHaveLength(200);
    expect(uploads[0]).toBe('s0');
    expect(result).toEqual({ favorites: null, uploaded: 200, adopted: 0, overflow: 50 });
  });

  it('leaves out slugs on the shelf, adopts local ids missing here, counts only adoptions answered', async () => {
    const shelf: ShelfEntry[] = [
      { id: 's0' },
      { id: 'other', localId: 'zuv-live:other' },
      { id: 'other2', localId: 'zuv-live:other' },
      { id: 'kept', localId: 'zuv-live:s1' },
      { id: 'lost', localId: 'zuv-live:lost' },
      { id: 'none', localId: null },
    ];
    const uploads: string[] = [];
    const adopted: string[][] = [];
    const result = await mergeShelf(['zuv-live:s0', 'zuv-live:s1', 'zuv-live:s2', 'zuv-live:s2'], {
      readShelf: () => Promise.resolve(shelf),
      upload: (slug) => {
        uploads.push(slug);
        return Promise.resolve(null);
      },
      adopt: (ids) => {
        adopted.push(ids);
        return Promise.resolve(['zuv-live:s0', 'zuv-live:s1', 'zuv-live:s2', 'zuv-live:other']);
      },
    });
    expect(uploads).toEqual(['s1', 's2']);
    expect(adopted).toEqual([['zuv-live:other', 'zuv-live:lost']]);
    expect(result).toMatchObject({ uploaded: 2, adopted: 1, overflow: 0 });
    expect(result.favorites).toContain('zuv-live:other');
  });

  it('skips uploads refused as conflict, validation or not found; a server error ends it', async () => {
    const refusals: Record<string, SiteErrorKind> = { s0: 'conflict', s1: 'validation', s2: 'notFound' };
    const upload = (slug: string) => (refusals[slug] ? Promise.reject(siteError(refusals[slug])) : Promise.resolve(null));
    const deps = { readShelf: () => Promise.resolve([]), upload, adopt: () => Promise.resolve([]) };
    await expect(mergeShelf(liveIds(4), deps)).resolves.toMatchObject({ uploaded: 1 });
    refusals.s3 = 'server';
    await expect(mergeShelf(liveIds(5), deps)).rejects.toBeInstanceOf(SiteFailure);
  });
});

describe('shelf sync of an account', () => {
  function sync(options: { shelf?: () => Promise<ShelfEntry[]>; favorites?: string[] } = {}) {
    const toasts: Array<[string, boolean]> = [];
    const reads: number[] = [];
    const synced = new ShelfSync({
      favorites: () => options.favorites ?? liveIds(250),
      adoptFavorites: () => undefined,
      readShelf: () => {
        reads.push(1);
        return (options.shelf ?? (() => Promise.resolve([])))();
      },
      upload: () => Promise.resolve(null),
      shelfRemove: () => Promise.resolve(null),
      adopt: (ids) => Promise.resolve(ids),
      toast: (text, error = false) => toasts.push([text, error]),
    });
    return { synced, toasts, reads };
  }

  it('merges once per account, notes the hash only, and tells what stayed', async () => {
    const { synced, toasts, reads } = sync();
    await synced.signedIn('Ada@Example.com');
    await synced.signedIn('ada@example.com');
    expect(reads).toHaveLength(1);
    expect(toasts).toEqual([
      ['Synced 200 favourites.', false],
      ['Your zuvskills.example shelf is full: 50 favourites stayed on this computer.', true],
    ]);
    const stored = localStorage.getItem(SHELF_MERGED_KEY) ?? '';
    expect(JSON.parse(stored)).toEqual([await accountHash('ada@example.com')]);
    expect(stored).not.toContain('ada');
    // A later start of the page does not merge again.
    const later = sync();
    await later.synced.signedIn('ada@example.com');
    expect(later.reads).toHaveLength(0);
  });

  it('forgets the tried mark when the merge fails, so the next change tries again', async () => {
    let fail = true;
    const { synced, reads, toasts } = sync({ shelf: () => (fail ? Promise.reject(siteError('server')) : Promise.resolve([])), favorites: ['zuv-live:a'] });
    await synced.signedIn('ada@example.com');
    expect(localStorage.getItem(SHELF_MERGED_KEY)).toBeNull();
    expect(toasts).toEqual([]);
    fail = false;
    await synced.signedIn('ada@example.com');
    expect(reads).toHaveLength(2);
    expect(toasts).toEqual([['Synced 1 favourite.', false]]);
  });

  it('keeps at most 20 accounts, the newest last', async () => {
    for (let index = 0; index < 25; index += 1) noteMerged(`h${index}`);
    const list = JSON.parse(localStorage.getItem(SHELF_MERGED_KEY) ?? '[]') as string[];
    expect(list).toHaveLength(20);
    expect(list[0]).toBe('h5');
    expect(list.at(-1)).toBe('h24');
  });

  it('counts an address stored in the clear as merged and replaces it by its hash', async () => {
    localStorage.setItem(SHELF_MERGED_KEY, JSON.stringify(['ada@example.com', 7]));
    const hash = await accountHash('ADA@example.com');
    expect(wasMerged(hash, 'ADA@example.com')).toBe(true);
    expect(JSON.parse(localStorage.getItem(SHELF_MERGED_KEY) ?? '')).toEqual([hash]);
  });

  it('hashes the lower-cased address with SHA-256', async () => {
    expect(await accountHash('ABC')).toBe('ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad');
  });
});
