// The day's stories: the automatic stories made from the overview, the leaders and the result
// page, then the curated ones that resolve, rotated once a day by the local day number; and the
// trending list beside them. A later build replaces the shown one only by the stability rule.
import type { Item } from '../../../ipc/types';
import { publisherKey } from '../../../catalog/search';
import { curatedStories } from './curated-stories';
import type { CuratedStory, Story } from './story-types';

export const STORY_LIMIT = 6;
const TRENDING_LIMIT = 8;
const LEADER_STORY_LIMIT = 5;
const SHELF_LIMIT = 5;
const FEATURED_LIMIT = 6;
/** With this many trending items the chart shows and the star-leaders story is left out. */
const CHART_TRENDING = 4;
const DAY_MS = 86_400_000;

export interface StoryInputs {
  /** The current result page; empty where there is none (Collections). */
  page: readonly Item[];
  leaders: readonly Item[];
  featured: readonly Item[];
  /** The curated items resolved so far, by id. */
  curated: ReadonlyMap<string, Item>;
  /** The local day number (see `localDayNumber`). */
  day: number;
  stories?: readonly CuratedStory[];
}

export interface TodayContent {
  stories: Story[];
  trending: Item[];
}

/** Whole days from 1970-01-01 to the local calendar date of `now`. */
export function localDayNumber(now: Date): number {
  return Math.floor(Date.UTC(now.getFullYear(), now.getMonth(), now.getDate()) / DAY_MS);
}

function distinctById<T extends { id: string }>(items: readonly T[]): T[] {
  const seen = new Set<string>();
  return items.filter((item) => (seen.has(item.id) ? false : (seen.add(item.id), true)));
}

/** One item per publisher: the later item of a publisher wins, in the place of its first one. */
export function lastPerPublisher(items: readonly Item[]): Item[] {
  const chosen = new Map<string, Item>();
  for (const item of items) {
    // A Map keeps the place of a key's first entry when the key is set again.
    chosen.set(publisherKey(item), item);
  }
  return [...chosen.values()];
}

function byStars(items: readonly Item[]): Item[] {
  return [...items].sort((a, b) => (b.stars ?? 0) - (a.stars ?? 0));
}

const STAFF_PICKS = {
  kicker: { en: 'Staff picks', tr: 'Editör seçkisi' },
  title: { en: 'Staff picks this week', tr: 'Bu haftanın seçkileri' },
  blurb: {
    en: 'Hand-picked by the ZUV editors. Open any of them to read its files before you install.',
    tr: 'ZUV editörlerinin seçtikleri. Kurmadan önce dosyalarını okumak için herhangi birini aç.',
  },
};

const STAR_LEADERS = {
  kicker: { en: 'Top charts', tr: 'Listenin başı' },
  title: { en: 'The most starred tools right now', tr: 'Şu an en çok yıldız alan araçlar' },
  blurb: {
    en: 'The repositories developers star most on GitHub, ranked by the live catalog.',
    tr: 'Geliştiricilerin GitHub’da en çok yıldızladığı depolar, canlı katalog sırasıyla.',
  },
};

const CATALOG_SHELF = {
  kicker: { en: 'On the shelf', tr: 'Raftakiler' },
  title: { en: 'First on the shelf today', tr: 'Bugün rafın başındakiler' },
  blurb: {
    en: 'The tools the catalog lists first right now, one per publisher. Open any of them to read it before you install.',
    tr: 'Kataloğun şu an en başta listelediği araçlar, her yayıncıdan bir tane. Kurmadan önce okumak için birini aç.',
  },
};

function autoStory(id: string, texts: typeof STAFF_PICKS, items: Item[], art: Story['art'], query?: Story['query']): Story {
  return { id, ...texts, items, art, action: 'get-all', source: 'auto', ...(query ? { query } : {}) };
}

function curatedStory(story: CuratedStory, lookup: ReadonlyMap<string, Item>): Story | null {
  const items = story.items.flatMap((id) => {
    const item = lookup.get(id);
    return item ? [item] : [];
  });
  if (items.length < Math.min(3, story.items.length)) return null;
  return {
    id: story.id,
    kicker: story.kicker,
    title: story.title,
    blurb: story.blurb,
    items,
    query: story.query,
    art: story.art,
    action: 'get-all',
    source: 'evergreen',
  };
}

/** Distinct by id, sorted by id, rotated left by the day number, the first six. */
export function rotateStories(stories: readonly Story[], day: number): Story[] {
  const sorted = distinctById(stories).sort((a, b) => (a.id < b.id ? -1 : a.id > b.id ? 1 : 0));
  if (sorted.length === 0) return [];
  const shift = ((day % sorted.length) + sorted.length) % sorted.length;
  return [...sorted.slice(shift), ...sorted.slice(0, shift)].slice(0, STORY_LIMIT);
}

export function buildToday(inputs: StoryInputs): TodayContent {
  const lookup = new Map<string, Item>();
  for (const source of [inputs.page, inputs.leaders, inputs.featured, [...inputs.curated.values()]]) {
    for (const item of source) lookup.set(item.id, item);
  }
  const starred = (inputs.leaders.length > 0 ? inputs.leaders : inputs.page).filter((item) => (item.stars ?? 0) > 0);
  const trending = lastPerPublisher(distinctById(byStars(starred))).slice(0, TRENDING_LIMIT);

  const stories: Story[] = [];
  const featured = distinctById(inputs.featured).slice(0, FEATURED_LIMIT);
  if (featured.length >= 2) stories.push(autoStory('auto-staff-picks', STAFF_PICKS, featured, 'staff-picks'));
  const leaders = byStars(lastPerPublisher(distinctById(starred))).slice(0, LEADER_STORY_LIMIT);
  if (trending.length < CHART_TRENDING && leaders.length >= 2) {
    stories.push(autoStory('auto-star-leaders', STAR_LEADERS, leaders, 'star-chart', { sort: 'stars' }));
  }
  for (const story of inputs.stories ?? curatedStories) {
    const made = curatedStory(story, lookup);
    if (made) stories.push(made);
  }
  if (stories.length < 3) {
    const shelf = lastPerPublisher(distinctById(inputs.page)).slice(0, SHELF_LIMIT);
    if (shelf.length >= 2) stories.push(autoStory('auto-catalog-shelf', CATALOG_SHELF, shelf, 'starter-shelf'));
  }
  return { stories: rotateStories(stories, inputs.day), trending };
}

/** The stability rule: what stays shown when a new build arrives while data trickles in. */
export function keepStable(shown: TodayContent, next: TodayContent): TodayContent {
  const stories = shown.stories.length < STORY_LIMIT && next.stories.length >= shown.stories.length ? next.stories : shown.stories;
  const trending = next.trending.length >= shown.trending.length ? next.trending : shown.trending;
  if (stories === shown.stories && trending === shown.trending) return shown;
  return { stories, trending };
}
