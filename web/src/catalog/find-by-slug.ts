// The catalogue item of a site slug, for the feeds' pick cards, the workflow sets and the
// marketplace: an official pick by its pick id, any other slug through a catalogue search.
// Answers are kept per slug for the page's life; a failed lookup is forgotten, so the next
// call tries again.
import { desktopApi, type Item, type Query } from '../ipc';
import { DEFAULT_QUERY } from './default-query';
import { embeddedPicks, findPick } from './picks';

const LIVE_PREFIX = 'zuv-live:';

function slugQuery(slug: string): Query {
  return { ...DEFAULT_QUERY, search: slug, pageSize: 12 };
}

/** The program's record of an embedded pick, or the embedded record when the program has none. */
async function pickItem(pick: Item): Promise<Item> {
  try {
    return (await desktopApi.item(pick.id)) ?? pick;
  } catch {
    return pick;
  }
}

async function lookUp(slug: string): Promise<Item | null> {
  const pick = findPick(slug, embeddedPicks);
  if (pick) return pickItem(pick);
  const { items } = await desktopApi.query(slugQuery(slug));
  return (
    items.find((item) => item.id === `${LIVE_PREFIX}${slug}`) ??
    items.find((item) => item.name.toLowerCase() === slug) ??
    null
  );
}

const answers = new Map<string, Promise<Item | null>>();

/** The catalogue item for a site slug, or null when the catalogue has none. */
export function findItemBySlug(slug: string): Promise<Item | null> {
  const known = answers.get(slug);
  if (known) return known;
  const answer = lookUp(slug);
  answers.set(slug, answer);
  answer.catch(() => {
    if (answers.get(slug) === answer) answers.delete(slug);
  });
  return answer;
}
