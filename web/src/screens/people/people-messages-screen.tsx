// The host of the community sections "people" and "messages": the page head with its status
// line, the page context with the frame's requests, the account gate, and the request it was
// handed (a profile, a people tab) opened in its section.
import { useMemo, useState } from 'react';
import { pickText } from '../../i18n/text';
import { useLanguage } from '../../i18n/language';
import type { NavigationRequest } from '../../shell/navigation';
import { useSlots, type ScreenSlotProps } from '../../shell/frame/slot-contract';
import { GatePanel, useSessionGate } from '../../shell/site-kit';
import { FindPeople, viewOfTab } from './find/find-people';
import { MessagesSection } from './messages/messages-section';
import { PeoplePageContext, type PeoplePage } from './people-page';
import { ProfileView } from './profile/profile-view';
import './people.css';

const refused = () => Promise.resolve(false);
const nothing = () => undefined;

function handed<T>(value: unknown, fallback: T): T {
  return typeof value === 'function' ? (value as T) : fallback;
}

function requestOf(value: unknown): NavigationRequest | null {
  return typeof value === 'object' && value !== null && typeof (value as { kind?: unknown }).kind === 'string' ? (value as NavigationRequest) : null;
}

/** Each request to open the messages starts the section afresh. */
function requestKey(request: NavigationRequest | null): string {
  return request === null ? 'none' : JSON.stringify(request);
}

export function PeopleMessagesScreen(props: ScreenSlotProps) {
  useLanguage();
  const slots = useSlots();
  const gate = useSessionGate();
  const section = props.section === 'messages' ? 'messages' : 'people';
  const target = requestOf(props.target);
  const [status, setStatus] = useState('');
  const requestSignIn = handed<PeoplePage['requestSignIn']>(props.requestSignIn, refused);
  const requestVerification = handed<PeoplePage['requestVerification']>(props.requestVerification, refused);
  const openTool = handed<PeoplePage['openTool']>(props.openTool, nothing);
  const openLink = handed<PeoplePage['openLink']>(props.openLink, nothing);
  const openPrivacy = handed<PeoplePage['openPrivacy']>(props.openPrivacy, nothing);
  const { refreshNotifications } = slots;
  const page = useMemo<PeoplePage>(
    () => ({
      flash: setStatus,
      requestSignIn,
      requestVerification,
      openTool,
      openLink,
      openPrivacy,
      refreshNotifications: () => refreshNotifications(),
    }),
    [requestSignIn, requestVerification, openTool, openLink, openPrivacy, refreshNotifications],
  );
  const people = section === 'people';
  const title = people ? pickText('People', 'Kişiler') : pickText('Messages', 'Mesajlar');
  const lede = people
    ? pickText('Find people who build with agents, see what they publish and connect with them.', 'Ajanlarla üreten kişileri bul, ne yayımladıklarına bak ve bağlantı kur.')
    : pickText(
        'Private conversations with your connections, and requests from people you do not know yet.',
        'Bağlantılarınla özel sohbetler ve henüz tanımadığın kişilerden gelen istekler.',
      );
  const what = people ? { en: 'find people and connect', tr: 'Kişileri bulmak ve bağlantı kurmak' } : { en: 'read and send messages', tr: 'Mesajları okumak ve göndermek' };

  let body;
  if (gate !== null && gate !== 'verify') {
    body = <GatePanel gate={gate} what={what} onSignIn={() => void requestSignIn()} />;
  } else if (!people) {
    body = <MessagesSection key={requestKey(target)} request={target} />;
  } else if (target?.kind === 'profile') {
    body = <ProfileView profileKey={target.key} />;
  } else {
    body = <FindPeople initialView={viewOfTab(target?.kind === 'people' ? target.tab : undefined)} />;
  }

  return (
    <PeoplePageContext.Provider value={page}>
      <div className="dk-page pp-page">
        <header className="dk-page-head pp-head">
          {people ? null : <p className="dk-page-eyebrow">{pickText('Community', 'Topluluk')}</p>}
          <h1 className="dk-page-title" id="pp-title" tabIndex={-1}>
            {title}
          </h1>
          <p className="dk-page-lede">{lede}</p>
          <p className="pp-status" role="status" aria-live="polite">
            {status}
          </p>
        </header>
        {gate === 'verify' || gate === null ? <GatePanel gate={gate} what={what} compact /> : null}
        {body}
      </div>
    </PeoplePageContext.Provider>
  );
}
