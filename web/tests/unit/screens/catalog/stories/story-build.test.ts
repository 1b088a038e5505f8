// The day's stories: rotation by local day, the automatic stories and their fallbacks, the
// stability rule and the meta line.
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { setLanguage } from '../../../../../src/i18n';
import type { Item } from '../../../../../src/ipc/types';
import { buildToday, keepStable, lastPerPublisher, localDayNumber, rotateStories, type StoryInputs } from '../../../../../src/screens/catalog/stories/story-build';
import { storyMeta } from '../../../../../src/screens/catalog/stories/story-meta';
import type { CuratedStory, Story } from '../../../../../src/screens/catalog/stories/story-types';
import { makeItem } from '../../../support/items';

const TEXT = { en: 'x', tr: 'x' };

function curated(id: string, items: string[]): CuratedStory {
  return { id, kicker: TEXT, title: TEXT, blurb: TEXT, query: { category: 'kod' }, art: 'workbench', items };
}

function story(id: string): Story {
  return { id, kicker: TEXT, title: TEXT, blurb: TEXT, items: [], art: 'workbench', action: 'get-all', source: 'evergreen' };
}

function inputs(fields: Partial<StoryInputs>): StoryInputs {
  return { page: [], leaders: [], featured: [], curated: new Map(), day: 0, stories: [], ...fields };
}

const item = (id: string, repo: string, stars?: number, type = 'skill'): Item =>
  makeItem({ id, repo, author: repo.split('/')[0] ?? '', type, ...(stars === undefined ? {} : { stars }) });

describe('daily rotation', () => {
  const stories = ['c', 'a', 'e', 'b', 'd', 'f', 'g'].map(story);
  const ids = (list: Story[]) => list.map((entry) => entry.id);

  it('sorts by id, rotates left by the day number and keeps six', () => {
    expect(ids(rotateStories(stories, 0))).toEqual(['a', 'b', 'c', 'd', 'e', 'f']);
    expect(ids(rotateStories(stories, 1))).toEqual(['b', 'c', 'd', 'e', 'f', 'g']);
    expect(ids(rotateStories(stories, 7 * 3 + 2))).toEqual(['c', 'd', 'e', 'f', 'g', 'a']);
    expect(rotateStories([], 5)).toEqual([]);
  });

  it('drops a repeated id', () => {
    expect(ids(rotateStories([story('b'), story('a'), story('b')], 0))).toEqual(['a', 'b']);
  });

  it('shows the same first story all day and the next one the day after', () => {
    const morning = localDayNumber(new Date(2026, 2, 10, 0, 1));
    const night = localDayNumber(new Date(2026, 2, 10, 23, 59));
    const tomorrow = localDayNumber(new Date(2026, 2, 11, 0, 0));
    expect(night).toBe(morning);
    expect(tomorrow).toBe(morning + 1);
    const today = ids(rotateStories(stories, morning));
    const next = ids(rotateStories(stories, tomorrow));
    expect(next.slice(0, 5)).toEqual(today.slice(1));
  });
});

describe('the local day in Istanbul', () => {
  const zone = process.env.TZ;
  beforeEach(() => {
    process.env.TZ = 'Europe/Istanbul';
  });
  afterEach(() => {
    if (zone === undefined) delete process.env.TZ;
    else process.env.TZ = zone;
  });

  it('counts the new day from local midnight, three hours before it starts in UTC', () => {
    // 00:05 on 10 March in Istanbul is still 9 March in UTC.
    const justAfterMidnight = new Date('2026-03-09T21:05:00Z');
    expect(justAfterMidnight.getDate()).toBe(10);
    expect(localDayNumber(justAfterMidnight)).toBe(Date.UTC(2026, 2, 10) / 86_400_000);
    expect(localDayNumber(new Date('2026-03-09T20:55:00Z'))).toBe(Date.UTC(2026, 2, 9) / 86_400_000);
  });
});

describe('the stories of a build', () => {
  const leaders = [item('l1', 'a/x', 900), item('l2', 'b/x', 800), item('l3', 'c/x', 700), item('l4', 'd/x', 600)];

  it('leaves the star-leaders story out when trending holds four or more', () => {
    const four = buildToday(inputs({ leaders }));
    expect(four.trending.map((entry) => entry.id)).toEqual(['l1', 'l2', 'l3', 'l4']);
    expect(four.stories.map((entry) => entry.id)).not.toContain('auto-star-leaders');
    const three = buildToday(inputs({ leaders: leaders.slice(0, 3) }));
    expect(three.stories.find((entry) => entry.id === 'auto-star-leaders')?.items.map((entry) => entry.id)).toEqual(['l1', 'l2', 'l3']);
    expect(three.stories.find((entry) => entry.id === 'auto-star-leaders')?.query).toEqual({ sort: 'stars' });
  });

  it('ranks starred items only, from the page when there are no leaders', () => {
    const page = [item('p0', 'a/x', 0), item('p1', 'b/x', 5), item('p2', 'c/x'), item('p3', 'd/x', 50)];
    expect(buildToday(inputs({ page })).trending.map((entry) => entry.id)).toEqual(['p3', 'p1']);
    expect(buildToday(inputs({ page, leaders: [item('l', 'e/x', 1)] })).trending.map((entry) => entry.id)).toEqual(['l']);
  });

  it('makes the staff-picks story from two or more distinct featured items, at most six', () => {
    const one = [item('f1', 'a/x')];
    expect(buildToday(inputs({ featured: [...one, ...one] })).stories).toEqual([]);
    const many = Array.from({ length: 8 }, (_, index) => item(`f${index}`, `o${index}/x`));
    const picks = buildToday(inputs({ featured: many })).stories.find((entry) => entry.id === 'auto-staff-picks');
    expect(picks?.items).toHaveLength(6);
    expect(picks?.source).toBe('auto');
  });

  it('keeps a curated story when three of its items resolve, or all when it names fewer', () => {
    const found = new Map(['a', 'b', 'c'].map((id) => [id, item(id, `${id}/x`)]));
    const stories = [curated('three-of-four', ['a', 'b', 'z', 'c']), curated('two-of-four', ['a', 'b', 'y', 'z']), curated('two-of-two', ['a', 'b'])];
    const built = buildToday(inputs({ curated: found, stories }));
    expect(built.stories.map((entry) => entry.id).sort()).toEqual(['three-of-four', 'two-of-two']);
    expect(built.stories.find((entry) => entry.id === 'three-of-four')?.items.map((entry) => entry.id)).toEqual(['a', 'b', 'c']);
  });

  it('takes a curated item from any source, a later source winning for the same id', () => {
    const stories = [curated('mixed', ['p', 'l', 'f'])];
    const page = [item('p', 'a/x'), makeItem({ id: 'f', name: 'from-page' })];
    const built = buildToday(inputs({ page, leaders: [item('l', 'b/x')], featured: [makeItem({ id: 'f', name: 'featured' })], stories }));
    const mixed = built.stories.find((entry) => entry.id === 'mixed');
    expect(mixed?.items.map((entry) => entry.name)).toEqual(['p', 'l', 'featured']);
  });

  it('falls back to the catalogue shelf when the page has two publishers', () => {
    const page = [item('a1', 'a/x'), item('a2', 'a/x'), item('b1', 'b/x')];
    const built = buildToday(inputs({ page }));
    expect(built.stories.map((entry) => entry.id)).toEqual(['auto-catalog-shelf']);
    expect(built.stories[0]?.items.map((entry) => entry.id)).toEqual(['a2', 'b1']);
    expect(buildToday(inputs({ page: [item('a1', 'a/x'), item('a2', 'a/x')] })).stories).toEqual([]);
  });

  it('adds the shelf only while fewer than three other stories exist', () => {
    const found = new Map(['a', 'b', 'c'].map((id) => [id, item(id, `${id}/x`)]));
    const page = [item('p1', 'p/x'), item('q1', 'q/x')];
    const three = [curated('s1', ['a', 'b', 'c']), curated('s2', ['a', 'b', 'c']), curated('s3', ['a', 'b', 'c'])];
    expect(buildToday(inputs({ page, curated: found, stories: three })).stories.map((entry) => entry.id)).toEqual(['s1', 's2', 's3']);
    expect(buildToday(inputs({ page, curated: found, stories: three.slice(0, 2) })).stories.map((entry) => entry.id)).toContain('auto-catalog-shelf');
  });

  it('has neither stories nor trending without featured items, leaders, curated items or a second publisher', () => {
    expect(buildToday(inputs({ page: [item('a1', 'a/x'), item('a2', 'a/x', 0)] }))).toEqual({ stories: [], trending: [] });
  });
});

describe('one per publisher in the stories', () => {
  it('lets the later item win in the place of the first', () => {
    const items = [item('a1', 'a/x'), item('b1', 'b/x'), item('a2', 'a/x'), makeItem({ id: 'n1', author: 'solo' }), makeItem({ id: 'n2', author: 'solo' })];
    expect(lastPerPublisher(items).map((entry) => entry.id)).toEqual(['a2', 'b1', 'n2']);
  });
});

describe('the stability rule', () => {
  const noTrending: Item[] = [];
  const list = (n: number) => ({ stories: Array.from({ length: n }, (_, index) => story(`s${index}`)), trending: noTrending });

  it('replaces a short list with one at least as long, and keeps a full one', () => {
    const two = list(2);
    expect(keepStable(two, list(1))).toBe(two);
    expect(keepStable(two, list(2)).stories).not.toBe(two.stories);
    expect(keepStable(two, list(4)).stories).toHaveLength(4);
    const full = list(6);
    expect(keepStable(full, list(6))).toBe(full);
  });

  it('replaces trending only by a list at least as long', () => {
    const shown = { stories: [], trending: [item('a', 'a/x', 3), item('b', 'b/x', 2)] };
    expect(keepStable(shown, { stories: [], trending: [item('c', 'c/x', 9)] }).trending).toBe(shown.trending);
    const longer = [item('c', 'c/x', 9), item('d', 'd/x', 8), item('e', 'e/x', 7)];
    expect(keepStable(shown, { stories: [], trending: longer }).trending).toBe(longer);
  });
});

describe('the meta line', () => {
  afterEach(() => setLanguage('en'));

  it.each([
    ['five MCP servers of one publisher', Array.from({ length: 5 }, (_, index) => item(`m${index}`, 'acme/servers', undefined, 'mcp')), '5 MCP servers · acme/servers', '5 MCP sunucusu · acme/servers'],
    ['one skill', [item('s', 'a/x')], '1 skill · a/x', '1 skill · a/x'],
    ['a mix of publishers and kinds', [item('s', 'a/x'), item('m', 'b/x', undefined, 'mcp')], '2 tools', '2 araç'],
    ['skills named by author only', [makeItem({ id: 'a', author: 'solo' }), makeItem({ id: 'b', author: 'solo' })], '2 skills · solo', '2 skill · solo'],
  ])('%s', (_name, items, english, turkish) => {
    setLanguage('en');
    expect(storyMeta(items)).toBe(english);
    setLanguage('tr');
    expect(storyMeta(items)).toBe(turkish);
  });
});
