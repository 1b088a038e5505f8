// The pager of the shown page: whether it shows, the next page, the page count and the texts.
// It reads the answer's page size, never the query's: live pages hold 24, local ones 40.
import { formatNumber, getLanguage, pickText } from '../../../i18n';
import type { CatalogPage } from '../../../ipc/types';

export interface PagerModel {
  hidden: boolean;
  hasPrevious: boolean;
  hasNext: boolean;
  /** Null when the catalogue only says whether a further page exists. */
  pageCount: number | null;
  rangeText: string;
  pageText: string;
}

export function pagerModel(page: CatalogPage): PagerModel {
  const size = Math.max(1, page.pageSize);
  const known = page.hasMore === undefined;
  const pageCount = known ? Math.max(1, Math.ceil(page.total / size)) : null;
  const hasNext = known ? (page.page + 1) * size < page.total : page.hasMore === true;
  const first = page.page * size + 1;
  const last = page.page * size + page.items.length;
  const range = `${formatNumber(first)}–${formatNumber(last)}`;
  const total = formatNumber(page.total);
  const rangeText = !known ? range : getLanguage() === 'tr' ? `${total} sonuçtan ${range}` : `${range} of ${total}`;
  const n = formatNumber(page.page + 1);
  const pageText =
    pageCount === null
      ? pickText(`Page ${n}`, `Sayfa ${n}`)
      : pickText(`Page ${n} of ${formatNumber(pageCount)}`, `Sayfa ${n} / ${formatNumber(pageCount)}`);
  return { hidden: page.page === 0 && !hasNext, hasPrevious: page.page > 0, hasNext, pageCount, rangeText, pageText };
}

/** The rank of the item at `position` of a ranked page. */
export function rankOf(page: CatalogPage, position: number): number {
  return page.page * page.pageSize + position + 1;
}
