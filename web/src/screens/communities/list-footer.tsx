// Below a community list: the retry of a failed further page, else "Show more" while a next
// page exists.
import { pickText } from '../../i18n/text';
import { RetryNotice, communityErrorText } from '../../shell/site-kit';
import { Button } from '../../ui';
import type { ListLoader } from './list-loader';

export function ListFooter<T extends { id: string }>({ list, shown }: { list: ListLoader<T>; shown: boolean }) {
  if (list.status === 'error' && list.failedMore && list.error) return <RetryNotice text={communityErrorText(list.error)} onRetry={list.loadMore} />;
  if (!shown || list.next === null || list.items.length === 0) return null;
  return (
    <Button className="cm-more" loading={list.status === 'more'} aria-busy={list.status === 'more'} onClick={list.loadMore}>
      {pickText('Show more', 'Daha fazla göster')}
    </Button>
  );
}

/** The list shows placeholders: its first page is on its way, or its items are of an earlier query. */
export function showsPlaceholders<T extends { id: string }>(list: ListLoader<T>): boolean {
  return list.status === 'loading' && (list.items.length === 0 || list.stale);
}
