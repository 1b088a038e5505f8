// The badges beside a member in the members list: three at most, then "+n".
import { pickText } from '../../../i18n/text';
import { memberBadges } from './badge-lists';
import { BadgeTag } from './badge-mark';

export function MemberBadges({ member, stars }: { member: { id: string; name: string; badges: readonly string[] }; stars: readonly string[] }) {
  const { shown, more } = memberBadges(member, stars);
  if (shown.length === 0) return null;
  return (
    <span className="cm-member-badges" role="group" aria-label={pickText(`Badges of ${member.name}`, `${member.name} rozetleri`)}>
      {shown.map((key) => (
        <BadgeTag key={key} badge={key} />
      ))}
      {more > 0 ? (
        <span className="cm-badge cm-badge-more" title={pickText(`${more} more badges`, `${more} rozet daha`)}>
          +{more}
        </span>
      ) : null}
    </span>
  );
}
