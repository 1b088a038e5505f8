// The topic list: the toolbar (search, and without a community the channel filter), the rows of
// the current page with the topics posted in this visit and the focused topic on top, one open
// thread at a time, the loading, failure and empty states and the pager.
import { useCallback, useEffect, useMemo, useRef, useState, type ReactNode } from 'react';
import { Lock } from 'lucide-react';
import { AgentSprite, spriteIds } from '../../art';
import { useLanguage } from '../../i18n/language';
import { pickText } from '../../i18n/text';
import type { TopicModerated } from '../../ipc/manage-types';
import { isMotionReduced } from '../../shell/motion';
import { CHANNEL_CODES, channelLabel } from '../../shell/site-kit/channel-labels';
import { PersonLink } from '../../shell/site-kit/person-link';
import { RetryNotice } from '../../shell/site-kit/retry-notice';
import { StaffMark } from '../../shell/site-kit/staff-mark';
import { Button, EmptyState, LabelBadge, SearchField, Select } from '../../ui';
import { useDataLoader } from './data-loader';
import { communityLoaders, loadOneTopic, publicCommentsLoad, publicTopicLoad } from './discussion-loaders';
import { DEFAULT_QUERY, type CommentsLoad, type DiscussionShared, type ListLoad, type ListQuery, type OneLoad, type TopicView } from './discussion-model';
import { excerpt, memberName, replyCountText } from './discussion-text';
import { SCOPED_SEARCH_MAX, SEARCH_MAX } from './form-limits';
import { ChannelChip, MetaDot, PlaceholderRows, RelativeTime } from './row-parts';
import { TopicThread, type TopicThreadProps } from './topic-thread';
import { VoteToggle } from './vote-toggle';

export const SEARCH_DELAY_MS = 300;

export interface TopicScope {
  id: string;
  name: string;
  /** Stands in the thread where the reply composer would, for a viewer who may not reply. */
  replyGate?: ReactNode;
  /** The management actions of one topic; `moderated` hands the list what a successful action
   *  did, which the list shows from then on without asking the site again. */
  actions?: (topic: TopicView, moderated: (change: TopicModerated) => void) => ReactNode;
  /** Runs in place of a vote, for a viewer who may not vote here (it says why). */
  voteRefused?: () => void;
}

export interface TopicListProps {
  load?: ListLoad;
  loadComments?: CommentsLoad;
  loadOne?: OneLoad;
  shared: TopicThreadProps['shared'];
  posted?: readonly TopicView[];
  focus?: string | null;
  scope?: TopicScope;
}

const isDefault = (query: ListQuery) => query.search === '' && query.channel === '' && query.page === 1;

/** The topic as the moderators' last accepted action left it; null once it is deleted. */
function asModerated(topic: TopicView, change: TopicModerated | undefined): TopicView | null {
  if (change === undefined) return topic;
  if (change.action === 'delete') return null;
  return topic.pinned === change.pinned && topic.locked === change.locked ? topic : { ...topic, pinned: change.pinned, locked: change.locked };
}

function TopicRow({
  topic,
  open,
  onOpen,
  shared,
  scope,
  fresh,
  thread,
}: {
  topic: TopicView;
  open: boolean;
  onOpen: () => void;
  shared: DiscussionShared;
  scope: TopicScope | undefined;
  fresh: boolean;
  thread: ReactNode;
}) {
  const entry = shared.votes[`topic:${topic.id}`];
  const sent = (shared.local[`topic:${topic.id}`] ?? []).filter((reply) => reply.state === 'sent').length;
  const name = memberName(topic.author.name);
  const closed = pickText('Closed', 'Kapalı');
  return (
    <li className="dc-topic" data-topic={topic.id} data-open={open || undefined}>
      <div className="dc-topic-main">
        <div className="dc-topic-text">
          <div className="dc-topic-top">
            {scope ? null : <ChannelChip code={topic.channel} />}
            {fresh ? <LabelBadge tone="info">{pickText('Just posted', 'Yeni paylaşıldı')}</LabelBadge> : null}
          </div>
          <h3 className="dc-topic-title">
            <button type="button" className="dc-topic-open" aria-expanded={open} onClick={onOpen}>
              {topic.locked ? <Lock aria-label={closed} className="dc-icon" /> : null}
              {topic.title}
            </button>
          </h3>
          {open || topic.body.trim() === '' ? null : <p className="dc-excerpt">{excerpt(topic.body)}</p>}
          <p className="dc-meta">
            {scope && topic.pinned ? (
              <>
                <span className="dc-pinned">{pickText('Pinned', 'Sabit')}</span>
                <MetaDot />
              </>
            ) : null}
            {topic.author.id ? <PersonLink className="dc-name" person={{ name, id: topic.author.id }} /> : <span className="dc-name">{name}</span>}
            {topic.author.staff ? <StaffMark /> : null}
            <MetaDot />
            <RelativeTime at={topic.at} />
            {topic.locked ? (
              <>
                <MetaDot />
                <span>{closed}</span>
              </>
            ) : null}
          </p>
        </div>
        <div className="dc-topic-side">
          <span className="dc-count">{replyCountText(topic.replies + sent)}</span>
          <VoteToggle
            voted={entry?.voted ?? topic.voted}
            votes={entry?.votes ?? topic.votes}
            pending={entry?.pending ?? false}
            label={`“${topic.title}”`}
            onToggle={() => shared.vote('topic', topic.id, { voted: topic.voted, votes: topic.votes })}
          />
        </div>
      </div>
      {thread}
    </li>
  );
}

export function TopicList({ load, loadComments, loadOne, shared: given, posted = [], focus = null, scope }: TopicListProps) {
  useLanguage();
  const voteRefused = scope?.voteRefused;
  const shared = useMemo(() => (voteRefused ? { ...given, vote: () => voteRefused() } : given), [given, voteRefused]);
  const scopeId = scope?.id ?? null;
  const loaders = useMemo(
    () => (scopeId !== null ? communityLoaders(scopeId) : { load: publicTopicLoad, loadComments: publicCommentsLoad, loadOne: loadOneTopic }),
    [scopeId],
  );
  const listLoad = load ?? loaders.load;
  const commentsLoad = loadComments ?? loaders.loadComments;
  const oneLoad = loadOne ?? (load ? undefined : loaders.loadOne);

  const [input, setInput] = useState('');
  const [query, setQuery] = useState<ListQuery>(DEFAULT_QUERY);
  const [open, setOpen] = useState<string | null>(focus);
  const [focused, setFocused] = useState<TopicView | null>(null);
  const scrolledFor = useRef<string | null>(null);
  const listRef = useRef<HTMLOListElement | null>(null);
  const [moderations, setModerations] = useState<ReadonlyMap<string, TopicModerated>>(new Map());
  const moderatedFor = useCallback(
    (id: string) => (change: TopicModerated) => {
      setModerations((now) => new Map(now).set(id, change));
      if (change.action === 'delete') setOpen((current) => (current === id ? null : current));
    },
    [],
  );

  const queryRef = useRef(query);
  queryRef.current = query;
  useEffect(() => {
    const timer = setTimeout(() => {
      const search = input.trim();
      if (search === queryRef.current.search) return;
      setOpen(null);
      setQuery((current) => ({ ...current, search, page: 1 }));
    }, SEARCH_DELAY_MS);
    return () => clearTimeout(timer);
  }, [input]);

  const oneRef = useRef(oneLoad);
  oneRef.current = oneLoad;
  useEffect(() => {
    if (focus === null) return;
    let current = true;
    setInput('');
    setQuery((now) => (isDefault(now) ? now : DEFAULT_QUERY));
    setOpen(focus);
    setFocused(null);
    scrolledFor.current = null;
    void oneRef.current?.(focus).then(
      (topic) => {
        if (current) setFocused(topic);
      },
      () => undefined,
    );
    return () => {
      current = false;
    };
  }, [focus]);

  const pageLoader = useDataLoader(JSON.stringify(query), () => listLoad(query));
  const shown = pageLoader.value ?? (pageLoader.status === 'loading' ? pageLoader.previous : null);
  const stale = pageLoader.status === 'loading' && shown !== null;

  const rows = useMemo(() => {
    if (shown === null) return [];
    const onPage = new Set(shown.items.map((topic) => topic.id));
    const extra: Array<{ topic: TopicView; fresh: boolean }> = [];
    if (query.page === 1 && query.search === '') {
      const candidates = [...posted.map((topic) => ({ topic, fresh: true })), ...(focused ? [{ topic: focused, fresh: false }] : [])];
      const seen = new Set<string>();
      for (const candidate of candidates) {
        const { id, channel } = candidate.topic;
        if (seen.has(id) || onPage.has(id) || (query.channel !== '' && channel !== query.channel)) continue;
        seen.add(id);
        extra.push(candidate);
      }
    }
    return [...extra, ...shown.items.map((topic) => ({ topic, fresh: false }))].flatMap((row) => {
      const topic = asModerated(row.topic, moderations.get(row.topic.id));
      return topic === null ? [] : [{ topic, fresh: row.fresh }];
    });
  }, [shown, posted, focused, query, moderations]);

  useEffect(() => {
    if (focus === null || scrolledFor.current === focus) return;
    const row = [...(listRef.current?.querySelectorAll<HTMLElement>('[data-topic]') ?? [])].find((each) => each.dataset.topic === focus);
    if (!row) return;
    scrolledFor.current = focus;
    row.scrollIntoView({ block: 'start', behavior: isMotionReduced() ? 'auto' : 'smooth' });
  }, [focus, rows]);

  const filtered = query.search !== '' || query.channel !== '';
  const clearFilters = () => {
    setInput('');
    setOpen(null);
    setQuery(DEFAULT_QUERY);
  };
  const goToPage = (page: number) => {
    setOpen(null);
    setQuery((current) => ({ ...current, page }));
  };

  let body: ReactNode;
  if (shown === null && pageLoader.status === 'failed') {
    body = (
      <RetryNotice text={scope ? pickText('Topics could not load.', 'Konular yüklenemedi.') : pickText('Discussions could not load.', 'Tartışmalar yüklenemedi.')} onRetry={pageLoader.retry} />
    );
  } else if (shown === null) {
    body = (
      <PlaceholderRows
        label={pickText('Loading topics', 'Konular yükleniyor')}
        count={scope ? 4 : 6}
        rowClass="dc-topic dc-topic-placeholder"
        widths={['16%', '64%', '40%']}
      />
    );
  } else if (rows.length === 0) {
    const title = filtered ? pickText('No topics match', 'Eşleşen konu yok') : scope ? pickText('No topics yet', 'Henüz konu yok') : pickText('No discussions yet', 'Henüz tartışma yok');
    const text = filtered
      ? scope
        ? pickText('Try another word.', 'Başka bir kelime dene.')
        : pickText('Try another word or channel.', 'Başka bir kelime ya da kanal dene.')
      : scope
        ? pickText('Members can start the first topic.', 'İlk konuyu üyeler açabilir.')
        : pickText('Start the first topic with New topic.', 'İlk konuyu Yeni konu ile sen aç.');
    body = (
      <EmptyState
        className="dc-empty"
        title={title}
        body={text}
        art={scope ? undefined : <AgentSprite id={spriteIds[0] ?? 'claude'} scale={2} />}
        actions={
          filtered ? (
            <Button variant="secondary" onClick={clearFilters}>
              {pickText('Clear filters', 'Filtreleri temizle')}
            </Button>
          ) : undefined
        }
      />
    );
  } else {
    body = (
      <ol ref={listRef} className="dc-topics" aria-busy={stale || undefined} data-stale={stale || undefined}>
        {rows.map(({ topic, fresh }) => (
          <TopicRow
            key={topic.id}
            topic={topic}
            fresh={fresh}
            open={open === topic.id}
            onOpen={() => setOpen((current) => (current === topic.id ? null : topic.id))}
            shared={shared}
            scope={scope}
            thread={
              open === topic.id ? (
                <TopicThread
                  topic={topic}
                  loadComments={commentsLoad}
                  shared={shared}
                  {...(scope?.replyGate !== undefined ? { replyGate: scope.replyGate } : {})}
                  {...(scope?.actions ? { actions: scope.actions(topic, moderatedFor(topic.id)) } : {})}
                />
              ) : null
            }
          />
        ))}
      </ol>
    );
  }

  const more = shown?.more === true;
  const loading = pageLoader.status === 'loading';
  return (
    <section className="dc-list" data-scope={scope ? 'community' : 'site'}>
      <div
        className="dc-toolbar"
        role="search"
        aria-label={scope ? pickText('Filter topics', 'Konuları filtrele') : pickText('Filter discussions', 'Tartışmaları filtrele')}
      >
        <SearchField
          className="dc-search"
          value={input}
          onValue={setInput}
          maxLength={scope ? SCOPED_SEARCH_MAX : SEARCH_MAX}
          placeholder={pickText('Search topics', 'Konularda ara')}
          aria-label={scope ? pickText(`Search topics in ${scope.name}`, `${scope.name} konularında ara`) : pickText('Search discussions', 'Tartışmalarda ara')}
        />
        {scope ? null : (
          <Select
            className="dc-channel-filter"
            lead={pickText('Channel', 'Kanal')}
            aria-label={pickText('Channel', 'Kanal')}
            value={query.channel === '' ? 'all' : query.channel}
            onValueChange={(value) => {
              setOpen(null);
              setQuery((current) => ({ ...current, channel: value === 'all' ? '' : value, page: 1 }));
            }}
            options={[{ value: 'all', label: pickText('All channels', 'Tüm kanallar') }, ...CHANNEL_CODES.map((code) => ({ value: code, label: channelLabel(code) }))]}
          />
        )}
      </div>
      {body}
      {query.page > 1 || more ? (
        <nav className="dc-pager" aria-label={scope ? pickText('Topic pages', 'Konu sayfaları') : pickText('Discussion pages', 'Tartışma sayfaları')}>
          <Button variant="secondary" size="sm" disabled={query.page <= 1 || loading} onClick={() => goToPage(query.page - 1)}>
            {pickText('Previous', 'Önceki')}
          </Button>
          <span className="dc-page">{pickText(`Page ${query.page}`, `Sayfa ${query.page}`)}</span>
          <Button variant="secondary" size="sm" disabled={!more || loading} onClick={() => goToPage(query.page + 1)}>
            {pickText('Next', 'Sonraki')}
          </Button>
        </nav>
      ) : null}
    </section>
  );
}
