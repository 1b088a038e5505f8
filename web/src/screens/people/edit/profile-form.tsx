// The own profile's texts: motto and bio with their counters, up to three links, up to six
// agents and the mate. A limit passed shows under its field at once and holds the save; the
// site's refusal shows under the field it names; a refused save keeps everything typed.
import { useId, useRef, useState, type FormEvent } from 'react';
import { Plus, X } from 'lucide-react';
import { pickText } from '../../../i18n/text';
import { AGENT_NAMES, agentName } from '../../../ipc/agents';
import type { Profile } from '../../../ipc/people-types';
import { siteCall, toSiteError } from '../../../ipc/site-call';
import { Button, FormField, IconButton, TextField } from '../../../ui';
import { usePeoplePage } from '../people-page';
import {
  AGENT_LIMIT,
  BIO_LIMIT,
  EDIT_FIELDS,
  LINK_LIMIT,
  MOTTO_LIMIT,
  checkDraft,
  draftOf,
  editOf,
  placeEditError,
  textLength,
  withAgent,
  withLinkRow,
  type EditField,
  type FieldErrors,
  type ProfileDraft,
} from './profile-edit-rules';

function Counter({ id, text, limit }: { id: string; text: string; limit: number }) {
  const length = textLength(text);
  return (
    <span id={id} className="pe-count" data-over={length > limit ? 'true' : undefined}>
      {length}/{limit}
    </span>
  );
}

function FieldError({ id, text }: { id: string; text: string | undefined }) {
  if (!text) return null;
  return (
    <p id={id} className="pe-field-error" role="alert">
      {text}
    </p>
  );
}

export interface ProfileFormProps {
  profile: Profile;
  onSaved: (profile: Profile) => void;
  onCancel: () => void;
}

export function ProfileForm({ profile, onSaved, onCancel }: ProfileFormProps) {
  const page = usePeoplePage();
  const ids = useId();
  const form = useRef<HTMLFormElement | null>(null);
  const [draft, setDraft] = useState<ProfileDraft>(() => draftOf(profile));
  const [siteErrors, setSiteErrors] = useState<FieldErrors>({});
  const [formError, setFormError] = useState('');
  const [busy, setBusy] = useState(false);
  const localErrors = checkDraft(draft);
  const errorOf = (field: EditField) => localErrors[field] ?? siteErrors[field];

  const change = (patch: Partial<ProfileDraft>, field: EditField) => {
    setDraft((held) => ({ ...held, ...patch }));
    setSiteErrors((held) => ({ ...held, [field]: undefined }));
    setFormError('');
  };

  const focusField = (field: EditField) => {
    form.current?.querySelector<HTMLElement>(`[data-field="${field}"]`)?.focus();
  };

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (busy) return;
    const refused = EDIT_FIELDS.find((field) => localErrors[field] !== undefined);
    if (refused !== undefined) {
      focusField(refused);
      return;
    }
    setBusy(true);
    setFormError('');
    setSiteErrors({});
    try {
      const saved = await siteCall('site_people_profile_update', { edit: editOf(draft) });
      page.flash(pickText('Your profile is saved.', 'Profilin kaydedildi.'));
      onSaved(saved);
    } catch (failure) {
      const placed = placeEditError(toSiteError(failure));
      if (placed.field === null) {
        setFormError(placed.text);
      } else {
        setSiteErrors({ [placed.field]: placed.text });
        focusField(placed.field);
      }
    } finally {
      setBusy(false);
    }
  };

  const knownAgents = Object.keys(AGENT_NAMES);
  const agentChoices = [...knownAgents, ...draft.agents.filter((agent) => !knownAgents.includes(agent))];
  const mateChoices = draft.mate !== null && !agentChoices.includes(draft.mate) ? [...agentChoices, draft.mate] : agentChoices;
  const agentsFull = draft.agents.length >= AGENT_LIMIT;

  return (
    <form ref={form} className="pe-form" onSubmit={(event) => void submit(event)} aria-label={pickText('Profile', 'Profil')} noValidate>
      <div className="pe-field">
        <label className="pe-label" htmlFor={`${ids}-motto`}>
          {pickText('Motto', 'Slogan')}
        </label>
        <TextField
          id={`${ids}-motto`}
          data-field="motto"
          value={draft.motto}
          invalid={errorOf('motto') !== undefined}
          aria-describedby={`${ids}-motto-count ${ids}-motto-error`}
          onChange={(event) => change({ motto: event.target.value }, 'motto')}
        />
        <div className="pe-under">
          <FieldError id={`${ids}-motto-error`} text={errorOf('motto')} />
          <Counter id={`${ids}-motto-count`} text={draft.motto} limit={MOTTO_LIMIT} />
        </div>
      </div>

      <div className="pe-field">
        <label className="pe-label" htmlFor={`${ids}-bio`}>
          {pickText('Bio', 'Tanıtım')}
        </label>
        <textarea
          id={`${ids}-bio`}
          data-field="bio"
          className="pe-textarea"
          rows={5}
          value={draft.bio}
          aria-invalid={errorOf('bio') !== undefined}
          aria-describedby={`${ids}-bio-count ${ids}-bio-error`}
          onChange={(event) => change({ bio: event.target.value }, 'bio')}
        />
        <div className="pe-under">
          <FieldError id={`${ids}-bio-error`} text={errorOf('bio')} />
          <Counter id={`${ids}-bio-count`} text={draft.bio} limit={BIO_LIMIT} />
        </div>
      </div>

      <fieldset className="pe-field pe-set" aria-describedby={`${ids}-links-error`}>
        <legend className="pe-label">
          {pickText('Links', 'Bağlantılar')} <span className="pe-count">{pickText(`up to ${LINK_LIMIT}`, `en fazla ${LINK_LIMIT}`)}</span>
        </legend>
        {draft.links.map((link, index) => (
          <div key={index} className="pe-link-row">
            <TextField
              type="url"
              data-field={index === 0 ? 'links' : undefined}
              value={link}
              placeholder="https://"
              aria-label={pickText(`Link ${index + 1}`, `Bağlantı ${index + 1}`)}
              invalid={errorOf('links') !== undefined}
              onChange={(event) => change({ links: draft.links.map((held, at) => (at === index ? event.target.value : held)) }, 'links')}
            />
            <IconButton
              label={pickText(`Remove link ${index + 1}`, `${index + 1}. bağlantıyı kaldır`)}
              icon={<X aria-hidden />}
              onClick={() => change({ links: draft.links.length > 1 ? draft.links.filter((_, at) => at !== index) : [''] }, 'links')}
            />
          </div>
        ))}
        <div className="pe-under">
          <FieldError id={`${ids}-links-error`} text={errorOf('links')} />
          <Button
            variant="ghost"
            size="sm"
            leadingIcon={<Plus aria-hidden />}
            disabled={draft.links.length >= LINK_LIMIT}
            onClick={() => change({ links: [...withLinkRow(draft.links)] }, 'links')}
          >
            {pickText('Add link', 'Bağlantı ekle')}
          </Button>
        </div>
      </fieldset>

      <fieldset className="pe-field pe-set" aria-describedby={`${ids}-agents-note ${ids}-agents-error`}>
        <legend className="pe-label">
          {pickText('Agents you use', 'Kullandığın ajanlar')}{' '}
          <span className="pe-count" id={`${ids}-agents-note`}>
            {draft.agents.length}/{AGENT_LIMIT}
          </span>
        </legend>
        <div className="pe-agents">
          {agentChoices.map((agent, index) => {
            const chosen = draft.agents.includes(agent);
            return (
              <label key={agent} className="pe-agent" data-chosen={chosen ? 'true' : undefined}>
                <input
                  type="checkbox"
                  data-field={index === 0 ? 'agents' : undefined}
                  checked={chosen}
                  disabled={!chosen && agentsFull}
                  onChange={(event) => change({ agents: [...withAgent(draft.agents, agent, event.target.checked)] }, 'agents')}
                />
                <span>{agentName(agent)}</span>
              </label>
            );
          })}
        </div>
        <FieldError id={`${ids}-agents-error`} text={errorOf('agents')} />
        {agentsFull ? <p className="pe-note">{pickText(`You picked ${AGENT_LIMIT} agents, the most a profile shows.`, `${AGENT_LIMIT} ajan seçtin; bir profil en fazla bu kadarını gösterir.`)}</p> : null}
      </fieldset>

      <FormField label={pickText('Mate', 'Eşlikçi')} help={pickText('The agent whose mascot stands by your name.', 'Adının yanında maskotu görünen ajan.')} error={errorOf('mate')}>
        <select
          className="pe-select"
          data-field="mate"
          value={draft.mate ?? ''}
          onChange={(event) => change({ mate: event.target.value === '' ? null : event.target.value }, 'mate')}
        >
          <option value="">{pickText('Choose for me', 'Benim için seç')}</option>
          {mateChoices.map((agent) => (
            <option key={agent} value={agent}>
              {agentName(agent)}
            </option>
          ))}
        </select>
      </FormField>

      {formError ? (
        <p className="pe-form-error" role="alert">
          {formError}
        </p>
      ) : null}
      <div className="pe-actions">
        <Button variant="ghost" onClick={onCancel}>
          {pickText('Cancel', 'Vazgeç')}
        </Button>
        <Button type="submit" variant="primary" loading={busy}>
          {pickText('Save profile', 'Profili kaydet')}
        </Button>
      </div>
    </form>
  );
}
