// The parts every update shows: the measurement line (badge, score change, measurement date,
// "Shared automatically") and the announcement's text. Texts from the site are text nodes.
import type { UpdateRow } from '../../ipc/update-types';
import { pickText } from '../../i18n/text';
import { LabelBadge } from '../../ui';
import { measureBadge, scoreChange, shownPostText, type ScoreChange } from './update-texts';
import { rowTime, updateDate } from './update-time';

export function ScoreChangeText({ score }: { score: ScoreChange }) {
  return (
    <span className="up-score" role="img" aria-label={score.label} data-direction={score.direction}>
      <span aria-hidden>
        {score.before}
        {' → '}
        {score.after} (<span className="up-score-change">{score.change}</span>)
      </span>
    </span>
  );
}

/** The measurement badge of a row, its description as the tooltip; nothing for another state. */
export function MeasureBadgeView({ row }: { row: Pick<UpdateRow, 'measure'> }) {
  const badge = measureBadge(row.measure);
  if (badge === null) return null;
  return (
    <LabelBadge tone={badge.tone} title={badge.description} data-measure={row.measure ?? undefined}>
      {badge.label}
    </LabelBadge>
  );
}

export function autoSharedText(): string {
  return pickText('Shared automatically', 'Otomatik paylaşıldı');
}

/** The badge, the score change, the measurement date and the automatic mark; nothing without a badge or the mark. */
export function MeasureLine({ row }: { row: UpdateRow }) {
  const score = scoreChange(row);
  const measuredAt = row.measure === 'measured' && score === null ? rowTime(row.measuredAt) : null;
  if (measureBadge(row.measure) === null && !row.auto) return null;
  return (
    <p className="up-measure">
      <MeasureBadgeView row={row} />
      {score ? <ScoreChangeText score={score} /> : null}
      {measuredAt !== null ? <span className="up-measured-at">{updateDate(measuredAt)}</span> : null}
      {row.auto ? <span className="up-auto">{autoSharedText()}</span> : null}
    </p>
  );
}

/** The announcement's text in a collapsed section, when it says more than the note. */
export function PostSection({ row }: { row: UpdateRow }) {
  const text = shownPostText(row);
  if (text === null) return null;
  return (
    <details className="up-post">
      <summary>{pickText('Announcement', 'Duyuru')}</summary>
      <p className="up-post-text">{text}</p>
    </details>
  );
}
