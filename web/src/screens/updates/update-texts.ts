// What an update shows beside its version: the measurement badge, the score change and the
// announcement's text when it says more than the note.
import type { MeasureState, UpdateRow } from '../../ipc/update-types';
import type { BadgeTone } from '../../ui';
import { pickText } from '../../i18n/text';

export interface MeasureBadge {
  label: string;
  description: string;
  tone: BadgeTone;
}

export function measureBadge(state: MeasureState | null | undefined): MeasureBadge | null {
  switch (state) {
    case 'queued':
      return {
        label: pickText('Queued for measuring', 'Ölçüm sırasında'),
        description: pickText('ZUV will measure this version on real agent tasks soon.', 'ZUV bu sürümü yakında gerçek ajan görevlerinde ölçecek.'),
        tone: 'outline',
      };
    case 'measuring':
      return {
        label: pickText('Measuring', 'Ölçülüyor'),
        description: pickText('ZUV is measuring this version on real agent tasks.', 'ZUV bu sürümü gerçek ajan görevlerinde ölçüyor.'),
        tone: 'outline',
      };
    case 'measured':
      return {
        label: pickText('Measured', 'Ölçüldü'),
        description: pickText('ZUV measured this version on real agent tasks.', 'ZUV bu sürümü gerçek ajan görevlerinde ölçtü.'),
        tone: 'success',
      };
    case 'stale':
      return {
        label: pickText('Not measured yet', 'Henüz ölçülemedi'),
        description: pickText(
          'The measurement did not finish in time. The previous score still applies.',
          'Ölçüm zamanında bitmedi. Önceki puan geçerli olmaya devam ediyor.',
        ),
        tone: 'neutral',
      };
    default:
      return null;
  }
}

export interface ScoreChange {
  before: number;
  after: number;
  /** The change as shown: "+3.4", "−0.5" or "±0". */
  change: string;
  direction: 'up' | 'down' | 'same';
  label: string;
}

/** The score change of a measured row with both scores; none otherwise. */
export function scoreChange(row: Pick<UpdateRow, 'measure' | 'before' | 'after'>): ScoreChange | null {
  const { before, after } = row;
  if (row.measure !== 'measured' || before === null || after === null || !Number.isFinite(before) || !Number.isFinite(after)) return null;
  // Tenths with halves upward; the change is cut to 12 digits first so that 74.15 − 74 counts as a half.
  const tenths = Math.round(Number(((after - before) * 10).toPrecision(12)));
  const direction = tenths > 0 ? 'up' : tenths < 0 ? 'down' : 'same';
  const size = (Math.abs(tenths) / 10).toString();
  const change = direction === 'up' ? `+${size}` : direction === 'down' ? `\u2212${size}` : '±0';
  return {
    before,
    after,
    change,
    direction,
    label: pickText(`Score ${before} to ${after}`, `Puan ${before} → ${after}`),
  };
}

const AUTO_TEXT_LIMIT = 1000;

/** The text a shared-automatically post carries: title, version, " güncellendi." and the note. */
export function automaticPostText(row: Pick<UpdateRow, 'title' | 'version' | 'note'>): string {
  const note = row.note?.trim() ?? '';
  const text = `${row.title} ${row.version} güncellendi.${note !== '' ? ` ${note}` : ''}`;
  return text.slice(0, AUTO_TEXT_LIMIT).trim();
}

/** The post's text when it says more than the note and the automatic text; null otherwise. */
export function shownPostText(row: Pick<UpdateRow, 'title' | 'version' | 'note' | 'post'>): string | null {
  const body = row.post?.body.trim() ?? '';
  if (body === '' || body === (row.note?.trim() ?? '') || body === automaticPostText(row)) return null;
  return body;
}
