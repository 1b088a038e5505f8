// The figures of the Insights section: masked counts, the five headline tiles with their change
// notes, the views chart, the ranked lists of count objects, the busiest chat hours and the
// quiet period.
import { formatIsoDay, formatNumber } from '../../i18n/format';
import { pickText } from '../../i18n/text';
import type { InsightDay, Insights, InsightTotals } from '../../ipc/manage-types';

export const INSIGHT_PERIODS = [7, 30, 90] as const;
export type InsightPeriod = (typeof INSIGHT_PERIODS)[number];

/** The site sends counts of 1 to 4 as negative numbers. */
export const isMasked = (count: number | null | undefined): boolean => typeof count !== 'number' || count < 0;

export const fewerThanFive = (): string => pickText('Fewer than 5', '5’ten az');

/** A count that may be masked, as the tiles, chart and table show it. */
export const maskedCount = (count: number | null | undefined): string => (isMasked(count) ? fewerThanFive() : formatNumber(count as number));

export const activityOf = (totals: InsightTotals): number => totals.topics + totals.replies + totals.votes + totals.messages;

export type TileKey = 'views' | 'visitors' | 'joins' | 'net' | 'talk';

export interface Tile {
  key: TileKey;
  label: string;
  value: string;
  note: string | null;
}

/** The change from `previous` to `value` over a period of `days`; null when a masked figure hides it. */
export function changeNote(value: number, previous: number, days: number, mayMask: boolean): string | null {
  if (mayMask && (isMasked(value) || isMasked(previous))) return null;
  const d = value - previous;
  const compared = pickText(`vs the previous ${days} days`, `önceki ${days} güne göre`);
  if (d === 0) return pickText(`No change ${compared}`, `${compared} değişmedi`);
  const sign = d > 0 ? '+' : '\u2212';
  if (previous > 0 && value >= 0) return `${sign}${formatNumber(Math.round((Math.abs(d) / previous) * 100))}% ${compared}`;
  return `${sign}${formatNumber(Math.abs(d))} ${compared}`;
}

export function insightTiles(insights: Pick<Insights, 'totals' | 'previous'>, days: number): Tile[] {
  const { totals, previous } = insights;
  const rows: [TileKey, string, number, number, boolean][] = [
    ['views', pickText('Views', 'Görüntülenme'), totals.views, previous.views, true],
    ['visitors', pickText('Unique visitors', 'Tekil ziyaretçi'), totals.visitors, previous.visitors, true],
    ['joins', pickText('Joined', 'Katılan'), totals.joins, previous.joins, false],
    ['net', pickText('Net growth', 'Net büyüme'), totals.joins - totals.leaves, previous.joins - previous.leaves, false],
    ['talk', pickText('Activity', 'Etkileşim'), activityOf(totals), activityOf(previous), false],
  ];
  return rows.map(([key, label, value, before, mayMask]) => ({
    key,
    label,
    value: mayMask ? maskedCount(value) : formatNumber(value),
    note: changeNote(value, before, days, mayMask),
  }));
}

export interface ChartColumn {
  day: string;
  /** The height as a percentage of the chart. */
  percent: number;
  masked: boolean;
  label: string;
}

/** One column per day: views over the larger of 5 and the busiest day; a masked day drawn at 2.5. */
export function viewsChart(days: readonly InsightDay[]): ChartColumn[] {
  const scale = Math.max(5, ...days.map((day) => (isMasked(day.views) ? 0 : day.views)));
  return days.map((day) => {
    const masked = isMasked(day.views);
    return { day: day.day, percent: ((masked ? 2.5 : day.views) / scale) * 100, masked, label: `${formatIsoDay(day.day)}: ${maskedCount(day.views)}` };
  });
}

export type RankedList = 'sources' | 'tabs' | 'clicks';

const RANK_LABELS: Readonly<Record<RankedList, Readonly<Record<string, readonly [string, string]>>>> = {
  sources: {
    dizin: ['Community directory', 'Topluluk dizini'],
    kesfet: ['Explore', 'Keşfet'],
    arama: ['Search', 'Arama'],
    profil: ['Profiles', 'Profiller'],
    dis: ['Other sites', 'Dış bağlantı'],
    dogrudan: ['Direct', 'Doğrudan'],
  },
  tabs: {
    yenilikler: ['News', 'Yenilikler'],
    onerilenler: ['Picks', 'Önerilenler'],
    yayincilar: ['Publishers', 'Yayıncılar'],
    destek: ['Support', 'Destek'],
    guncellemeler: ['Updates', 'Güncellemeler'],
    konular: ['Topics', 'Konular'],
    sohbet: ['Chat', 'Sohbet'],
    uyeler: ['Members', 'Üyeler'],
    hakkinda: ['About', 'Hakkında'],
  },
  clicks: {
    konu: ['Topic cards', 'Konu kartı'],
    skill: ['Skill links', 'Skill bağlantısı'],
    katil: ['Join button', 'Katıl düğmesi'],
    uye: ['Member profiles', 'Üye profili'],
  },
};

export interface RankedRow {
  key: string;
  label: string;
  /** A masked count counts as 1. */
  value: number;
  shown: string;
  percent: number;
}

/** The known, non-zero entries of a count object, highest first, equal values by label. */
export function rankedRows(list: RankedList, counts: Readonly<Record<string, number>>): RankedRow[] {
  const labels = RANK_LABELS[list];
  const rows = Object.entries(counts)
    .filter(([key, value]) => Object.prototype.hasOwnProperty.call(labels, key) && value !== 0)
    .map(([key, value]) => {
      const pair = labels[key] ?? [key, key];
      const masked = value < 0;
      return { key, label: pickText(pair[0], pair[1]), value: masked ? 1 : value, shown: masked ? '<5' : formatNumber(value), percent: 0 };
    })
    .sort((a, b) => b.value - a.value || a.label.localeCompare(b.label));
  const top = Math.max(1, ...rows.map((row) => row.value));
  return rows.map((row) => ({ ...row, percent: (row.value / top) * 100 }));
}

const WEEKDAYS: readonly (readonly [string, string])[] = [
  ['Monday', 'Pazartesi'],
  ['Tuesday', 'Salı'],
  ['Wednesday', 'Çarşamba'],
  ['Thursday', 'Perşembe'],
  ['Friday', 'Cuma'],
  ['Saturday', 'Cumartesi'],
  ['Sunday', 'Pazar'],
];

/** The three busiest cells of the heat grid (rows from Monday, columns the hours in Turkey time). */
export function busiestHours(heat: readonly (readonly number[])[]): string[] {
  const cells: { row: number; hour: number; value: number }[] = [];
  heat.forEach((row, index) => {
    if (index >= WEEKDAYS.length) return;
    row.forEach((value, hour) => {
      if (value !== 0) cells.push({ row: index, hour, value: value < 0 ? 1 : value });
    });
  });
  return [...cells]
    .sort((a, b) => b.value - a.value)
    .slice(0, 3)
    .map(({ row, hour }) => {
      const day = WEEKDAYS[row] ?? ['', ''];
      return `${pickText(day[0], day[1])} ${String(hour).padStart(2, '0')}:00`;
    });
}

/** Nothing counted: views and visitors plainly 0, no joins, leaves, requests or activity. */
export function isQuietPeriod(totals: InsightTotals): boolean {
  return !isMasked(totals.views) && !isMasked(totals.visitors) && totals.views === 0 && totals.visitors === 0 && totals.joins === 0 && totals.leaves === 0 && totals.requests === 0 && activityOf(totals) === 0;
}

export const periodLabel = (days: number): string => pickText(`${days} days`, `${days} gün`);
