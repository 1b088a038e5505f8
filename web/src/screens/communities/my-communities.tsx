// The user's own communities: the account gate, the tabs Joined, Invitations and Requests, and
// the answers to invitations and requests, one row at a time.
import { useState } from 'react';
import { pickText } from '../../i18n/text';
import type { CommunityCard, MembershipAction, MyCommunityList } from '../../ipc/community-types';
import { sessionStore, type SessionStore } from '../../ipc/session-store';
import { toSiteError } from '../../ipc/site-call';
import { CommunityAvatar, GatePanel, RetryNotice, communityErrorText, useAccountKey, useSessionGate } from '../../shell/site-kit';
import { Button, EmptyState, Skeleton, Tabs } from '../../ui';
import { changeMembership, loadMyCommunities } from './community-calls';
import { isCommunityUnavailable, roleLabel } from './community-labels';
import { ListFooter, showsPlaceholders } from './list-footer';
import { useListLoader, type ListLoader } from './list-loader';

type Answer = 'accept' | 'decline' | 'withdraw';

const ACTIONS: Readonly<Record<Answer, MembershipAction>> = {
  accept: { action: 'join' },
  decline: { action: 'leave' },
  withdraw: { action: 'cancelRequest' },
};

export interface MyCommunitiesProps {
  onOpen: (card: CommunityCard, tab: 'chat' | null) => void;
  onBrowse: () => void;
  onSignIn: () => void;
  flash: (text: string) => void;
  store?: SessionStore;
}

function emptyOf(list: MyCommunityList, onBrowse: () => void) {
  switch (list) {
    case 'uye':
      return (
        <EmptyState
          title={pickText('You have not joined a community yet', 'Henüz bir topluluğa katılmadın')}
          body={pickText('Find one in Communities and join it.', 'Topluluklar’da birini bul ve katıl.')}
          actions={<Button onClick={onBrowse}>{pickText('Browse communities', 'Topluluklara göz at')}</Button>}
        />
      );
    case 'davet':
      return <EmptyState title={pickText('No invitations', 'Davet yok')} body={pickText('When a community invites you, it shows up here.', 'Bir topluluk seni davet edince burada görünür.')} />;
    default:
      return (
        <EmptyState
          title={pickText('No pending requests', 'Bekleyen istek yok')}
          body={pickText('Requests to communities that approve members wait here.', 'Onaylı topluluklara gönderdiğin istekler burada bekler.')}
        />
      );
  }
}

function doneText(answer: Answer, name: string): string {
  switch (answer) {
    case 'accept':
      return pickText(`You joined ${name}.`, `${name} topluluğuna katıldın.`);
    case 'decline':
      return pickText('Invitation declined.', 'Davet reddedildi.');
    default:
      return pickText('Your request was withdrawn.', 'İsteğin geri çekildi.');
  }
}

export function MyCommunities({ onOpen, onBrowse, onSignIn, flash, store = sessionStore }: MyCommunitiesProps) {
  const gate = useSessionGate(store);
  const account = useAccountKey(store);
  const [tab, setTab] = useState<MyCommunityList>('uye');
  const [choices, setChoices] = useState(0);
  const [running, setRunning] = useState<{ id: string; answer: Answer } | null>(null);
  const [alert, setAlert] = useState('');
  const signedIn = account !== null && (gate === null || gate === 'verify');
  const invitations = useListLoader(signedIn ? `davet:${account}` : null, (before) => loadMyCommunities('davet', before));
  const joined = useListLoader(signedIn && tab === 'uye' ? `uye:${account}:${choices}` : null, (before) => loadMyCommunities('uye', before));
  const requests = useListLoader(signedIn && tab === 'istek' ? `istek:${account}:${choices}` : null, (before) => loadMyCommunities('istek', before));

  if (gate === 'checking') return <GatePanel gate="checking" what={{ en: '', tr: '' }} />;
  if (!signedIn) return <GatePanel gate="signin" what={{ en: 'see your communities', tr: 'Topluluklarını görmek' }} onSignIn={onSignIn} />;

  const list: ListLoader<CommunityCard> = tab === 'davet' ? invitations : tab === 'uye' ? joined : requests;
  const choose = (next: MyCommunityList) => {
    setTab(next);
    setChoices((count) => count + 1);
    setAlert('');
  };

  const answerRow = (card: CommunityCard, answer: Answer, from: ListLoader<CommunityCard>) => {
    if (running !== null) return;
    if (gate === 'verify') {
      setAlert(pickText('Verify your email to answer invitations and requests.', 'Davet ve isteklere yanıt vermek için e-postanı doğrula.'));
      return;
    }
    setAlert('');
    setRunning({ id: card.id, answer });
    changeMembership(card.slug || card.id, ACTIONS[answer]).then(
      () => {
        setRunning(null);
        from.setItems((items) => items.filter((item) => item.id !== card.id));
        if (answer === 'accept') setChoices((count) => count + 1);
        flash(doneText(answer, card.name));
      },
      (failure: unknown) => {
        setRunning(null);
        setAlert(communityErrorText(toSiteError(failure), 'join'));
      },
    );
  };

  const invitationCount = invitations.items.length;
  const tabs = [
    { id: 'uye' as const, label: pickText('Joined', 'Üye olduklarım') },
    {
      id: 'davet' as const,
      label: pickText('Invitations', 'Davetler'),
      ...(invitationCount > 0 ? { count: `${invitationCount}${invitations.next !== null ? '+' : ''}` } : {}),
    },
    { id: 'istek' as const, label: pickText('Requests', 'İsteklerim') },
  ];

  const firstFailed = list.status === 'error' && !list.failedMore;
  let body;
  if (firstFailed && isCommunityUnavailable(list.error)) {
    return (
      <EmptyState
        title={pickText('Communities are on their way', 'Topluluklar yolda')}
        body={pickText('This part of ZUV skills is not open yet.', 'ZUV skills’in bu bölümü henüz açılmadı.')}
      />
    );
  } else if (firstFailed) {
    body = <RetryNotice text={list.error ? communityErrorText(list.error) : pickText('This list could not load.', 'Bu liste yüklenemedi.')} onRetry={list.reload} />;
  } else if (showsPlaceholders(list)) {
    body = (
      <ul className="cm-rows" aria-busy="true" aria-label={pickText('Loading', 'Yükleniyor')}>
        {Array.from({ length: 3 }, (_, index) => (
          <li key={index} className="cm-row cm-row-placeholder">
            <Skeleton shape="rect" width={40} height={40} />
            <Skeleton shape="text" width="50%" />
          </li>
        ))}
      </ul>
    );
  } else if (list.items.length === 0) {
    body = emptyOf(tab, onBrowse);
  } else {
    body = (
      <ul className="cm-rows">
        {list.items.map((card) => {
          const busy = running?.id === card.id ? running.answer : null;
          const actionButton = (answer: Answer, label: string, variant: 'primary' | 'secondary') => (
            <Button
              variant={variant}
              size="sm"
              loading={busy === answer}
              aria-busy={busy === answer}
              disabled={busy !== null && busy !== answer}
              onClick={() => answerRow(card, answer, list)}
            >
              {label}
            </Button>
          );
          const role = tab === 'uye' ? roleLabel(card.me?.role) : null;
          return (
            <li key={card.id} className="cm-row">
              <CommunityAvatar name={card.name} path={card.avatar} size={40} />
              <div className="cm-row-main">
                <button type="button" className="cm-row-name" onClick={() => onOpen(card, null)}>
                  {card.name}
                </button>
                {card.about ? <p className="cm-row-about">{card.about}</p> : null}
              </div>
              <div className="cm-row-side">
                {role ? <span className="cm-tag">{role}</span> : null}
                {card.unread ? (
                  <Button size="sm" variant="ghost" onClick={() => onOpen(card, 'chat')}>
                    {pickText('New messages', 'Yeni mesaj')}
                  </Button>
                ) : null}
                {tab === 'davet' ? (
                  <>
                    {actionButton('accept', pickText('Accept', 'Kabul et'), 'primary')}
                    {actionButton('decline', pickText('Decline', 'Reddet'), 'secondary')}
                  </>
                ) : null}
                {tab === 'istek' ? actionButton('withdraw', pickText('Withdraw request', 'İsteği geri çek'), 'secondary') : null}
              </div>
            </li>
          );
        })}
      </ul>
    );
  }

  return (
    <section className="cm-mine">
      {gate === 'verify' ? <GatePanel gate="verify" what={{ en: 'join communities and answer invitations', tr: 'Topluluklara katılmak ve davetlere yanıt vermek' }} compact /> : null}
      <Tabs value={tab} onChange={choose} tabs={tabs} label={pickText('My communities', 'Topluluklarım')} idPrefix="cm-mine" />
      <p className="cm-alert" role="alert">
        {alert}
      </p>
      <div id={`cm-mine-panel-${tab}`} role="tabpanel" aria-labelledby={`cm-mine-tab-${tab}`} className="cm-mine-panel">
        {body}
        <ListFooter list={list} shown={!firstFailed && !showsPlaceholders(list)} />
      </div>
    </section>
  );
}
