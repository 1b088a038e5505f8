// The messages section of the people page: the list column with the message boxes and the
// main area with the open conversation, a new conversation, or the prompt to choose one. In a
// narrow window only one of the two shows.
import { useCallback, useEffect, useState } from 'react';
import { pickText } from '../../../i18n/text';
import { useLanguage } from '../../../i18n/language';
import type { NavigationRequest } from '../../../shell/navigation';
import { useSlots } from '../../../shell/frame/slot-contract';
import { EmptyState } from '../../../ui';
import { ConversationList } from './conversation-list';
import { draftConversation, type MessageBox } from './conversation-rows';
import { openingOf, type MessagesTarget } from './messages-target';
import { NewConversation } from './new-conversation';
import { ConversationView } from './conversation-view';
import { useMessageBoxes } from './use-message-boxes';
import './messages.css';

function Prompt() {
  return (
    <EmptyState
      level={2}
      className="pm-prompt"
      title={pickText('Choose a conversation', 'Bir sohbet seç')}
      body={pickText('Messages are private between the two of you.', 'Mesajlar ikiniz arasında kalır.')}
    />
  );
}

export function MessagesSection({ request }: { request: NavigationRequest | null }) {
  useLanguage();
  const { setNotificationCount } = useSlots();
  const [opening] = useState(() => openingOf(request));
  const [target, setTarget] = useState<MessagesTarget | null>(opening.target);
  const onCount = useCallback((dm: number) => setNotificationCount({ dm }), [setNotificationCount]);
  const boxes = useMessageBoxes(opening.box, true, onCount);

  // A draft for a person who already has a conversation in the loaded box opens that one.
  const rows = boxes.inbox?.items;
  useEffect(() => {
    if (rows === undefined || target?.kind !== 'draft') return;
    const row = draftConversation(rows, target.user);
    if (row !== null) setTarget({ kind: 'conversation', id: row.id });
  }, [rows, target]);

  const onBox = useCallback(
    (box: MessageBox) => {
      setTarget(null);
      boxes.showBox(box);
    },
    [boxes],
  );
  const openId = target?.kind === 'conversation' ? target.id : null;

  return (
    <div className="pm-page" data-open={target === null ? undefined : ''}>
      <ConversationList boxes={boxes} openId={openId} onOpen={(id) => setTarget({ kind: 'conversation', id })} onBox={onBox} />
      <section className="pm-main" aria-label={pickText('Conversation', 'Sohbet')}>
        {target === null ? <Prompt /> : null}
        {target?.kind === 'conversation' ? (
          <ConversationView
            key={target.id}
            id={target.id}
            onBack={() => setTarget(null)}
            onActivity={boxes.activity}
            onRead={boxes.read}
            onGone={(id) => {
              boxes.gone(id);
              setTarget(null);
            }}
            onAccepted={() => boxes.showBox('inbox')}
          />
        ) : null}
        {target?.kind === 'draft' ? (
          <NewConversation
            key={target.user}
            user={target.user}
            name={target.name}
            onBack={() => setTarget(null)}
            onStarted={(id) => {
              setTarget({ kind: 'conversation', id });
              boxes.showBox('inbox');
            }}
          />
        ) : null}
      </section>
    </div>
  );
}
