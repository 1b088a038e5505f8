// The dialog that founds a community: name, an address that follows the name until edited by
// hand, a description, a field and who can see and join. Local checks show after the first
// try; the site's errors stand under the field they name.
import { useId, useRef, useState } from 'react';
import { SITE_HOST } from '../../config/build-settings';
import { useLanguage } from '../../i18n/language';
import { pickText } from '../../i18n/text';
import type { CreatedCommunity } from '../../ipc/community-types';
import { sessionStore, type SessionStore } from '../../ipc/session-store';
import { toSiteError } from '../../ipc/site-call';
import { GatePanel, communityErrorText, useSessionGate, visibilityLabel } from '../../shell/site-kit';
import { Button, Dialog, FormField, Select, TextField } from '../../ui';
import { createCommunity } from './community-calls';
import { fieldsByLabel } from './community-labels';
import {
  ABOUT_MAX,
  ADDRESS_MAX,
  NAME_INPUT_MAX,
  NAME_MAX,
  VISIBILITIES,
  cleanName,
  createCodeText,
  createErrors,
  newCommunityOf,
  proposedAddress,
  type CreateField,
  type CreateFields,
} from './create-form';

export interface CommunityCreateDialogProps {
  open: boolean;
  onClose: () => void;
  onCreated: (created: CreatedCommunity & { name: string }) => void;
  onSignIn: () => void;
  store?: SessionStore;
}

const EMPTY: CreateFields = { name: '', address: '', about: '', field: '', visibility: 'acik' };

function visibilityHelp(visibility: string): string {
  switch (visibility) {
    case 'onayli':
      return pickText('Anyone can find it; moderators approve who joins.', 'Herkes bulabilir; katılanları yöneticiler onaylar.');
    case 'gizli':
      return pickText('Not listed. Only members and invited people can see it.', 'Listelenmez. Yalnız üyeler ve davetliler görebilir.');
    default:
      return pickText('Anyone can find it and join.', 'Herkes bulabilir ve katılabilir.');
  }
}

const SERVER_FIELDS: ReadonlySet<string> = new Set(['name', 'slug', 'about', 'category', 'visibility']);

export function CommunityCreateDialog({ open, onClose, onCreated, onSignIn, store = sessionStore }: CommunityCreateDialogProps) {
  useLanguage();
  const id = useId();
  const gate = useSessionGate(store);
  const nameInput = useRef<HTMLInputElement>(null);
  const [fields, setFields] = useState<CreateFields>(EMPTY);
  const [handEdited, setHandEdited] = useState(false);
  const [tried, setTried] = useState(false);
  const [sending, setSending] = useState(false);
  const [server, setServer] = useState<{ field: string | null; text: string } | null>(null);
  // Read on every render: the dialog stays mounted in the hub while the language may change.
  const fieldOptions = fieldsByLabel();
  const errors = createErrors(fields);
  const blocked = gate !== null;

  const errorOf = (field: CreateField | 'category') => {
    if (server?.field === field) return server.text;
    if (!tried || field === 'category') return undefined;
    const code = errors[field];
    return code ? createCodeText(field, code) : undefined;
  };

  const reset = () => {
    setFields(EMPTY);
    setHandEdited(false);
    setTried(false);
    setServer(null);
  };

  const submit = () => {
    setTried(true);
    if (blocked || sending || Object.keys(errors).length > 0) return;
    setSending(true);
    setServer(null);
    const community = newCommunityOf(fields);
    createCommunity(community).then(
      (created) => {
        setSending(false);
        reset();
        onCreated({ ...created, name: community.name });
        onClose();
      },
      (failure: unknown) => {
        setSending(false);
        const error = toSiteError(failure);
        const field = error.field && SERVER_FIELDS.has(error.field) ? error.field : error.kind === 'validation' && error.code === 'icerik' ? 'name' : null;
        setServer({ field, text: communityErrorText(error, 'create') });
      },
    );
  };

  const address = fields.address.trim();
  return (
    <Dialog
      open={open}
      onClose={onClose}
      size="md"
      className="cm-create"
      title={pickText('Create a community', 'Topluluk kur')}
      description={pickText(
        'A place for people on the same agent or in the same field. You can add a picture, rules and moderators later from the community’s Manage tab.',
        'Aynı ajanla çalışanlar ya da aynı alanda üretenler için bir yer. Fotoğraf, kural ve moderatörleri sonra topluluğun Yönet sekmesinden ekleyebilirsin.',
      )}
      initialFocus={blocked ? undefined : nameInput}
      footer={
        <>
          <Button variant="ghost" onClick={onClose}>
            {pickText('Cancel', 'Vazgeç')}
          </Button>
          <Button variant="primary" type="submit" form={`${id}-form`} loading={sending} aria-busy={sending} disabled={blocked}>
            {pickText('Create community', 'Topluluğu kur')}
          </Button>
        </>
      }
    >
      {blocked ? <GatePanel gate={gate} what={{ en: 'create a community', tr: 'Topluluk kurmak' }} onSignIn={onSignIn} compact /> : null}
      <form
        id={`${id}-form`}
        className="cm-create-form"
        noValidate
        onSubmit={(event) => {
          event.preventDefault();
          submit();
        }}
      >
        <FormField label={pickText('Name', 'Ad')} help={`${cleanName(fields.name).length} / ${NAME_MAX}`} error={errorOf('name')}>
          <TextField
            ref={nameInput}
            value={fields.name}
            maxLength={NAME_INPUT_MAX}
            onChange={(event) => {
              const name = event.target.value.slice(0, NAME_INPUT_MAX);
              setFields((now) => ({ ...now, name, address: handEdited ? now.address : proposedAddress(name) }));
              setServer((now) => (now && (now.field === 'name' || (!handEdited && now.field === 'slug')) ? null : now));
            }}
          />
        </FormField>
        <FormField
          label={pickText('Address', 'Adres')}
          help={`${SITE_HOST}/c/${address === '' ? '…' : address}`}
          error={errorOf('slug')}
        >
          <TextField
            mono
            value={fields.address}
            maxLength={ADDRESS_MAX}
            onChange={(event) => {
              const typed = event.target.value.slice(0, ADDRESS_MAX).toLowerCase();
              setHandEdited(true);
              setFields((now) => ({ ...now, address: typed }));
              setServer((now) => (now?.field === 'slug' ? null : now));
            }}
          />
        </FormField>
        <FormField
          label={pickText('Description (optional)', 'Tanıtım (isteğe bağlı)')}
          help={`${fields.about.trim().length} / ${ABOUT_MAX}`}
          error={errorOf('about')}
        >
          <textarea
            className="cm-create-about"
            rows={3}
            value={fields.about}
            onChange={(event) => {
              const about = event.target.value;
              setFields((now) => ({ ...now, about }));
            }}
          />
        </FormField>
        <FormField label={pickText('Field', 'Alan')} error={errorOf('category')}>
          <Select
            value={fields.field === '' ? 'none' : fields.field}
            onValueChange={(value) => setFields((now) => ({ ...now, field: value === 'none' ? '' : value }))}
            options={[{ value: 'none', label: pickText('No field', 'Alan yok') }, ...fieldOptions.map(({ field, label }) => ({ value: field, label }))]}
          />
        </FormField>
        <fieldset className="cm-create-visibility">
          <legend>{pickText('Who can see and join', 'Kim görür ve katılır')}</legend>
          {VISIBILITIES.map((visibility) => (
            <label key={visibility} className="cm-create-choice">
              <input
                type="radio"
                name={`${id}-visibility`}
                value={visibility}
                checked={fields.visibility === visibility}
                onChange={() => setFields((now) => ({ ...now, visibility }))}
              />
              <span className="cm-create-choice-label">{visibilityLabel(visibility)}</span>
              <span className="cm-create-choice-help">{visibilityHelp(visibility)}</span>
            </label>
          ))}
          {errorOf('visibility') ? <p className="cm-create-error">{errorOf('visibility')}</p> : null}
        </fieldset>
        <p className="cm-alert" role="alert">
          {server && server.field === null ? server.text : ''}
        </p>
      </form>
    </Dialog>
  );
}
