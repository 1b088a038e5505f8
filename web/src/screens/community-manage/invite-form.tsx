// The invitation form: reads a handle or a person id and invites that person.
import { useRef, useState, type FormEvent } from 'react';
import { useLanguage } from '../../i18n/language';
import { pickText } from '../../i18n/text';
import { siteManageMember } from '../../ipc/site';
import { Button, TextField } from '../../ui';
import { useActionFailureText } from './manage-prompts';
import { NoteLine, type Note } from './manage-kit';
import { PERSON_FIELD_LIMIT, readPerson } from './person-reader';

export interface InviteFormProps {
  communityId: string;
  /** An invitation went out (not when the person was a member or had asked already). */
  onInvited?: () => void;
}

function invitedNote(state: string | null, user: string): Note {
  if (state === 'uye') return { tone: 'info', text: pickText(`@${user} is already a member.`, `@${user} zaten üye.`) };
  if (state === 'istek') {
    return { tone: 'info', text: pickText(`@${user} has asked to join. Accept the request under Requests.`, `@${user} katılmak istemiş. İsteği İstekler’den kabul et.`) };
  }
  return { tone: 'success', text: pickText(`Invitation sent to @${user}.`, `@${user} davet edildi.`) };
}

export function InviteForm({ communityId, onInvited }: InviteFormProps) {
  useLanguage();
  const [text, setText] = useState('');
  const [note, setNote] = useState<Note | null>(null);
  const [busy, setBusy] = useState(false);
  const running = useRef(false);
  const failureText = useActionFailureText();
  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (running.current) return;
    const user = readPerson(text);
    if (user === null) {
      setNote({ tone: 'danger', text: pickText('Enter a username like @ada.', '@ada gibi bir kullanıcı adı yaz.') });
      return;
    }
    running.current = true;
    setBusy(true);
    setNote(null);
    siteManageMember(communityId, { action: 'invite', user })
      .then((result) => {
        const shown = invitedNote(result.state, user);
        setNote(shown);
        if (result.state !== 'uye' && result.state !== 'istek') {
          setText('');
          onInvited?.();
        }
      })
      .catch((failure: unknown) => setNote({ tone: 'danger', text: failureText(failure, 'invite') }))
      .finally(() => {
        running.current = false;
        setBusy(false);
      });
  };
  return (
    <form className="mg-invite" onSubmit={submit} noValidate>
      <label className="mg-field-label" htmlFor={`mg-invite-${communityId}`}>
        {pickText('Invite someone', 'Birini davet et')}
      </label>
      <div className="mg-field-row">
        <TextField
          id={`mg-invite-${communityId}`}
          value={text}
          maxLength={PERSON_FIELD_LIMIT}
          autoComplete="off"
          spellCheck={false}
          placeholder={pickText('username', 'kullanici_adi')}
          onChange={(event) => setText(event.target.value)}
        />
        <Button type="submit" variant="primary" loading={busy}>
          {pickText('Invite', 'Davet et')}
        </Button>
      </div>
      <p className="mg-hint">{pickText('They get a notification and can accept or decline.', 'Bildirim alır; kabul edebilir ya da reddedebilir.')}</p>
      <NoteLine note={note} />
    </form>
  );
}
