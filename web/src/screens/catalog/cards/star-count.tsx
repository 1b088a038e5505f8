// An item's GitHub stars in compact notation; an empty placeholder keeps the place of an item
// without any.
import { Star } from 'lucide-react';
import { formatCompact, formatNumber, pickText } from '../../../i18n';

/** "{n} GitHub star" for exactly 1, else "{n} GitHub stars" / "{n} GitHub yıldızı". */
export function starsTitle(stars: number): string {
  const n = formatNumber(stars);
  return pickText(stars === 1 ? `${n} GitHub star` : `${n} GitHub stars`, `${n} GitHub yıldızı`);
}

export interface StarCountProps {
  stars: number | undefined;
  /** The star icon before the number; the list row leaves it out. */
  icon?: boolean;
}

export function StarCount({ stars, icon = true }: StarCountProps) {
  if (typeof stars !== 'number' || !Number.isFinite(stars)) return <span className="cc-stars" data-empty="" aria-hidden />;
  return (
    <span className="cc-stars" title={starsTitle(stars)}>
      {icon ? <Star aria-hidden /> : null}
      {formatCompact(stars)}
      <span className="ui-sr-only">{pickText(' GitHub stars', ' GitHub yıldızı')}</span>
    </span>
  );
}
