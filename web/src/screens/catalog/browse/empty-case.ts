// Which empty state the results show, by whether favourites are on and whether anything narrows
// the query, and what its action does.
import { pickText } from '../../../i18n';
import type { Query } from '../../../ipc/types';
import type { BrowseSubView } from './landing-slot';

export interface EmptyCase {
  id: 'no-favorites' | 'no-matching-favorites' | 'no-matches';
  title: string;
  body: string;
  /** The action's label; null where the empty state offers none. */
  action: string | null;
  /** The action keeps the favourites filter on. */
  keepFavorites: boolean;
}

/** A search, a category, publisher, tag, the ready filter or a kind other than all. */
export function isNarrowed(query: Query): boolean {
  return (
    query.search.trim() !== '' ||
    query.category !== '' ||
    query.author !== '' ||
    query.tag !== '' ||
    query.onlyReady ||
    query.kind === 'skill' ||
    query.kind === 'mcp'
  );
}

export function emptyCase(query: Query, subView: BrowseSubView): EmptyCase {
  const narrowed = isNarrowed(query);
  if (query.favoritesOnly && !narrowed) {
    const inFavorites = subView === 'favorites';
    return {
      id: 'no-favorites',
      title: pickText('No favorites yet', 'Seçkin burada başlıyor.'),
      body: inFavorites
        ? pickText(
            'Star a tool in Today or Top charts and it will wait for you here.',
            'Bugün ya da En çok yıldız görünümünde bir aracı yıldızla, burada seni bekler.',
          )
        : pickText('Star skills and MCP servers to find them here.', 'Araç kartlarındaki yıldızı kullanarak favorilerini kaydet.'),
      action: inFavorites ? null : pickText('Browse marketplace', 'Kütüphaneyi keşfet'),
      keepFavorites: false,
    };
  }
  if (query.favoritesOnly) {
    return {
      id: 'no-matching-favorites',
      title: pickText('No matching tools', 'Bu aramayla eşleşen araç yok.'),
      body: pickText(
        'Clear your search and filters to see all favorites.',
        'Favorilerin içinde eşleşme bulunamadı. Aramayı ve filtreleri temizleyerek seçkine dönebilirsin.',
      ),
      action: pickText('Show all favorites', 'Tüm favorileri göster'),
      keepFavorites: true,
    };
  }
  return {
    id: 'no-matches',
    title: pickText('No matching tools', 'Bu aramayla eşleşen araç yok.'),
    body: pickText('Try a shorter query or remove your filters.', 'Daha kısa bir kelime dene veya aramayı ve filtreleri temizle.'),
    action: pickText('Clear search and filters', 'Aramayı ve filtreleri temizle'),
    keepFavorites: false,
  };
}
