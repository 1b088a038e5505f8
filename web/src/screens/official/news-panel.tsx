// The news tab of the official community: the feed of announcements, bundles, new skills and MCP
// servers, publishers' products and updates, and new communities, with its kind filter, the new
// items held behind a button, older pages, and the side column with support and the team.
import { useCallback, useMemo, useState, type ReactNode } from 'react';
import { countLabel, pickText } from '../../i18n/text';
import type { CommunityPerson } from '../../ipc/community-types';
import type { NewsItem } from '../../ipc/official-types';
import { useCanOpenLink, useContentActions } from '../../shell/links/content-actions';
import { useSiteLinkOpener } from '../../shell/links/site-link-opener';
import { useSlots } from '../../shell/frame/slot-contract';
import { StaffMark } from '../../shell/site-kit';
import { openProfile } from '../../shell/navigation';
import { Button, Chip, EmptyState, type ToastTone } from '../../ui';
import { NewsGroupEntry, NewsTime } from './news-group';
import {
  filterNewsItems,
  groupNewsItems,
  NEWS_TEAM_SHOWN,
  readSeenMarker,
  seenSeparatorIndex,
  type NewsFilter,
} from './news-rules';
import { ListFailure, LoadingList } from './official-parts';
import { useNewsFeed, type NewsFeedOptions } from './use-news-feed';

export interface NewsPanelProps extends NewsFeedOptions {
  onSignIn?: () => void;
  owner?: CommunityPerson | null;
  /** The stored "seen" marker; read from storage when not given. */
  seenMarker?: number | null;
}

const FILTERS: readonly { value: NewsFilter | null; label: readonly [string, string] }[] = [
  { value: null, label: ['All', 'Tümü'] },
  { value: 'duyuru', label: ['Announcements', 'Duyurular'] },
  { value: 'paket', label: ['Bundles', 'Paketler'] },
  { value: 'skill', label: ['Skills', 'Skill’ler'] },
  { value: 'mcp', label: ['MCP servers', 'MCP’ler'] },
  { value: 'yayinci', label: ['Publishers', 'Yayıncılar'] },
  { value: 'topluluk', label: ['Communities', 'Topluluklar'] },
];

const NO_SIGN_IN = () => undefined;

interface TeamPerson {
  id: string;
  name: string;
  handle: string | null;
  staff: boolean;
}

/** The staff owner, then the authors of the loaded announcements, each once. */
function teamOf(owner: CommunityPerson | null | undefined, items: readonly NewsItem[]): TeamPerson[] {
  const team: TeamPerson[] = [];
  const seen = new Set<string>();
  const add = (person: TeamPerson) => {
    if (seen.has(person.id)) return;
    seen.add(person.id);
    team.push(person);
  };
  if (owner?.staff) add(owner);
  for (const item of items) {
    const author = item.author;
    if (item.kind === 'duyuru' && author?.id) add({ id: author.id, name: author.name, handle: author.handle, staff: author.staff });
  }
  return team.slice(0, NEWS_TEAM_SHOWN);
}

function SideColumn({ owner, items }: { owner: CommunityPerson | null | undefined; items: readonly NewsItem[] }) {
  const { openSupport } = useContentActions();
  const team = teamOf(owner, items);
  return (
    <aside className="cm-news-side" aria-label={pickText('Shortcuts', 'Kısayollar')}>
      <section className="cm-news-side-block">
        <h3>{pickText('Need a hand?', 'Bir sorun mu var?')}</h3>
        <p>
          {pickText(
            'Write to Support; the answer comes as a notification. Only you and the team see your requests.',
            'Destek’e yaz; yanıtımız bildirim olarak gelir. Kayıtlarını yalnız sen ve ekip görür.',
          )}
        </p>
        <Button variant="secondary" size="sm" disabled={!openSupport} onClick={() => openSupport?.(null)}>
          {pickText('Open Help & support', 'Yardım ve desteği aç')}
        </Button>
      </section>
      {team.length > 0 ? (
        <section className="cm-news-side-block">
          <h3>{pickText('Team', 'Ekip')}</h3>
          <ul className="cm-news-team">
            {team.map((person) => {
              const key = (person.handle ?? '').trim() || person.id.trim();
              return (
                <li key={person.id}>
                  <Button variant="ghost" size="sm" disabled={key === ''} onClick={() => openProfile(key, { name: person.name })}>
                    {person.name}
                  </Button>
                  {person.staff ? <StaffMark /> : null}
                </li>
              );
            })}
          </ul>
        </section>
      ) : null}
    </aside>
  );
}

export function NewsPanel({ onSignIn = NO_SIGN_IN, owner, seenMarker, ...feedOptions }: NewsPanelProps) {
  const slots = useSlots();
  const blockedIds = slots.useBlockedPeople();
  const blocked = useMemo(() => new Set(blockedIds), [blockedIds]);
  const feed = useNewsFeed(feedOptions);
  const [filter, setFilter] = useState<NewsFilter | null>(null);
  const [marker] = useState(() => (seenMarker === undefined ? readSeenMarker() : seenMarker));
  const [message, setMessage] = useState<{ text: string; tone: ToastTone } | null>(null);
  const say = useCallback((text: string, tone: ToastTone) => setMessage({ text, tone }), []);
  const opener = useSiteLinkOpener(onSignIn, say);
  const canOpen = useCanOpenLink();

  const groups = useMemo(() => groupNewsItems(filterNewsItems(feed.items, filter, blocked)), [feed.items, filter, blocked]);
  const separator = seenSeparatorIndex(groups, marker);
  const freshCount = filterNewsItems(feed.fresh, null, blocked).length;

  const body = () => {
    if (feed.status === 'loading') return <LoadingList ordered label={pickText('Loading news', 'Yenilikler yükleniyor')} />;
    if (feed.status === 'error' && feed.error) {
      return (
        <ListFailure
          error={feed.error}
          notOpened={[
            pickText('News is not available yet', 'Yenilikler henüz açık değil'),
            pickText(
              'The site has not opened this list yet. Topics and chat work as usual.',
              'Site bu listeyi henüz açmadı. Konular ve sohbet her zamanki gibi çalışıyor.',
            ),
          ]}
          failed={pickText('News could not load.', 'Yenilikler yüklenemedi.')}
          onRetry={feed.retry}
        />
      );
    }
    if (groups.length === 0) {
      return filter === null ? (
        <EmptyState title={pickText('No news yet', 'Henüz yenilik yok')} body={pickText('The first announcement is on its way.', 'İlk duyuru yolda.')} />
      ) : (
        <EmptyState
          title={pickText('Nothing of this kind yet', 'Bu türde yenilik yok')}
          body={pickText('Other kinds may have news.', 'Başka türlerde yenilik olabilir.')}
          actions={
            <Button variant="secondary" size="sm" onClick={() => setFilter(null)}>
              {pickText('Show all', 'Tümünü göster')}
            </Button>
          }
        />
      );
    }
    return (
      <ol className="cm-news-feed" aria-label={pickText('News', 'Yenilikler')}>
        {groups.map((group, index) => (
          <NewsEntryWithSeparator key={group.key} separated={index === separator} marker={marker}>
            <NewsGroupEntry group={group} opener={opener} canOpen={canOpen} />
          </NewsEntryWithSeparator>
        ))}
      </ol>
    );
  };

  const status = feed.olderFailed
    ? { text: pickText('Older news could not load. Try again.', 'Eski yenilikler yüklenemedi. Yeniden dene.'), tone: 'danger' as ToastTone }
    : message;

  return (
    <div className="cm-news">
      <div className="cm-news-column">
        <div className="cm-news-chips" role="group" aria-label={pickText('Kind', 'Tür')}>
          {FILTERS.map((chip) => (
            <Chip key={chip.value ?? 'all'} selected={filter === chip.value} onClick={() => setFilter(chip.value)}>
              {pickText(chip.label[0], chip.label[1])}
            </Chip>
          ))}
        </div>
        {freshCount > 0 ? (
          <Button variant="secondary" size="sm" className="cm-news-fresh" onClick={feed.showFresh}>
            {pickText(`${freshCount} new · Show`, `${freshCount} yeni · Göster`)}
          </Button>
        ) : null}
        <p className="sr-only" role="status">
          {freshCount > 0 ? `${pickText('News: ', 'Yenilikler: ')}${countLabel(freshCount, ['new item', 'new items'], 'yeni kayıt')}.` : ''}
        </p>
        {body()}
        {feed.canLoadOlder ? (
          <Button variant="secondary" size="sm" className="cm-news-older" loading={feed.olderLoading} onClick={feed.loadOlder}>
            {pickText('Older', 'Daha eski')}
          </Button>
        ) : null}
        <p className="cm-news-status" role="status" data-tone={status?.tone}>
          {status?.text ?? ''}
        </p>
      </div>
      <SideColumn owner={owner} items={feed.items} />
      {opener.sheet}
    </div>
  );
}

function NewsEntryWithSeparator({ separated, marker, children }: { separated: boolean; marker: number | null; children: ReactNode }) {
  return (
    <>
      {children}
      {separated && marker !== null ? (
        <li className="cm-news-seen" role="separator">
          <span>{pickText('You were here', 'Burada kalmıştın')}</span> <NewsTime at={marker} />
        </li>
      ) : null}
    </>
  );
}

export { NewsPanel as OfficialNewsPanel };
