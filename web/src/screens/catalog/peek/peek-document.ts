// The document a quick peek shows, read once per item id for the life of the page: a registry
// skill's README, a pinned skill's SKILL.md, or else the item's description. A failed or empty
// read gives the description too, and is never tried again.
import { desktopApi, type Item, type SourceAnswer } from '../../../ipc';
import { describeItem } from '../../../catalog/item-rules';
import { isRegistryItem, isSkillRecipe, recipeOf, recipeRevision, skillFilePath } from '../../../catalog/recipe-facts';

export type SourceRead = (id: string, section: string, path: string, revision: string, page: number, refresh: boolean) => Promise<SourceAnswer>;

export interface PeekRequest {
  section: 'external' | 'file';
  path: string;
  revision: string;
}

/** What to ask the source reader for, or null when the peek shows the description. */
export function peekRequest(item: Item): PeekRequest | null {
  if (isRegistryItem(item)) return { section: 'external', path: '', revision: '' };
  const recipe = recipeOf(item);
  const revision = recipeRevision(recipe);
  if (recipe !== null && isSkillRecipe(recipe) && revision !== '') return { section: 'file', path: skillFilePath(recipe), revision };
  return null;
}

/** The description the peek falls back to, by the Turkish rule whatever the interface language. */
export function fallbackText(item: Item): string {
  return describeItem(item, 'tr');
}

function textOf(answer: SourceAnswer, section: PeekRequest['section']): string {
  const data = answer.data as { readme?: unknown; text?: unknown } | null;
  const value = section === 'external' ? data?.readme : data?.text;
  return typeof value === 'string' ? value : '';
}

const documents = new Map<string, Promise<string>>();

export function peekDocument(item: Item, read: SourceRead = desktopApi.source): Promise<string> {
  const known = documents.get(item.id);
  if (known) return known;
  const request = peekRequest(item);
  const loaded = request === null
    ? Promise.resolve(fallbackText(item))
    : read(item.id, request.section, request.path, request.revision, 1, false).then(
        (answer) => {
          const text = textOf(answer, request.section);
          return text.trim() !== '' ? text : fallbackText(item);
        },
        () => fallbackText(item),
      );
  documents.set(item.id, loaded);
  return loaded;
}

/** Forgets every document read (for tests). */
export function forgetPeekDocuments(): void {
  documents.clear();
}
