// A person's name that opens the profile, by handle else id; plain text without either.
import { pickText } from '../../i18n/text';
import { openProfile } from '../navigation';

export interface LinkedPerson {
  name: string;
  handle?: string | null;
  id?: string | number | null;
}

function profileKey(person: LinkedPerson): string {
  const handle = person.handle?.trim() ?? '';
  if (handle !== '') return handle;
  return person.id === null || person.id === undefined ? '' : String(person.id).trim();
}

export function PersonLink({ person, className }: { person: LinkedPerson; className?: string }) {
  const key = profileKey(person);
  if (key === '') return <span className={className}>{person.name}</span>;
  return (
    <button
      type="button"
      className={className ? `sk-person-link ${className}` : 'sk-person-link'}
      aria-label={pickText(`${person.name}, open profile`, `${person.name}, profili aç`)}
      onClick={() => openProfile(key, { name: person.name })}
    >
      {person.name}
    </button>
  );
}
