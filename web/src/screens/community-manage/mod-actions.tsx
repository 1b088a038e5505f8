// A moderator's actions on community content: pin, close and delete one topic, and delete
// someone else's chat message. Each shows only to a holder of its permission while the
// community is not frozen.
import { useState } from 'react';
import { Trash2 } from 'lucide-react';
import { useLanguage } from '../../i18n/language';
import { pickText } from '../../i18n/text';
import type { ChatMessage, CommunityDetail } from '../../ipc/community-types';
import type { TopicModerated, TopicModeration } from '../../ipc/manage-types';
import { siteManageChatDelete, siteManageTopic } from '../../ipc/site';
import { Button, IconButton } from '../../ui';
import { actionFailureText, type ManagePrompts } from './manage-prompts';
import { ConfirmDialog, NoteLine, type Note } from './manage-kit';
import { capabilitiesOf } from './permissions';

export interface ModeratedTopic {
  id: string;
  title?: string;
  pinned?: boolean;
  locked?: boolean;
}

export interface TopicModerationActionsProps extends ManagePrompts {
  community: CommunityDetail;
  topic: ModeratedTopic;
  /** Tells the topic list what a successful action did, with the topic's flags now. */
  onModerated?: (moderated: TopicModerated) => void;
}

export function TopicModerationActions({ community, topic, onModerated, onSignIn, onVerify }: TopicModerationActionsProps) {
  useLanguage();
  const caps = capabilitiesOf(community);
  const [pinned, setPinned] = useState(topic.pinned === true);
  const [locked, setLocked] = useState(topic.locked === true);
  const [busy, setBusy] = useState<TopicModeration | null>(null);
  const [note, setNote] = useState<Note | null>(null);
  const [asking, setAsking] = useState(false);
  const [askError, setAskError] = useState<string | null>(null);
  if (!caps.topics || caps.frozen) return null;

  const run = (action: TopicModeration) => {
    if (busy !== null) return;
    setBusy(action);
    setNote(null);
    setAskError(null);
    siteManageTopic(topic.id, action)
      .then(() => {
        const now = { pinned: action === 'pin' ? !pinned : pinned, locked: action === 'lock' ? !locked : locked };
        if (action === 'pin') {
          setNote({ tone: 'success', text: now.pinned ? pickText('Pinned to the top.', 'En üste sabitlendi.') : pickText('No longer pinned.', 'Sabitleme kaldırıldı.') });
        } else if (action === 'lock') {
          setNote({ tone: 'success', text: now.locked ? pickText('Closed to new replies.', 'Yeni yanıtlara kapatıldı.') : pickText('Open to replies again.', 'Yanıtlara yeniden açıldı.') });
        } else {
          setAsking(false);
          setNote({ tone: 'success', text: pickText('Topic deleted.', 'Konu silindi.') });
        }
        setPinned(now.pinned);
        setLocked(now.locked);
        onModerated?.({ action, ...now });
      })
      .catch((failure: unknown) => {
        const text = actionFailureText(failure, 'topic', { onSignIn, onVerify });
        if (action === 'delete') setAskError(text);
        else setNote({ tone: 'danger', text });
      })
      .finally(() => setBusy(null));
  };
  const title = topic.title ?? '';
  return (
    <div className="mg-topic-actions" role="group" aria-label={pickText('Moderate this topic', 'Konuyu yönet')}>
      <Button size="sm" variant="ghost" loading={busy === 'pin'} disabled={busy !== null} onClick={() => run('pin')}>
        {pinned ? pickText('Unpin', 'Sabitlemeyi kaldır') : pickText('Pin', 'Sabitle')}
      </Button>
      <Button size="sm" variant="ghost" loading={busy === 'lock'} disabled={busy !== null} onClick={() => run('lock')}>
        {locked ? pickText('Reopen replies', 'Yanıtlara aç') : pickText('Close replies', 'Yanıtlara kapat')}
      </Button>
      <Button
        size="sm"
        variant="ghost"
        loading={busy === 'delete'}
        disabled={busy !== null}
        onClick={() => {
          setAskError(null);
          setAsking(true);
        }}
      >
        {pickText('Delete topic', 'Konuyu sil')}
      </Button>
      <NoteLine note={note} />
      <ConfirmDialog
        open={asking}
        title={pickText(`Delete “${title}”?`, `“${title}” silinsin mi?`)}
        consequence={pickText('The topic and every reply in it are deleted for everyone. This cannot be undone.', 'Konu ve içindeki bütün yanıtlar herkes için silinir. Geri alınamaz.')}
        details={[pickText('The log records that you deleted a topic; its text is not kept.', 'Kayıt bir konu sildiğini yazar; metni saklanmaz.')]}
        confirmLabel={pickText('Delete topic', 'Konuyu sil')}
        busy={busy === 'delete'}
        error={askError}
        onConfirm={() => run('delete')}
        onClose={() => setAsking(false)}
      />
    </div>
  );
}

export interface ChatMessageModerationProps extends ManagePrompts {
  community: CommunityDetail;
  message: ChatMessage;
  /** The message is gone: the chat drops it. */
  onDeleted: () => void;
}

export function ChatMessageModeration({ community, message, onDeleted, onSignIn, onVerify }: ChatMessageModerationProps) {
  useLanguage();
  const caps = capabilitiesOf(community);
  const [asking, setAsking] = useState(false);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  if (message.mine || caps.frozen || !community.can.chat || !caps.chat) return null;
  const name = message.sender?.name || pickText('a deleted account', 'silinmiş bir hesap');
  const label = pickText(`Delete the message from ${name}`, `${name} mesajını sil`);
  const remove = () => {
    if (busy) return;
    setBusy(true);
    setError(null);
    siteManageChatDelete(community.id, message.id)
      .then(() => {
        setAsking(false);
        onDeleted();
      })
      .catch((failure: unknown) => setError(actionFailureText(failure, 'chat', { onSignIn, onVerify })))
      .finally(() => setBusy(false));
  };
  return (
    <>
      <IconButton
        size="sm"
        label={label}
        tooltip={label}
        icon={<Trash2 aria-hidden />}
        onClick={() => {
          setError(null);
          setAsking(true);
        }}
      />
      <ConfirmDialog
        open={asking}
        title={pickText('Delete this message?', 'Bu mesaj silinsin mi?')}
        consequence={pickText(`The message from ${name} disappears for everyone in the chat.`, `${name} mesajı sohbetteki herkes için kaybolur.`)}
        details={[
          pickText('The log records that you deleted a message; its text is not kept.', 'Kayıt bir mesaj sildiğini yazar; metni saklanmaz.'),
          pickText('Messages from the owner and moderators can only be deleted by the owner.', 'Sahibin ve moderatörlerin mesajlarını yalnız sahip silebilir.'),
        ]}
        confirmLabel={pickText('Delete message', 'Mesajı sil')}
        busy={busy}
        error={error}
        onConfirm={remove}
        onClose={() => setAsking(false)}
      />
    </>
  );
}
