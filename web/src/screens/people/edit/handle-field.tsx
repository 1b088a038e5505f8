// The own handle: the field with the handle as it stands, "Change handle" once it was changed,
// and the refusal (local or the site's) under the field, the typed text kept.
import { useState, type FormEvent } from 'react';
import { pickText } from '../../../i18n/text';
import type { Profile } from '../../../ipc/people-types';
import { siteCall, toSiteError } from '../../../ipc/site-call';
import { Button, FormField, TextField } from '../../../ui';
import { usePeoplePage } from '../people-page';
import { handleErrorText } from './profile-edit-rules';

export function HandleField({ profile, onChange }: { profile: Profile; onChange: (profile: Profile) => void }) {
  const page = usePeoplePage();
  const [handle, setHandle] = useState(profile.handle ?? '');
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState('');
  const unchanged = handle.trim().replace(/^@+/, '') === (profile.handle ?? '');

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (busy || unchanged) return;
    setBusy(true);
    setError('');
    try {
      const changed = await siteCall('site_people_handle', { handle });
      setHandle(changed.handle ?? '');
      onChange(changed);
      page.flash(pickText(`Your handle is now @${changed.handle ?? ''}.`, `Kullanıcı adın artık @${changed.handle ?? ''}.`));
    } catch (failure) {
      setError(handleErrorText(toSiteError(failure)));
    } finally {
      setBusy(false);
    }
  };

  return (
    <form className="pe-handle" onSubmit={(event) => void submit(event)}>
      <FormField
        label={pickText('Handle', 'Kullanıcı adı')}
        help={pickText('People find you by @handle: 3 to 20 lower-case letters, digits and underscores.', 'Kişiler seni @kullanıcıadı ile bulur: 3 ile 20 arası küçük harf, rakam ve alt çizgi.')}
        error={error}
      >
        <TextField
          name="handle"
          value={handle}
          autoComplete="off"
          spellCheck={false}
          leadingIcon={<span className="pe-at">@</span>}
          onChange={(event) => {
            setHandle(event.target.value);
            setError('');
          }}
        />
      </FormField>
      <Button type="submit" variant="secondary" loading={busy} disabled={unchanged && !busy}>
        {pickText('Change handle', 'Kullanıcı adını değiştir')}
      </Button>
    </form>
  );
}
