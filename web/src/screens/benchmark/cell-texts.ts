// The texts and measures of the leaderboard's cells: kind and source labels, the power bar, the
// heat of a score and the 7-day change.
import { formatChange, pickText } from '../../i18n';
import type { BadgeTone } from '../../ui';

export function kindLabel(kind: string): { text: string; tone: BadgeTone } {
  if (kind === 'free') return { text: pickText('Free', 'Ücretsiz'), tone: 'success' };
  if (kind === 'paid' || kind === 'katalog') return { text: pickText('Paid', 'Ücretli'), tone: 'warning' };
  if (kind === 'zuv') return { text: 'ZUV', tone: 'info' };
  return { text: pickText('Community', 'Topluluk'), tone: 'outline' };
}

export type KnownSource = 'saha' | 'tahmini';

export function knownSource(source: string | null): KnownSource | null {
  return source === 'saha' || source === 'tahmini' ? source : null;
}

export function sourceShort(source: string | null): string {
  const known = knownSource(source);
  if (known === 'saha') return pickText('Field', 'Saha');
  if (known === 'tahmini') return pickText('Est.', 'Tahm.');
  return '—';
}

export function sourceLong(source: KnownSource): string {
  return source === 'saha' ? pickText('Field-measured', 'Sahada ölçüldü') : pickText('Estimated', 'Tahmini');
}

export function sourceTip(source: KnownSource): string {
  return source === 'saha'
    ? pickText('Scored from runs reported by the ZUV report skill', 'ZUV rapor skill’inin bildirdiği çalışmalardan puanlandı')
    : pickText('Projected until enough runs are reported', 'Yeterli çalışma bildirilene kadar tahmini');
}

/** The screen-reader text of a source cell. */
export function sourceSpoken(source: string | null): string {
  const known = knownSource(source);
  return known ? sourceLong(known) : pickText('Source unknown', 'Kaynak bilinmiyor');
}

/** How far the power bar is filled, in whole percent 0–100, as the number beside it is shown. */
export function powerFill(power: number): number {
  return Math.round(Math.min(100, Math.max(0, power)));
}

/** The heat of a score: 0 up to 40, 100 at 100. */
export function heatPercent(score: number): number {
  return Math.round(Math.min(1, Math.max(0, (score - 40) / 60)) * 100);
}

export type ChangeMark = 'up' | 'down' | 'none';

export function changeMark(change: number): ChangeMark {
  if (change > 0) return 'up';
  if (change < 0) return 'down';
  return 'none';
}

/** +3.4%, −1.2% (the minus sign), 0.0%; the value is in percentage points. */
export function changeText(change: number): string {
  return formatChange(change);
}
