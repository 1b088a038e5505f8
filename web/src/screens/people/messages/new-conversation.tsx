// The new-conversation view: reads the person's profile, tells whether the first message goes
// to their requests, refuses links in a first message to someone the user is not connected
// with, and starts the conversation with the first message.
import { useCallback, useEffect, useState } from 'react';
import { pickText } from '../../../i18n/text';
import type { MessagePerson } from '../../../ipc/message-types';
import type { Profile } from '../../../ipc/people-types';
import { siteCall, toSiteError } from '../../../ipc/site-call';
import { ensureSignedIn } from '../../../shell/site-kit';
import { EmptyState } from '../../../ui';
import { peopleErrorText } from '../people-error-text';
import { usePeoplePage } from '../people-page';
import { Composer } from './composer';
import { containsLink } from './link-rule';
import { messagesErrorText } from './messages-error-text';
import { PersonHead } from './person-head';

interface Reader {
  person: MessagePerson;
  takesMessages: boolean;
  connected: boolean;
}

type ProfileState = { status: 'loading' } | { status: 'ready'; reader: Reader } | { status: 'missing' } | { status: 'failed'; text: string };

export type ProfileFetch = (key: string) => Promise<Profile>;
export type FirstMessageSend = (to: string, text: string) => Promise<{ conversation: number }>;

const fetchProfile: ProfileFetch = (key) => siteCall('site_people_profile', { key });
const sendFirst: FirstMessageSend = (to, text) => siteCall('site_messages_send', { to, text });

function readerOf(profile: Profile): Reader {
  return {
    person: { id: profile.id, name: profile.name, handle: profile.handle, mate: profile.mate, staff: profile.staff },
    takesMessages: profile.can?.message !== false,
    connected: profile.rel?.state === 'on',
  };
}

export function verifyToWriteText(): string {
  return pickText('Verify your email to write messages.', 'Mesaj yazmak için e-postanı doğrula.');
}

function leadText(state: ProfileState, name: string): string {
  if (state.status === 'ready' && !state.reader.takesMessages) {
    const shown = name || pickText('This person', 'Bu kişi');
    return pickText(`${shown} is not taking messages right now.`, `${shown} şu an mesaj almıyor.`);
  }
  if (state.status === 'ready' && state.reader.connected) {
    return pickText('Say hello. Messages are private between the two of you.', 'Merhaba de. Mesajlar ikiniz arasında kalır.');
  }
  return pickText(
    'You are not connected, so your first message goes to their requests. It cannot contain links. You can write more once they accept.',
    'Bağlantınız yok; ilk mesajın istek kutusuna düşer ve bağlantı içeremez. Kabul edince yazmaya devam edebilirsin.',
  );
}

export interface NewConversationProps {
  user: string;
  name: string;
  onBack: () => void;
  onStarted: (conversation: number) => void;
  fetch?: ProfileFetch;
  send?: FirstMessageSend;
  /** The write gate; by default the sign-in with a verified email. */
  mayWrite?: () => Promise<boolean>;
}

export function NewConversation({ user, name, onBack, onStarted, fetch = fetchProfile, send = sendFirst, mayWrite }: NewConversationProps) {
  const page = usePeoplePage();

  const [state, setState] = useState<ProfileState>({ status: 'loading' });
  const [alert, setAlert] = useState('');

  useEffect(() => {
    let shown = true;
    fetch(user).then(
      (profile) => {
        if (shown) setState({ status: 'ready', reader: readerOf(profile) });
      },
      (failure: unknown) => {
        if (!shown) return;
        const error = toSiteError(failure);
        setState(error.kind === 'notFound' ? { status: 'missing' } : { status: 'failed', text: peopleErrorText(error, 'profile') });
      },
    );
    return () => {
      shown = false;
    };
  }, [fetch, user]);

  const reader = state.status === 'ready' ? state.reader : null;
  const onSend = useCallback(
    async (text: string): Promise<boolean> => {
      if (reader === null) return false;
      const allowed = mayWrite ? await mayWrite() : await ensureSignedIn(page, true, verifyToWriteText());
      if (!allowed) return false;
      if (!reader.connected && containsLink(text)) {
        setAlert(pickText('A first message to someone you are not connected with cannot contain links.', 'Bağlantın olmayan birine ilk mesaj bağlantı içeremez.'));
        return false;
      }
      setAlert('');
      try {
        const answer = await send(reader.person.id, text);
        onStarted(answer.conversation);
        return true;
      } catch (failure) {
        setAlert(messagesErrorText(toSiteError(failure)));
        return false;
      }
    },
    [reader, mayWrite, page, send, onStarted],
  );

  const draftPerson: MessagePerson | null = name === '' ? null : { id: user, name, handle: null, mate: null, staff: false };
  const person = reader?.person ?? (state.status === 'loading' ? draftPerson : null);
  const shownName = reader?.person.name ?? name;

  if (state.status === 'missing') {
    return (
      <div className="pm-view">
        <PersonHead person={null} onBack={onBack} />
        <EmptyState
          level={2}
          className="pm-prompt"
          title={pickText('This person is not available', 'Bu kişi açık değil')}
          body={pickText('The profile is closed, or you cannot see each other.', 'Profil kapalı ya da birbirinizi göremiyorsunuz.')}
        />
      </div>
    );
  }

  const alertText = state.status === 'failed' ? state.text : alert;
  return (
    <div className="pm-view pm-draft">
      <PersonHead person={person} onBack={onBack} />
      <div className="pm-draft-lead">
        <h2 className="pm-draft-title">{pickText('New conversation', 'Yeni sohbet')}</h2>
        <p className="pm-draft-text">{leadText(state, shownName)}</p>
      </div>
      <Composer
        onSend={onSend}
        label={pickText(`Message ${shownName}`, `${shownName} kişisine mesaj`)}
        disabled={reader === null || !reader.takesMessages}
        restore
      />
      <p className="pm-alert" role="alert">
        {alertText}
      </p>
    </div>
  );
}
