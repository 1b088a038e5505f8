// The people screens' small words: publisher tiers, follower counts, what two people share.
import { countLabel, pickText } from '../../i18n/text';

/** The name of a publisher tier; none for 0 and unknown tiers. */
export function tierName(tier: number): string | null {
  switch (tier) {
    case 1:
      return pickText('Publisher', 'Yayıncı');
    case 2:
      return pickText('Verified developer', 'Onaylı geliştirici');
    case 3:
      return pickText('Verified partner', 'Onaylı iş ortağı');
    default:
      return null;
  }
}

export function followersText(count: number): string {
  return countLabel(count, ['follower', 'followers'], 'takipçi');
}

/** "3 skills in common, like Deploy kit"; null when the card names nothing in common. */
export function commonText(common: number | null, skill: string | null): string | null {
  if (common !== null && common > 0) {
    const many = countLabel(common, ['skill in common', 'skills in common'], 'ortak skill');
    return skill ? pickText(`${many}, like ${skill}`, `${many}, örneğin ${skill}`) : many;
  }
  return skill ? pickText(`Also uses ${skill}`, `O da ${skill} kullanıyor`) : null;
}
