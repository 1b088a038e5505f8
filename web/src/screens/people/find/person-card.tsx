// One person of the people lists: the name's figure, the name and handle, the marks, the
// motto, the followers and what the two share. The whole card opens the profile.
import { pickText } from '../../../i18n/text';
import type { PersonCard as Person } from '../../../ipc/people-types';
import { openProfile } from '../../../shell/navigation';
import { StaffMark } from '../../../shell/site-kit';
import { Sigil } from '../../../ui';
import { commonText, followersText, tierName } from '../people-words';

/** The handle the card shows: its key when that is not the user id. */
function handleOf(person: Person): string | null {
  return person.key !== person.id ? person.key : null;
}

export function PersonCard({ person }: { person: Person }) {
  const handle = handleOf(person);
  const tier = tierName(person.tier);
  const common = commonText(person.common, person.skill);
  const name = person.name || handle || person.key;
  return (
    <li className="pp-card">
      <button
        type="button"
        className="pp-card-open"
        aria-label={pickText(`${name}, open profile`, `${name}, profili aç`)}
        onClick={() => openProfile(person.key, { name })}
      />
      <Sigil name={name} size={48} className="pp-card-figure" />
      <div className="pp-card-text">
        <p className="pp-card-name">
          <span className="pp-card-name-text">{name}</span>
          {person.staff ? <StaffMark /> : null}
        </p>
        {handle ? <p className="pp-card-handle">@{handle}</p> : null}
        {tier ? <p className="pp-card-tier">{tier}</p> : null}
        {person.motto ? <p className="pp-card-motto">{person.motto}</p> : null}
        <p className="pp-card-meta">
          <span className="pp-card-followers">{followersText(person.followers)}</span>
          {common ? <span className="pp-card-common">{common}</span> : null}
        </p>
      </div>
    </li>
  );
}
