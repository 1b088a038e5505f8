// The badges the interface can name and explain: their scope, name and rule in both languages,
// and the text of the progress towards the ones not yet earned.
import { pickText } from '../../../i18n/text';

export type BadgeScope = 'member' | 'community';

type TextPair = readonly [english: string, turkish: string];

interface CatalogueEntry {
  scope: BadgeScope;
  name: TextPair;
  rule: TextPair;
}

const CATALOGUE: Readonly<Record<string, CatalogueEntry>> = {
  kurucu: { scope: 'member', name: ['Founder', 'Kurucu'], rule: ['Founded the community.', 'Topluluğu kurdu.'] },
  ilk10: { scope: 'member', name: ['First 10', 'İlk 10 üye'], rule: ['One of the first ten members.', 'İlk on üyeden biri.'] },
  cozum: { scope: 'member', name: ['Solution master', 'Çözüm ustası'], rule: ['Three replies chosen as the solution.', '3 yanıtı çözüm seçildi.'] },
  sohbet: { scope: 'member', name: ['Chat star', 'Sohbetin yıldızı'], rule: ['Top three in chat over the last 30 days.', 'Son 30 günde sohbette ilk üç.'] },
  sadik: { scope: 'member', name: ['Loyal member', 'Sadık üye'], rule: ['Member for 90 days.', '90 gündür üye.'] },
  resmi: { scope: 'community', name: ['Official', 'Resmî'], rule: ['Given only by the ZUV team.', 'Yalnız ZUV ekibi verir.'] },
  dogrulanmis: { scope: 'community', name: ['Verified', 'Doğrulanmış'], rule: ['Partner publisher community.', 'Ortak yayıncı topluluğu.'] },
  'buyuyen-100': { scope: 'community', name: ['Growing 100', 'Büyüyen 100'], rule: ['Reached 100 members.', '100 üyeye ulaştı.'] },
  'buyuyen-1000': { scope: 'community', name: ['Growing 1000', 'Büyüyen 1000'], rule: ['Reached 1000 members.', '1000 üyeye ulaştı.'] },
  canli: { scope: 'community', name: ['Lively', 'Canlı'], rule: ['20+ topics, replies or messages this week.', 'Bu hafta 20+ konu, yanıt ya da mesaj.'] },
  yardimsever: { scope: 'community', name: ['Helpful', 'Yardımsever'], rule: ['10 topics solved.', '10 konu çözüldü.'] },
  yil: { scope: 'community', name: ['Anniversary', 'Yıldönümü'], rule: ['Anniversary of its founding.', 'Kuruluşunun yıl dönümü.'] },
};

export const BADGE_KEYS: readonly string[] = Object.keys(CATALOGUE);

const entryOf = (key: string): CatalogueEntry | null => (Object.hasOwn(CATALOGUE, key) ? (CATALOGUE[key] as CatalogueEntry) : null);

export const inCatalogue = (key: string): boolean => entryOf(key) !== null;

export const badgeScope = (key: string): BadgeScope | null => entryOf(key)?.scope ?? null;

/** The badge's name; a key outside the catalogue shows as itself. */
export function badgeName(key: string): string {
  const entry = entryOf(key);
  return entry ? pickText(...entry.name) : key;
}

/** The badge's rule; none outside the catalogue. */
export function badgeRule(key: string): string | null {
  const entry = entryOf(key);
  return entry ? pickText(...entry.rule) : null;
}

/** What earns a badge not yet held, with `n` the target count; none for the other keys. */
export function progressText(key: string, n: number): string | null {
  if (key.startsWith('buyuyen-')) return pickText(`Reach ${n} members`, `${n} üyeye ulaş`);
  switch (key) {
    case 'yardimsever':
      return pickText(`${n} topics marked solved`, `${n} konu çözüldü olarak işaretlensin`);
    case 'canli':
      return pickText(`${n} posts and messages this week from at least five members`, `Bu hafta en az beş üyeden ${n} konu, yanıt ya da mesaj`);
    case 'cozum':
      return pickText(`${n} of your replies chosen as the solution`, `${n} yanıtın çözüm seçilsin`);
    case 'sadik':
      return pickText(`Be a member for ${n} days`, `${n} gün üye kal`);
    default:
      return null;
  }
}

/** The bar of a progress: current over target in percent, rounded, within 0 and 100; 0 for no target. */
export function progressPercent(current: number, target: number): number {
  if (target <= 0) return 0;
  return Math.min(100, Math.max(0, Math.round((current / target) * 100)));
}
