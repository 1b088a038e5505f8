// The account page's site activity: a tab row of the favourite skills (drawn by the dashboard),
// the topics the user opened and the user's comments. Both own lists load as the page opens,
// whichever tab shows, and follow the signed-in account; the chosen tab lasts the session.
import { useMemo, useState, type ReactNode } from 'react';
import { siteMyComments, siteMyTopics } from '../../../ipc/site';
import { sessionStore, type SessionStore } from '../../../ipc/session-store';
import { useLanguage } from '../../../i18n/language';
import { pickText } from '../../../i18n/text';
import { useSessionSnapshot } from '../../../shell/site-kit/session-gate';
import { useSiteData, type SiteData } from '../../../shell/site-kit/site-data-loader';
import { Tabs, type TabItem } from '../../../ui';
import { readAccountSection, storeAccountSection, type AccountSection } from './account-section';
import { OwnCommentRows, OwnTopicRows } from './own-list-rows';
import { AccountLoading, OwnListBanner, OwnListEmpty, OwnListError, OwnListSignedOut, OwnListSkeleton, type OwnListKind } from './own-list-states';
import { newestFirst, topicsById, type OwnComment, type OwnTopic } from './own-records';

export interface AccountActivityProps {
  /** The favourite skills as the dashboard draws them. */
  favorites: ReactNode;
  openTopic: (id: string) => void;
  openTool: (key: string) => void;
  navigate: (view: string) => void;
  requestSignIn: () => void;
  loadTopics?: () => Promise<OwnTopic[]>;
  loadComments?: () => Promise<OwnComment[]>;
  store?: SessionStore;
}

async function listAnswer<T>(answer: Promise<unknown>): Promise<T[]> {
  const list = await answer;
  if (!Array.isArray(list)) throw { kind: 'server', code: 'bad-response' };
  return list as T[];
}

const loadOwnTopics = () => listAnswer<OwnTopic>(siteMyTopics());
const loadOwnComments = () => listAnswer<OwnComment>(siteMyComments());
const isEmptyList = (list: readonly unknown[]) => list.length === 0;

const PANEL_PREFIX = 'account-section';

export interface OwnSectionProps<T> {
  kind: OwnListKind;
  list: SiteData<T[]>;
  signingIn: boolean;
  onSignIn: () => void;
  navigate: (view: string) => void;
  rows: (entries: T[]) => ReactNode;
}

/** One own list's section: its head line, then the state of the list or its rows. */
export function OwnSection<T>({ kind, list, signingIn, onSignIn, navigate, rows }: OwnSectionProps<T>) {
  const head =
    kind === 'topics'
      ? pickText('Community topics you started, newest first.', 'Toplulukta açtığın konular, en yenisi önce.')
      : pickText('Comments, questions and replies you wrote, newest first.', 'Yazdığın yorum, soru ve yanıtlar, en yenisi önce.');
  let body: ReactNode;
  if (signingIn) body = <AccountLoading />;
  else if (list.status === 'signed-out') body = <OwnListSignedOut kind={kind} onSignIn={onSignIn} />;
  else if (list.data === null) body = list.error ? <OwnListError error={list.error} onRetry={list.reload} /> : <OwnListSkeleton kind={kind} />;
  else
    body = (
      <>
        {list.error ? <OwnListBanner error={list.error} onRetry={list.reload} /> : null}
        {list.empty ? <OwnListEmpty kind={kind} navigate={navigate} /> : rows(list.data)}
      </>
    );
  return (
    <>
      <p className="ol-head">{head}</p>
      {body}
    </>
  );
}

export function AccountActivity({
  favorites,
  openTopic,
  openTool,
  navigate,
  requestSignIn,
  loadTopics = loadOwnTopics,
  loadComments = loadOwnComments,
  store = sessionStore,
}: AccountActivityProps) {
  useLanguage();
  const session = useSessionSnapshot(store);
  const topics = useSiteData('own-topics', loadTopics, isEmptyList, store);
  const comments = useSiteData('own-comments', loadComments, isEmptyList, store);
  const [section, setSection] = useState<AccountSection>(() => readAccountSection());
  const [openComment, setOpenComment] = useState<string | null>(null);
  const sortedTopics = useMemo(() => newestFirst(topics.data ?? []), [topics.data]);
  const sortedComments = useMemo(() => newestFirst(comments.data ?? []), [comments.data]);
  const topicIndex = useMemo(() => topicsById(topics.data ?? []), [topics.data]);
  const signingIn = session.status === 'signing-in' && session.user === null;

  const countOf = (list: SiteData<unknown[]>) => (list.status !== 'signed-out' && list.data !== null ? list.data.length : undefined);
  const tabs: TabItem<AccountSection>[] = [
    { id: 'favorites', label: pickText('Favourite skills', 'Favori skill’ler') },
    { id: 'topics', label: pickText('Topics I opened', 'Açtığım konular'), count: countOf(topics) },
    { id: 'comments', label: pickText('My comments', 'Yorumlarım'), count: countOf(comments) },
  ];
  const choose = (next: AccountSection) => {
    setSection(next);
    storeAccountSection(next);
  };

  const sectionState = { signingIn, onSignIn: requestSignIn, navigate };
  let panel: ReactNode;
  if (section === 'topics')
    panel = (
      <OwnSection
        kind="topics"
        list={topics}
        {...sectionState}
        rows={() => <OwnTopicRows topics={sortedTopics} openTopic={openTopic} />}
      />
    );
  else if (section === 'comments')
    panel = (
      <OwnSection
        kind="comments"
        list={comments}
        {...sectionState}
        rows={() => (
          <OwnCommentRows
            comments={sortedComments}
            topics={topicIndex}
            openId={openComment}
            onToggle={(id) => setOpenComment((current) => (current === id ? null : id))}
            openTopic={openTopic}
            openTool={openTool}
          />
        )}
      />
    );
  else panel = favorites;

  return (
    <article className="ac-panel ol-activity">
      <Tabs value={section} onChange={choose} tabs={tabs} label={pickText('Account sections', 'Hesap bölümleri')} idPrefix={PANEL_PREFIX} />
      <div className="ol-panel" role="tabpanel" id={`${PANEL_PREFIX}-panel-${section}`} aria-labelledby={`${PANEL_PREFIX}-tab-${section}`} data-section={section}>
        {panel}
      </div>
    </article>
  );
}

/** The activity in the frame's slot, which hands its values untyped. */
export function AccountActivitySlot(props: { [handed: string]: unknown }) {
  const call = <T,>(value: unknown, fallback: T): T => (typeof value === 'function' ? (value as T) : fallback);
  return (
    <AccountActivity
      favorites={props.favorites as ReactNode}
      openTopic={call(props.openTopic, () => undefined)}
      openTool={call(props.openTool, () => undefined)}
      navigate={call(props.navigate, () => undefined)}
      requestSignIn={call(props.requestSignIn, () => undefined)}
    />
  );
}
