// The frame's places: the four tabs, the four areas, the sections of each view and the routes
// that navigation names lead to. Labels are text pairs, picked when shown.
import { pickText } from '../../i18n/text';

export type TabId = 'library' | 'explore' | 'benchmark' | 'community';
export type AreaId = 'settings' | 'account' | 'developer' | 'support';
export type SettingsFocus = 'agents' | 'installed' | 'activity';

interface Place<Id extends string> {
  id: Id;
  en: string;
  tr: string;
}

export interface SectionEntry {
  id: string;
  en: string;
  tr: string;
  /** The page element the section scrolls to; views without anchors switch content instead. */
  anchor?: string;
}

export const TABS: readonly Place<TabId>[] = [
  { id: 'library', en: 'Browse', tr: 'Göz at' },
  { id: 'explore', en: 'Collections', tr: 'Koleksiyonlar' },
  { id: 'benchmark', en: 'Benchmark', tr: 'Benchmark' },
  { id: 'community', en: 'Community', tr: 'Topluluk' },
];

export const AREAS: readonly Place<AreaId>[] = [
  { id: 'settings', en: 'Settings', tr: 'Ayarlar' },
  { id: 'account', en: 'Dashboard', tr: 'Panel' },
  { id: 'developer', en: 'Developer portal', tr: 'Geliştirici portalı' },
  { id: 'support', en: 'Help & support', tr: 'Yardım ve destek' },
];

export const SECTIONS: Readonly<Record<string, readonly SectionEntry[]>> = {
  library: [
    { id: 'today', en: 'Today', tr: 'Bugün' },
    { id: 'top', en: 'Top charts', tr: 'En çok yıldız' },
    { id: 'favorites', en: 'Favorites', tr: 'Favoriler' },
  ],
  explore: [
    { id: 'picks', en: 'Staff picks', tr: 'Seçkiler', anchor: 'collections-picks' },
    { id: 'bundles', en: 'Bundles', tr: 'Paketler', anchor: 'collections-bundles' },
    { id: 'plans', en: 'Plans', tr: 'Planlar', anchor: 'collections-plans' },
  ],
  benchmark: [
    { id: 'leaderboard', en: 'Leaderboard', tr: 'Sıralama', anchor: 'benchmark-leaderboard' },
    { id: 'trends', en: 'Trends', tr: 'Eğilimler', anchor: 'benchmark-trends' },
    { id: 'field', en: 'Field reports', tr: 'Saha raporları', anchor: 'benchmark-field' },
  ],
  community: [
    { id: 'discussions', en: 'Discussions', tr: 'Tartışmalar' },
    { id: 'communities', en: 'Communities', tr: 'Topluluklar' },
    { id: 'mine', en: 'My communities', tr: 'Topluluklarım' },
    { id: 'comments', en: 'Skill comments', tr: 'Skill yorumları' },
    { id: 'people', en: 'People', tr: 'Kişiler' },
    { id: 'messages', en: 'Messages', tr: 'Mesajlar' },
  ],
  settings: [
    { id: 'general', en: 'General', tr: 'Genel', anchor: 'settings-appearance' },
    { id: 'agents', en: 'Agents', tr: 'Ajanlar', anchor: 'settings-agents' },
    { id: 'reports', en: 'Reports', tr: 'Raporlar', anchor: 'settings-reports' },
    { id: 'installed', en: 'Installed tools', tr: 'Kurulu araçlar', anchor: 'settings-installed' },
    { id: 'activity', en: 'Activity', tr: 'Geçmiş', anchor: 'settings-activity' },
  ],
};

export function isTab(view: string): view is TabId {
  return TABS.some((tab) => tab.id === view);
}

export function isArea(view: string): view is AreaId {
  return AREAS.some((area) => area.id === view);
}

/** The label of a tab or an area, in the current language; none for other views. */
export function placeLabel(view: string): string | null {
  const place = [...TABS, ...AREAS].find((entry) => entry.id === view);
  return place ? pickText(place.en, place.tr) : null;
}

export function sectionLabel(entry: SectionEntry): string {
  return pickText(entry.en, entry.tr);
}

/** The section shown in `view`: the stored one while the view has it, else the view's first. */
export function currentSection(view: string, stored: ReadonlyMap<string, string>): string | null {
  const entries = SECTIONS[view] ?? [];
  const chosen = stored.get(view);
  if (chosen !== undefined && entries.some((entry) => entry.id === chosen)) return chosen;
  return entries[0]?.id ?? null;
}

export interface Route {
  view: string;
  settingsFocus?: SettingsFocus;
  favoritesOnly?: boolean;
  kind?: 'skill' | 'mcp';
  communitySection?: 'people' | 'messages';
}

export function routeFor(name: string): Route {
  switch (name) {
    case 'agents':
    case 'installed':
    case 'activity':
      return { view: 'settings', settingsFocus: name };
    case 'favorites':
      return { view: 'library', favoritesOnly: true };
    case 'skills':
      return { view: 'library', kind: 'skill' };
    case 'mcp':
      return { view: 'library', kind: 'mcp' };
    case 'people':
    case 'messages':
      return { view: 'community', communitySection: name };
    default:
      return { view: name };
  }
}

export type FrameMode = { kind: 'deep' } | { kind: 'area'; area: AreaId } | { kind: 'tabs'; tab: TabId };

export interface ModeInputs {
  view: string;
  deepOpen: boolean;
  setupShown: boolean;
  loadFailed: boolean;
}

export function frameMode({ view, deepOpen, setupShown, loadFailed }: ModeInputs): FrameMode {
  if (deepOpen && !setupShown && !loadFailed) return { kind: 'deep' };
  if (isArea(view)) return { kind: 'area', area: view };
  return { kind: 'tabs', tab: isTab(view) ? view : 'library' };
}

/** The transition of a tab change: forward when `next` stands right of `current` in the dock. */
export function tabDirection(current: string, next: string): 'tab-forward' | 'tab-back' {
  const order = (view: string) => TABS.findIndex((tab) => tab.id === view);
  return order(next) > order(current) ? 'tab-forward' : 'tab-back';
}
