// The local report figures as the reports section writes them: success in percent, the rating
// with at most one decimal, whole token counts, skill keys without their kind, the outbox line
// and the texts of the sharing actions. A missing value reads "—".
import type { ReportsSummary, SyncReport, UsageRow } from '../../ipc';
import { countLabel, formatNumber, pickText } from '../../i18n';
import { calendarDate, settingsNumber, settingsPercent } from '../../shell/settings/kit';

/** How many skill rows the table shows. */
export const SHOWN_SKILL_ROWS = 8;

export function successText(row: UsageRow): string {
  return settingsPercent(row.success);
}

export function ratingText(row: UsageRow): string {
  return settingsNumber(row.rating, 1);
}

export function tokensText(row: UsageRow): string {
  return settingsNumber(row.tokens, 0);
}

/** A skill key without its kind: "k:pdf-tools" reads "pdf-tools". */
export function skillKeyText(key: string): string {
  return /^[kpu]:/.test(key) ? key.slice(2) : key;
}

/** The first rows of the skill table, in the summary's order. */
export function shownSkillRows(summary: ReportsSummary): UsageRow[] {
  return summary.skills.slice(0, SHOWN_SKILL_ROWS);
}

/** A time in milliseconds since 1970 as day, short month and year; "Unknown date" when it is none. */
export function syncDateText(at: number): string {
  const date = new Date(at);
  return calendarDate(Number.isFinite(at) && !Number.isNaN(date.getTime()) ? date : null);
}

/** The outbox line before the last attempt's error: waiting, sent, kept here, the last attempt. */
export function outboxText(summary: ReportsSummary): string {
  const parts = [
    pickText(`${formatNumber(summary.pending)} waiting · ${formatNumber(summary.sent)} sent`, `${formatNumber(summary.pending)} bekliyor · ${formatNumber(summary.sent)} gönderildi`),
  ];
  if (summary.local > 0) {
    parts.push(pickText(`${formatNumber(summary.local)} kept on this computer`, `${formatNumber(summary.local)} bu bilgisayarda kalıyor`));
  }
  if (summary.lastSync) parts.push(`${pickText('last attempt ', 'son deneme ')}${syncDateText(summary.lastSync.at)}`);
  return parts.join(' · ');
}

/** The flash of "Send now". */
export function syncDoneText(report: SyncReport): string {
  if (report.error !== undefined && report.error !== '') return `${pickText('Not sent yet: ', 'Henüz gönderilemedi: ')}${report.error}`;
  return `${countLabel(report.sent, ['report', 'reports'], 'rapor')}${pickText(' sent.', ' gönderildi.')}`;
}

/** The flash of the sharing switch, by the stored value. */
export function uploadDoneText(enabled: boolean): string {
  return enabled
    ? pickText('Sharing is on. Reports are sent every ten minutes.', 'Paylaşım açık. Raporlar on dakikada bir gönderilir.')
    : pickText('Sharing is off.', 'Paylaşım kapalı.');
}
