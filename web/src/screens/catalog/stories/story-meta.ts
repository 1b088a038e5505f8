// The meta line of a story: how many tools of which kind, and the publisher when all share one.
import type { Item } from '../../../ipc/types';
import { countLabel } from '../../../i18n';

/** The `repo` (else `author`) every item shares, or null. */
export function sharedPublisher(items: readonly Item[]): string | null {
  const names = new Set(items.map((item) => (item.repo !== '' ? item.repo : item.author)));
  const [only] = names;
  return names.size === 1 && only !== undefined && only !== '' ? only : null;
}

function withPublisher(count: string, items: readonly Item[]): string {
  const publisher = sharedPublisher(items);
  return publisher === null ? count : `${count} · ${publisher}`;
}

/** "5 MCP servers · owner/repo", "3 skills", "4 tools". */
export function storyMeta(items: readonly Item[]): string {
  const n = items.length;
  const kinds = new Set(items.map((item) => item.type));
  const only = kinds.size === 1 ? [...kinds][0] : null;
  const count =
    only === 'mcp'
      ? countLabel(n, ['MCP server', 'MCP servers'], 'MCP sunucusu')
      : only === 'skill'
        ? countLabel(n, ['skill', 'skills'], 'skill')
        : countLabel(n, ['tool', 'tools'], 'araç');
  return withPublisher(count, items);
}

/** "4 tools · owner/repo": the count in tools whatever their kind (the Collections lead). */
export function toolsMeta(items: readonly Item[]): string {
  return withPublisher(countLabel(items.length, ['tool', 'tools'], 'araç'), items);
}
