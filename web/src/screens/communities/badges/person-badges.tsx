// A person's badges across communities, one tag per badge with its explanation: the signed-in
// user's own for a null `user`. It shows nothing while loading, on failure and when empty.
import { useLanguage } from '../../../i18n/language';
import { pickText } from '../../../i18n/text';
import type { PersonBadge } from '../../../ipc/community-types';
import { useSiteData } from '../../../shell/site-kit';
import { loadPersonBadges } from '../community-calls';
import { badgeSummary } from './badge-lists';
import { BadgeTag } from './badge-mark';
import '../communities.css';

const isEmpty = (records: PersonBadge[]) => badgeSummary(records).length === 0;

export function PersonBadges({ user }: { user: string | null }) {
  useLanguage();
  const badges = useSiteData(user ?? '', () => loadPersonBadges(user), isEmpty);
  if (badges.data === null || badges.empty) return null;
  return (
    <ul className="cm-person-badges" aria-label={pickText('Badges', 'Rozetler')}>
      {badgeSummary(badges.data).map((entry) => (
        <li key={entry.key} className="cm-person-badge" title={entry.explanation}>
          <BadgeTag badge={entry.key} />
          <span className="ui-sr-only">{entry.explanation}</span>
        </li>
      ))}
    </ul>
  );
}

