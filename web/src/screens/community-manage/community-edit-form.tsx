// The community edit form of the settings section and of the header's edit dialog: the fields
// an owner or a moderator may change, local checks shown after the first try, the site's field
// errors under their field, and the saved note.
import { useEffect, useId, useMemo, useState } from 'react';
import { X } from 'lucide-react';
import { SITE_HOST } from '../../config/build-settings';
import { useLanguage } from '../../i18n/language';
import { pickText } from '../../i18n/text';
import type { CommunityDetail } from '../../ipc/community-types';
import { siteManageEdit } from '../../ipc/site';
import { toSiteError } from '../../ipc/site-call';
import { fieldsByLabel, visibilityLabel } from '../../shell/site-kit';
import { Button, FormField, IconButton, Select, TextField } from '../../ui';
import {
  ABOUT_MAX,
  COMMUNITY_AGENT_IDS,
  MOST_AGENTS,
  NAME_INPUT_MAX,
  NAME_MAX,
  RULES_MAX,
  SLOW_STEPS,
  VISIBILITIES,
  cleanLine,
  cleanText,
  communityAgentName,
  editFormChanges,
  editFormValues,
  hasChanges,
  problemText,
  slowStepLabel,
  validateEditForm,
  visibilityChangeNote,
  visibilityHelp,
  type EditField,
  type EditFormValues,
} from './edit-form';
import { manageErrorText } from './manage-error-text';
import { NoteLine, type Note } from './manage-kit';
import { managePageStore } from './page-store';
import { capabilitiesOf } from './permissions';

export interface CommunityEditFormProps {
  community: CommunityDetail;
  /** Told the saved text after a save. */
  onSaved?: (text: string) => void;
  /** Given in the dialog: shows a "Close" button. */
  onClose?: () => void;
}

const SITE_FIELDS: ReadonlySet<string> = new Set<EditField>(['name', 'about', 'rules', 'category', 'agents', 'visibility', 'slow']);

export function savedText(): string {
  return pickText('Changes saved.', 'Değişiklikler kaydedildi.');
}

export function CommunityEditForm({ community, onSaved, onClose }: CommunityEditFormProps) {
  useLanguage();
  const id = useId();
  const caps = capabilitiesOf(community);
  const owner = caps.owner;
  const frozen = caps.frozen;
  const start = useMemo(() => editFormValues(community), [community]);
  const [values, setValues] = useState<EditFormValues>(start);
  const [attempted, setAttempted] = useState(false);
  const [saving, setSaving] = useState(false);
  const [note, setNote] = useState<Note | null>(null);
  const [fieldError, setFieldError] = useState<{ field: EditField; text: string } | null>(null);
  useEffect(() => {
    setValues(start);
    setAttempted(false);
    setFieldError(null);
  }, [start]);

  const problems = validateEditForm(values, start);
  const changes = editFormChanges(values, start, owner);
  const changed = hasChanges(changes);
  const errorOf = (field: EditField): string | undefined => {
    if (fieldError?.field === field) return fieldError.text;
    const code = attempted ? problems[field] : undefined;
    return code ? problemText(field, code) : undefined;
  };
  const change = (next: Partial<EditFormValues>) => {
    setValues((now) => ({ ...now, ...next }));
    setNote(null);
    setFieldError(null);
  };
  const undo = () => {
    setValues(start);
    setAttempted(false);
    setNote(null);
    setFieldError(null);
  };
  const submit = () => {
    setAttempted(true);
    if (saving || frozen || !changed || Object.keys(problems).length > 0) return;
    setSaving(true);
    setNote(null);
    setFieldError(null);
    siteManageEdit(community.id, changes).then(
      () => {
        setSaving(false);
        managePageStore.load(community.id, true);
        const text = savedText();
        setNote({ tone: 'success', text });
        onSaved?.(text);
      },
      (failure: unknown) => {
        setSaving(false);
        const error = toSiteError(failure);
        const text = manageErrorText(error, 'edit');
        if (error.field && SITE_FIELDS.has(error.field)) setFieldError({ field: error.field as EditField, text });
        else setNote({ tone: 'danger', text });
      },
    );
  };

  const fieldOptions = [{ value: 'none', label: pickText('No field', 'Alan yok') }, ...fieldsByLabel().map(({ field, label }) => ({ value: field, label }))];
  if (values.category !== '' && !fieldOptions.some((option) => option.value === values.category)) fieldOptions.push({ value: values.category, label: values.category });
  const addable = COMMUNITY_AGENT_IDS.filter((agent) => !values.agents.includes(agent));
  const visibilityNote = owner ? visibilityChangeNote(start.visibility, values.visibility) : null;
  return (
    <form
      className="mg-edit"
      noValidate
      aria-label={pickText('Details', 'Bilgiler')}
      onSubmit={(event) => {
        event.preventDefault();
        submit();
      }}
    >
      <FormField
        label={pickText('Name', 'Ad')}
        help={owner ? `${cleanLine(values.name).length} / ${NAME_MAX}` : pickText('Only the owner can change the name.', 'Adı yalnız sahip değiştirebilir.')}
        error={errorOf('name')}
      >
        <TextField value={values.name} maxLength={NAME_INPUT_MAX} readOnly={!owner || frozen} onChange={(event) => change({ name: event.target.value.slice(0, NAME_INPUT_MAX) })} />
      </FormField>
      <FormField label={pickText('Address', 'Adres')} help={pickText('The address cannot be changed.', 'Adres değiştirilemez.')}>
        <TextField mono readOnly value={`${SITE_HOST}/c/${community.slug}`} />
      </FormField>
      <FormField label={pickText('About', 'Hakkında')} help={`${cleanText(values.about).length} / ${ABOUT_MAX}`} error={errorOf('about')}>
        <textarea className="mg-edit-text" rows={3} value={values.about} readOnly={frozen} onChange={(event) => change({ about: event.target.value })} />
      </FormField>
      <FormField label={pickText('Field', 'Alan')} error={errorOf('category')}>
        <Select
          value={values.category === '' ? 'none' : values.category}
          disabled={frozen}
          onValueChange={(value) => change({ category: value === 'none' ? '' : value })}
          options={fieldOptions}
        />
      </FormField>
      <fieldset className="mg-edit-agents" disabled={frozen}>
        <legend>{pickText(`Agents, at most ${MOST_AGENTS}`, `Ajanlar, en fazla ${MOST_AGENTS}`)}</legend>
        {values.agents.length > 0 ? (
          <ul className="mg-edit-chips">
            {values.agents.map((agent) => {
              const name = communityAgentName(agent);
              return (
                <li key={agent} className="mg-edit-chip" data-agent={agent}>
                  <span>{name}</span>
                  <IconButton
                    size="sm"
                    label={pickText(`Remove ${name}`, `${name} çıkar`)}
                    icon={<X aria-hidden />}
                    disabled={frozen}
                    onClick={() => change({ agents: values.agents.filter((held) => held !== agent) })}
                  />
                </li>
              );
            })}
          </ul>
        ) : (
          <p className="mg-hint">{pickText('No agents picked.', 'Ajan seçilmedi.')}</p>
        )}
        {values.agents.length < MOST_AGENTS ? (
          <Select
            aria-label={pickText('Add an agent', 'Ajan ekle')}
            placeholder={pickText('Add an agent', 'Ajan ekle')}
            value=""
            disabled={frozen}
            onValueChange={(agent) => change({ agents: [...values.agents, agent] })}
            options={addable.map((agent) => ({ value: agent, label: communityAgentName(agent) }))}
          />
        ) : (
          <p className="mg-hint">
            {pickText(`${MOST_AGENTS} agents is the most. Remove one to add another.`, `En fazla ${MOST_AGENTS} ajan. Başkasını eklemek için birini çıkar.`)}
          </p>
        )}
        {errorOf('agents') ? (
          <p className="mg-note" role="alert" data-tone="danger">
            {errorOf('agents')}
          </p>
        ) : null}
      </fieldset>
      {owner ? (
        <fieldset className="mg-edit-visibility" disabled={frozen}>
          <legend>{pickText('Who can see and join', 'Kim görür ve katılır')}</legend>
          {VISIBILITIES.map((visibility) => (
            <label key={visibility} className="mg-edit-choice">
              <input type="radio" name={`${id}-visibility`} value={visibility} checked={values.visibility === visibility} onChange={() => change({ visibility })} />
              <span className="mg-edit-choice-label">{visibilityLabel(visibility)}</span>
              <span className="mg-edit-choice-help">{visibilityHelp(visibility)}</span>
            </label>
          ))}
          {errorOf('visibility') ? (
            <p className="mg-note" role="alert" data-tone="danger">
              {errorOf('visibility')}
            </p>
          ) : visibilityNote ? (
            <p className="mg-hint mg-edit-visibility-note">{visibilityNote}</p>
          ) : null}
        </fieldset>
      ) : (
        <FormField label={pickText('Who can see and join', 'Kim görür ve katılır')} help={pickText('Only the owner can change visibility.', 'Görünürlüğü yalnız sahip değiştirir.')}>
          <TextField readOnly value={visibilityLabel(start.visibility)} />
        </FormField>
      )}
      {owner ? (
        <FormField
          label={pickText('Slow mode', 'Yavaş mod')}
          help={pickText(
            'In the chat everyone waits this long between two messages. Moderators with the chat permission do not wait.',
            'Sohbette herkes iki mesaj arasında bu kadar bekler. Sohbet izni olan moderatörler beklemez.',
          )}
          error={errorOf('slow')}
        >
          <Select
            value={String(values.slow)}
            disabled={frozen}
            onValueChange={(value) => change({ slow: Number(value) })}
            options={[...SLOW_STEPS.map((seconds) => ({ value: String(seconds), label: slowStepLabel(seconds) })), ...((SLOW_STEPS as readonly number[]).includes(values.slow) ? [] : [{ value: String(values.slow), label: String(values.slow) }])]}
          />
        </FormField>
      ) : null}
      <FormField label={pickText('Rules (optional)', 'Kurallar (isteğe bağlı)')} help={`${cleanText(values.rules).length} / ${RULES_MAX}`} error={errorOf('rules')}>
        <textarea className="mg-edit-text" rows={5} value={values.rules} readOnly={frozen} onChange={(event) => change({ rules: event.target.value })} />
      </FormField>
      <div className="mg-edit-buttons">
        {onClose ? (
          <Button variant="ghost" onClick={onClose}>
            {pickText('Close', 'Kapat')}
          </Button>
        ) : null}
        {changed && !saving ? (
          <Button variant="ghost" onClick={undo}>
            {pickText('Undo changes', 'Değişiklikleri geri al')}
          </Button>
        ) : null}
        <Button variant="primary" type="submit" loading={saving} disabled={frozen || !changed}>
          {pickText('Save changes', 'Değişiklikleri kaydet')}
        </Button>
      </div>
      <NoteLine note={note} />
    </form>
  );
}
