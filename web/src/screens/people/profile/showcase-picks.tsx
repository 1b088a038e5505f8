// The showcase section of a profile: its picks, each opening the skill. On the user's own profile each
// pick can be unpinned; an unpinned pick stays in the list with "Pin again" until the page is
// left, and after each change the own profile is read again to show the showcase as it is now.
import { useState } from 'react';
import { formatNumber } from '../../../i18n/format';
import { pickText } from '../../../i18n/text';
import type { Profile, ProfilePick } from '../../../ipc/people-types';
import { siteCall, toSiteError } from '../../../ipc/site-call';
import { Button } from '../../../ui';
import { peopleErrorText } from '../people-error-text';
import { usePeoplePage } from '../people-page';

export interface ShowcaseCalls {
  pin: (skill: string, on: boolean) => Promise<void>;
  readOwn: () => Promise<Profile>;
}

const SITE_CALLS: ShowcaseCalls = {
  pin: (skill, on) => siteCall('site_people_pin', { skill, on }),
  readOwn: () => siteCall('site_people_profile', { key: null }),
};

/** The picks shown: the showcase's, then those unpinned here that it no longer holds. */
export function shownPicks(picks: readonly ProfilePick[], unpinned: readonly ProfilePick[]): { pick: ProfilePick; pinned: boolean }[] {
  const pinned = new Set(picks.map((pick) => pick.skill));
  return [...picks.map((pick) => ({ pick, pinned: true })), ...unpinned.filter((pick) => !pinned.has(pick.skill)).map((pick) => ({ pick, pinned: false }))];
}

export interface ShowcasePicksProps {
  profile: Profile;
  onChange: (profile: Profile) => void;
  calls?: ShowcaseCalls;
}

export function ShowcasePicks({ profile, onChange, calls = SITE_CALLS }: ShowcasePicksProps) {
  const page = usePeoplePage();
  const [unpinned, setUnpinned] = useState<readonly ProfilePick[]>([]);
  const [busy, setBusy] = useState<string | null>(null);
  const [error, setError] = useState('');
  const own = profile.me;
  const shown = shownPicks(profile.picks, own ? unpinned : []);
  if (shown.length === 0) return null;

  const pin = async (pick: ProfilePick, on: boolean) => {
    if (busy !== null) return;
    setBusy(pick.skill);
    setError('');
    try {
      await calls.pin(pick.skill, on);
      setUnpinned((held) => (on ? held.filter((entry) => entry.skill !== pick.skill) : [...held.filter((entry) => entry.skill !== pick.skill), pick]));
      page.flash(on ? pickText(`${pick.title ?? pick.skill} is on your showcase.`, `${pick.title ?? pick.skill} vitrininde.`) : pickText(`${pick.title ?? pick.skill} is off your showcase.`, `${pick.title ?? pick.skill} vitrinden kaldırıldı.`));
      onChange(await calls.readOwn());
    } catch (failure) {
      setError(peopleErrorText(toSiteError(failure), 'action'));
    } finally {
      setBusy(null);
    }
  };

  return (
    <section className="pp-profile-section" aria-labelledby="pp-picks">
      <h2 id="pp-picks" className="pp-section-title">
        {pickText('Showcase', 'Vitrin')}
      </h2>
      <ul className="pp-tiles">
        {shown.map(({ pick, pinned }) => (
          <li key={pick.skill} className="pp-tile" data-pinned={pinned ? 'true' : 'false'}>
            <button type="button" className="pp-tile-open" onClick={() => page.openTool(pick.localId ?? pick.skill)}>
              <span className="pp-tile-title">{pick.title ?? pick.skill}</span>
              {pick.description ? <span className="pp-tile-text">{pick.description}</span> : null}
              {pick.stars !== null ? <span className="pp-tile-meta">★ {formatNumber(pick.stars)}</span> : null}
            </button>
            {own ? (
              <div className="pp-pick-steps">
                <Button
                  size="sm"
                  variant={pinned ? 'ghost' : 'secondary'}
                  loading={busy === pick.skill}
                  aria-label={pinned ? pickText(`Unpin ${pick.title ?? pick.skill}`, `${pick.title ?? pick.skill} vitrinden kaldır`) : pickText(`Pin ${pick.title ?? pick.skill} again`, `${pick.title ?? pick.skill} yeniden vitrine koy`)}
                  onClick={() => void pin(pick, !pinned)}
                >
                  {pinned ? pickText('Unpin', 'Vitrinden kaldır') : pickText('Pin again', 'Yeniden vitrine koy')}
                </Button>
              </div>
            ) : null}
          </li>
        ))}
      </ul>
      {error ? (
        <p className="pp-action-error" role="alert">
          {error}
        </p>
      ) : null}
    </section>
  );
}
