// The sections of a community page: the site's section words in its order, the manage section
// by the management rule, and the section a page opens on.
import { pickText } from '../../../i18n/text';
import type { CommunityCan, CommunityDetail } from '../../../ipc/community-types';

export type Section = 'news' | 'picks' | 'publishers' | 'support' | 'updates' | 'topics' | 'chat' | 'members' | 'about' | 'manage';

const SECTION_WORDS: Readonly<Record<string, Section>> = {
  yenilikler: 'news',
  onerilenler: 'picks',
  yayincilar: 'publishers',
  destek: 'support',
  guncellemeler: 'updates',
  konular: 'topics',
  sohbet: 'chat',
  uyeler: 'members',
  hakkinda: 'about',
  yonetim: 'manage',
};

const SECTIONS = new Set<string>(Object.values(SECTION_WORDS));

const FALLBACK: readonly Section[] = ['topics', 'chat', 'members', 'about'];

/** A section name or a site word; null for anything else. */
export function sectionOf(word: string | null | undefined): Section | null {
  if (!word) return null;
  if (Object.hasOwn(SECTION_WORDS, word)) return SECTION_WORDS[word] as Section;
  return SECTIONS.has(word) ? (word as Section) : null;
}

/** The management rule: a moderator who may manage, and the owner even when `manage` is false. */
export const mayManage = (can: Pick<CommunityCan, 'manage' | 'owner'>): boolean => can.manage || can.owner;

/** The manage section and menu show when the user may manage and a management section is open to them. */
export function manageAllowed(community: CommunityDetail, manageSections: (community: CommunityDetail) => readonly string[]): boolean {
  return mayManage(community.can) && manageSections(community).length > 0;
}

export function sectionsOf(words: readonly string[], manage: boolean): Section[] {
  const kept: Section[] = [];
  for (const word of words) {
    const section = Object.hasOwn(SECTION_WORDS, word) ? SECTION_WORDS[word] : undefined;
    if (section === undefined || kept.includes(section) || (section === 'manage' && !manage)) continue;
    kept.push(section);
  }
  const sections = kept.some((section) => section !== 'manage') ? kept : [...FALLBACK, ...kept];
  if (manage && !sections.includes('manage')) sections.push('manage');
  return sections;
}

/** The link's tab when the list holds it, else the first section, else topics. */
export function openingSection(sections: readonly Section[], tab: string | null | undefined): Section {
  const asked = sectionOf(tab);
  if (asked !== null && sections.includes(asked)) return asked;
  return sections[0] ?? 'topics';
}

/** The user's choice while the list holds it, else the first section. */
export const keptSection = (sections: readonly Section[], chosen: Section): Section => (sections.includes(chosen) ? chosen : (sections[0] ?? 'topics'));

export function sectionLabel(section: Section): string {
  switch (section) {
    case 'news':
      return pickText('News', 'Yenilikler');
    case 'picks':
      return pickText('Picks', 'Önerilenler');
    case 'publishers':
      return pickText('Publishers', 'Yayıncılar');
    case 'support':
      return pickText('Support', 'Destek');
    case 'updates':
      return pickText('Updates', 'Güncellemeler');
    case 'topics':
      return pickText('Topics', 'Konular');
    case 'chat':
      return pickText('Chat', 'Sohbet');
    case 'members':
      return pickText('Members', 'Üyeler');
    case 'about':
      return pickText('About', 'Hakkında');
    default:
      return pickText('Manage', 'Yönet');
  }
}
