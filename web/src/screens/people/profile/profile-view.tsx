// A person's profile, by key or the user's own (the empty key): loaded once for its key, with
// the missing profile's text, a retry for other failures, and "All people" back to the list.
// The own profile opens its editor in place of the body.
import { useCallback, useEffect, useState } from 'react';
import { ArrowLeft } from 'lucide-react';
import { pickText } from '../../../i18n/text';
import { useLanguage } from '../../../i18n/language';
import type { Profile } from '../../../ipc/people-types';
import { siteCall, toSiteError } from '../../../ipc/site-call';
import type { SiteErrorRecord } from '../../../ipc/site-errors';
import { openPeople } from '../../../shell/navigation';
import { RetryNotice } from '../../../shell/site-kit';
import { Button, Skeleton } from '../../../ui';
import { peopleErrorText } from '../people-error-text';
import { ProfileEditor } from '../edit/profile-editor';
import { ProfileBody } from './profile-body';
import { ProfileHead } from './profile-head';

type Loaded = { status: 'loading' } | { status: 'error'; error: SiteErrorRecord } | { status: 'ready'; profile: Profile };

const fetchProfile = (key: string) => siteCall('site_people_profile', { key: key === '' ? null : key });

export function ProfileView({ profileKey }: { profileKey: string }) {
  useLanguage();
  const [loaded, setLoaded] = useState<Loaded>({ status: 'loading' });
  const [attempt, setAttempt] = useState(0);
  const [editing, setEditing] = useState(false);

  useEffect(() => {
    let current = true;
    setLoaded({ status: 'loading' });
    setEditing(false);
    fetchProfile(profileKey).then(
      (profile) => {
        if (current) setLoaded({ status: 'ready', profile });
      },
      (failure: unknown) => {
        if (current) setLoaded({ status: 'error', error: toSiteError(failure) });
      },
    );
    return () => {
      current = false;
    };
  }, [profileKey, attempt]);

  const change = useCallback((profile: Profile) => setLoaded({ status: 'ready', profile }), []);

  return (
    <div className="pp-profile">
      <div className="pp-profile-back">
        <Button variant="ghost" size="sm" leadingIcon={<ArrowLeft aria-hidden />} onClick={() => openPeople()}>
          {pickText('All people', 'Tüm kişiler')}
        </Button>
      </div>
      {loaded.status === 'loading' ? (
        <div className="pp-profile-loading" aria-busy="true">
          <Skeleton shape="block" className="pp-cover" />
          <Skeleton shape="text" />
          <Skeleton shape="text" />
        </div>
      ) : loaded.status === 'error' ? (
        loaded.error.kind === 'notFound' ? (
          <p className="pp-notice" role="alert">
            {peopleErrorText(loaded.error, 'profile')}
          </p>
        ) : (
          <RetryNotice text={peopleErrorText(loaded.error, 'profile')} onRetry={() => setAttempt((n) => n + 1)} />
        )
      ) : (
        <article className="pp-profile-card" aria-labelledby="pp-profile-title">
          <ProfileHead profile={loaded.profile} onChange={change} editing={editing} onEdit={() => setEditing(true)} />
          {editing && loaded.profile.me ? (
            <ProfileEditor profile={loaded.profile} onChange={change} onClose={() => setEditing(false)} />
          ) : (
            <ProfileBody profile={loaded.profile} onChange={change} />
          )}
        </article>
      )}
    </div>
  );
}
