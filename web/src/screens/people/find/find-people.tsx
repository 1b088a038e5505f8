// Find people: the tabs "Everyone", "Active", "Like you" and "Connections", the search above
// them, the cards, and "Show more" on "Everyone" while the site offers a further page.
import { useCallback, useState } from 'react';
import { pickText } from '../../../i18n/text';
import { useLanguage } from '../../../i18n/language';
import { siteCall } from '../../../ipc/site-call';
import type { PeopleView } from '../../../ipc/people-types';
import { RetryNotice } from '../../../shell/site-kit';
import { Button, EmptyState, SearchField, Skeleton, Tabs } from '../../../ui';
import { ConnectionsView } from '../connections/connections-view';
import { peopleErrorText } from '../people-error-text';
import { PersonCard } from './person-card';
import { SEARCH_LIMIT, useDirectory, usePeopleSearch, type PeopleList, type PeopleSearch } from './people-lists';

/** The directory's views, then the signed-in user's connections. */
type PeopleTab = PeopleView | 'connections';

const TABS: readonly PeopleTab[] = ['all', 'active', 'similar', 'connections'];

function viewLabel(view: PeopleTab): string {
  switch (view) {
    case 'connections':
      return pickText('Connections', 'Bağlantılar');
    case 'all':
      return pickText('Everyone', 'Herkes');
    case 'active':
      return pickText('Active', 'Aktif');
    case 'similar':
      return pickText('Like you', 'Sana benzer');
  }
}

function emptyText(view: PeopleView): string {
  switch (view) {
    case 'all':
      return pickText('Nobody is listed yet.', 'Henüz kimse listelenmiyor.');
    case 'active':
      return pickText('Nobody was active this week.', 'Bu hafta kimse aktif olmadı.');
    case 'similar':
      return pickText('Nobody with a shelf like yours yet. Add skills to your shelf to meet them.', 'Henüz rafı seninkine benzeyen kimse yok. Onlarla tanışmak için rafına skill ekle.');
  }
}

const fetchDirectory = (view: PeopleView, after: string | null) => siteCall('site_people_directory', { view, after });
const fetchSearch = (q: string) => siteCall('site_people_search', { q });

function LoadingCards() {
  return (
    <ul className="pp-cards" aria-hidden>
      {[0, 1, 2, 3, 4, 5].map((n) => (
        <li key={n} className="pp-card pp-card-loading">
          <Skeleton shape="block" />
        </li>
      ))}
    </ul>
  );
}

function DirectoryList({ list, view }: { list: PeopleList; view: PeopleView }) {
  if (list.status === 'loading') return <LoadingCards />;
  if (list.status === 'error' && !list.failedMore) {
    return <RetryNotice text={peopleErrorText(list.error ?? { kind: 'internal' }, 'list')} onRetry={list.retry} />;
  }
  if (list.items.length === 0) return <EmptyState title={emptyText(view)} level={3} className="pp-empty" />;
  return (
    <>
      <ul className="pp-cards">
        {list.items.map((person) => (
          <PersonCard key={person.key} person={person} />
        ))}
      </ul>
      {list.status === 'error' ? <RetryNotice text={peopleErrorText(list.error ?? { kind: 'internal' }, 'list')} onRetry={list.retry} /> : null}
      {list.next !== null && list.status !== 'error' ? (
        <div className="pp-more">
          <Button variant="secondary" loading={list.status === 'more'} onClick={list.more}>
            {pickText('Show more', 'Daha fazla göster')}
          </Button>
        </div>
      ) : null}
    </>
  );
}

function SearchResults({ search }: { search: PeopleSearch }) {
  if (search.status === 'loading') return <LoadingCards />;
  if (search.status === 'error') return <RetryNotice text={peopleErrorText(search.error ?? { kind: 'internal' }, 'list')} onRetry={search.retry} />;
  return (
    <section className="pp-results" aria-labelledby="pp-results-title">
      <h2 id="pp-results-title" className="pp-section-title">
        {search.suggest ? pickText('Suggestions', 'Öneriler') : pickText(`Results for “${search.query}”`, `“${search.query}” için sonuçlar`)}
      </h2>
      {search.items.length === 0 ? (
        <EmptyState title={pickText('Nobody matches this search.', 'Bu aramaya uyan kimse yok.')} level={3} className="pp-empty" />
      ) : (
        <ul className="pp-cards">
          {search.items.map((person) => (
            <PersonCard key={person.key} person={person} />
          ))}
        </ul>
      )}
    </section>
  );
}

export function FindPeople({ initialView = 'all' }: { initialView?: PeopleTab }) {
  useLanguage();
  const [tab, setTab] = useState<PeopleTab>(initialView);
  // The directory keeps its last view while the connections are shown.
  const [view, setView] = useState<PeopleView>(initialView === 'connections' ? 'all' : initialView);
  const choose = useCallback((next: PeopleTab) => {
    setTab(next);
    if (next !== 'connections') setView(next);
  }, []);
  const [text, setText] = useState('');
  const list = useDirectory(view, fetchDirectory);
  const search = usePeopleSearch(text, fetchSearch);
  const onText = useCallback((value: string) => setText(value.slice(0, SEARCH_LIMIT)), []);
  const searching = search.status !== 'idle';
  return (
    <div className="pp-find">
      <div className="pp-find-bar">
        <SearchField
          value={text}
          onValue={onText}
          maxLength={SEARCH_LIMIT}
          placeholder={pickText('Search people by name', 'Kişileri adıyla ara')}
          aria-label={pickText('Search people', 'Kişileri ara')}
          className="pp-search"
        />
      </div>
      {searching ? (
        <SearchResults search={search} />
      ) : (
        <>
          <Tabs
            value={tab}
            onChange={choose}
            label={pickText('People lists', 'Kişi listeleri')}
            idPrefix="pp-view"
            tabs={TABS.map((id) => ({ id, label: viewLabel(id) }))}
          />
          <div role="tabpanel" id={`pp-view-panel-${tab}`} aria-labelledby={`pp-view-tab-${tab}`} className="pp-view">
            {tab === 'connections' ? <ConnectionsView /> : <DirectoryList list={list} view={view} />}
          </div>
        </>
      )}
    </div>
  );
}

/** The tab a people request names by its tab word; "Everyone" otherwise. */
export function viewOfTab(tab: string | undefined): PeopleTab {
  return tab === 'active' || tab === 'similar' || tab === 'connections' ? tab : 'all';
}
