// The community directory: search by name, the field and the order, the pinned official
// community while nothing narrows the list, and the pages of communities with their states.
import { useEffect, useState } from 'react';
import { useLanguage } from '../../i18n/language';
import { pickText } from '../../i18n/text';
import type { CommunityCard } from '../../ipc/community-types';
import { sessionStore } from '../../ipc/session-store';
import { RetryNotice, communityErrorText } from '../../shell/site-kit';
import { Button, EmptyState, SearchField, Segmented, Select, Skeleton } from '../../ui';
import { loadDirectory } from './community-calls';
import { CommunityCardView, officialCard } from './community-card';
import { fieldsByLabel, isCommunityUnavailable } from './community-labels';
import { ListFooter, showsPlaceholders } from './list-footer';
import { useListLoader } from './list-loader';
import { officialCommunity } from './official-community';
import { useRecordLoader } from './record-loader';

export const SEARCH_LIMIT = 60;
export const SEARCH_DELAY_MS = 300;

type Order = 'members' | 'newest';

export interface DirectoryProps {
  onOpen: (card: CommunityCard) => void;
  onDiscussions: () => void;
}

/** The trimmed search text, applied `SEARCH_DELAY_MS` after the last change. */
function useAppliedSearch(text: string): [string, (now: string) => void] {
  const [applied, setApplied] = useState('');
  useEffect(() => {
    const wanted = text.trim();
    const timer = setTimeout(() => setApplied((current) => (current === wanted ? current : wanted)), SEARCH_DELAY_MS);
    return () => clearTimeout(timer);
  }, [text]);
  return [applied, setApplied];
}

export function Directory({ onOpen, onDiscussions }: DirectoryProps) {
  useLanguage();
  const [text, setText] = useState('');
  const [applied, setApplied] = useAppliedSearch(text);
  const [field, setField] = useState('');
  const [order, setOrder] = useState<Order>('members');
  const key = JSON.stringify([applied, field, order]);
  const list = useListLoader(key, (before) => loadDirectory({ q: applied, category: field, newest: order === 'newest' }, before));
  const official = useRecordLoader('official', () => officialCommunity(sessionStore));
  const pinned = applied === '' && field === '' && official.data ? officialCard(official.data) : null;
  const items = pinned ? list.items.filter((card) => card.id !== pinned.id) : list.items;
  // Read on every render: the labels and their order follow a change of the language.
  const fields = fieldsByLabel();
  const narrowed = applied !== '' || field !== '';
  const firstFailed = list.status === 'error' && !list.failedMore;

  let body;
  if (firstFailed && isCommunityUnavailable(list.error)) {
    body = (
      <EmptyState
        title={pickText('Communities are on their way', 'Topluluklar yolda')}
        body={pickText(
          'This part of ZUV skills is not open yet. Discussions and skill comments work as usual.',
          'ZUV skills’in bu bölümü henüz açılmadı. Tartışmalar ve skill yorumları her zamanki gibi çalışıyor.',
        )}
        actions={<Button onClick={onDiscussions}>{pickText('Go to discussions', 'Tartışmalara git')}</Button>}
      />
    );
  } else if (firstFailed) {
    body = <RetryNotice text={list.error ? communityErrorText(list.error) : pickText('Communities could not load.', 'Topluluklar yüklenemedi.')} onRetry={list.reload} />;
  } else if (showsPlaceholders(list)) {
    body = (
      <ul className="cm-cards" aria-busy="true" aria-label={pickText('Loading communities', 'Topluluklar yükleniyor')}>
        {Array.from({ length: 6 }, (_, index) => (
          <li key={index} className="cm-card cm-card-placeholder">
            <Skeleton shape="rect" width={40} height={40} />
            <Skeleton shape="text" width="60%" />
          </li>
        ))}
      </ul>
    );
  } else if (items.length > 0 || pinned) {
    body =
      items.length > 0 ? (
        <ul className="cm-cards" aria-label={pickText('Communities', 'Topluluklar')}>
          {items.map((card) => (
            <li key={card.id}>
              <CommunityCardView card={card} onOpen={onOpen} />
            </li>
          ))}
        </ul>
      ) : null;
  } else if (narrowed) {
    body = (
      <EmptyState
        title={pickText('No community matches', 'Eşleşen topluluk yok')}
        body={pickText('Try another name or field.', 'Başka bir ad ya da alan dene.')}
        actions={
          <Button
            onClick={() => {
              setText('');
              setApplied('');
              setField('');
            }}
          >
            {pickText('Clear filters', 'Filtreleri temizle')}
          </Button>
        }
      />
    );
  } else {
    body = <EmptyState title={pickText('No communities yet', 'Henüz topluluk yok')} body={pickText('Communities people start will appear here.', 'Kurulan topluluklar burada görünür.')} />;
  }

  return (
    <section className="cm-directory">
      <div className="cm-toolbar" role="search" aria-label={pickText('Find communities', 'Topluluk bul')}>
        <SearchField
          className="cm-search"
          value={text}
          onValue={(next) => setText(next.slice(0, SEARCH_LIMIT))}
          maxLength={SEARCH_LIMIT}
          aria-label={pickText('Search communities by name', 'Topluluklarda ada göre ara')}
          placeholder={pickText('Search by name', 'Ada göre ara')}
        />
        <Select
          className="cm-field"
          lead={pickText('Field', 'Alan')}
          aria-label={pickText('Field', 'Alan')}
          value={field === '' ? 'all' : field}
          onValueChange={(value) => setField(value === 'all' ? '' : value)}
          options={[{ value: 'all', label: pickText('All fields', 'Tüm alanlar') }, ...fields.map(({ field: word, label }) => ({ value: word, label }))]}
        />
        <Segmented<Order>
          label={pickText('Order', 'Sıralama')}
          value={order}
          onChange={setOrder}
          disabled={applied !== ''}
          options={[
            { value: 'members', label: pickText('Most members', 'En kalabalık') },
            { value: 'newest', label: pickText('Newest', 'En yeni') },
          ]}
        />
        {applied !== '' ? <p className="cm-note">{pickText('Search results are in name order.', 'Arama sonuçları ada göre sıralı.')}</p> : null}
      </div>
      {pinned && !firstFailed ? (
        <div className="cm-pinned">
          <h2 className="cm-pinned-label">{pickText('Pinned community', 'Sabit topluluk')}</h2>
          <CommunityCardView card={pinned} pinned onOpen={onOpen} />
        </div>
      ) : null}
      {body}
      <ListFooter list={list} shown={!firstFailed && !showsPlaceholders(list)} />
    </section>
  );
}
