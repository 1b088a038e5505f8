// The three staff picks: the overview's featured items, then the recommended skills, one per
// publisher; and the line that says why each is here.
import type { Item, Overview, Query } from '../../../ipc/types';
import { DEFAULT_QUERY } from '../../../catalog/default-query';
import { publisherKey } from '../../../catalog/search';
import { formatCompact, pickText } from '../../../i18n';
import { countLabel } from '../../../i18n/text';

export const PICK_COUNT = 3;

export const RECOMMENDED_QUERY: Query = { ...DEFAULT_QUERY, kind: 'skill', sort: 'recommended', onlyReady: true, pageSize: 60 };

/** The first item of each publisher key, in order, until `limit`. */
export function firstPerPublisher(items: readonly Item[], limit: number): Item[] {
  const seen = new Set<string>();
  const chosen: Item[] = [];
  for (const item of items) {
    if (chosen.length >= limit) break;
    const key = publisherKey(item);
    if (seen.has(key)) continue;
    seen.add(key);
    chosen.push(item);
  }
  return chosen;
}

export function choosePicks(featured: readonly Item[], recommended: readonly Item[]): Item[] {
  return firstPerPublisher([...featured, ...recommended], PICK_COUNT);
}

function isPinned(item: Item): boolean {
  const recipe = item.install;
  if (recipe === null || typeof recipe !== 'object' || Array.isArray(recipe)) return false;
  return typeof recipe.revision === 'string' && recipe.revision !== '';
}

function authorCount(item: Item, authors: Overview['authors']): number {
  return authors.find(([author]) => author === item.author)?.[1] ?? 0;
}

/** Why a pick is here: the first rule that holds. */
export function pickReason(item: Item, authors: Overview['authors'], host: string): string {
  if (item.featured) return pickText(`Picked by the ${host} editors this week.`, `Bu hafta ${host} editörleri seçti.`);
  const stars = item.stars ?? 0;
  if (stars >= 1000) {
    const n = formatCompact(stars);
    return pickText(`${n} developers starred the repository.`, `Depoyu ${n} geliştirici yıldızladı.`);
  }
  const tools = authorCount(item, authors);
  if (tools > 1) {
    const n = countLabel(tools, ['tool', 'tools'], 'araç');
    return pickText(`One of ${n} from ${item.author}.`, `${item.author} yayıncısının ${n} içinden biri.`);
  }
  if (isPinned(item)) return pickText('Installs from one pinned commit you can read first.', 'Önce okuyabileceğin tek bir sabit commit’ten kurulur.');
  if (item.type === 'mcp' && item.install != null) return pickText('Connects over a readable HTTPS recipe.', 'Okunabilir bir HTTPS tarifiyle bağlanır.');
  return pickText('Open source: read every file before you install.', 'Açık kaynak: kurmadan önce her dosyayı oku.');
}
