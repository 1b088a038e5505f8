// The item that `openTool` opens, given an id or key: an embedded official pick by its pick id,
// else the catalogue's item of that id, else (for a plain key) its live record.
import { embeddedPicks, findPick } from '../../catalog/picks';
import type { Item } from '../../ipc/types';
import { pickText } from '../../i18n/text';

const LIVE_PREFIX = 'zuv-live:';

export type ItemReader = (id: string) => Promise<Item | null>;

/** Answers the item; rejects with the reader's failure or with "This tool could not be found.". */
export async function findTool(text: string, read: ItemReader, picks: readonly Item[] = embeddedPicks): Promise<Item> {
  const pick = findPick(text, picks);
  if (pick) {
    try {
      return (await read(pick.id)) ?? pick;
    } catch {
      return pick;
    }
  }
  const key = text.trim();
  let failure: unknown = null;
  const attempt = async (id: string): Promise<Item | null> => {
    try {
      return await read(id);
    } catch (error) {
      failure = error;
      return null;
    }
  };
  const item = (await attempt(key)) ?? (key.includes(':') ? null : await attempt(`${LIVE_PREFIX}${key}`));
  if (item) return item;
  throw failure ?? new Error(pickText('This tool could not be found.', 'Bu araç bulunamadı.'));
}
