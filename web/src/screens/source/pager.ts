// The history pager: a page holds 20 entries; a full page may have an older one.
export const HISTORY_PAGE_SIZE = 20;

export interface PagerState {
  shown: boolean;
  newerDisabled: boolean;
  olderDisabled: boolean;
}

export function pagerState(page: number, count: number): PagerState {
  return {
    shown: page > 1 || count >= HISTORY_PAGE_SIZE,
    newerDisabled: page <= 1,
    olderDisabled: count < HISTORY_PAGE_SIZE,
  };
}
