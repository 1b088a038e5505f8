// The slot contract: what the frame and every screen agree on about the slots, and a placeholder
// for each one. Screens and shell pieces import this module, never the table that fills the
// slots (slots.tsx): that table imports the screens, and the app's entry places it at the root.
// Until an owner fills its slot, a screen says it is not available yet, a panel shows its
// heading and the notice, a dialog or top-bar piece shows nothing and a link parser claims no link.
import { createContext, useContext, type ComponentType, type ReactElement, type ReactNode } from 'react';
import type { CommunityDetail } from '../../ipc/community-types';
import type { InstalledRecord, Item } from '../../ipc/types';
import type { SessionStore } from '../../ipc/session-store';
import { pickText } from '../../i18n/text';
import type { ResolvedTheme } from '../../theme/theme';
import { SectionHead } from '../settings/kit';
import type { InstallJob } from '../topbar/install-summary';
import type { UnreadCounts } from '../topbar/unread-marks';
import type { ToolInstallState } from './tool-page';
import type { FindSkillButtonProps } from './find-skill-slot';
import { BundleSheet as BundleSheetPlaceholder, type BundleSheetProps } from '../links/bundle-sheet';

export function notAvailableText(): string {
  return pickText('Not available yet.', 'Henüz kullanılamıyor.');
}

export interface ScreenSlotProps {
  /** What the frame hands the screen; the placeholder reads none of it. */
  [handed: string]: unknown;
}

export interface DialogSlotProps {
  open: boolean;
  onClose: () => void;
  [handed: string]: unknown;
}

/** What the interface's root hands the screen of a user without an active account. */
export interface EntrySlotProps {
  /** The user signed in or registered. */
  account: () => void;
  /** Only in a plain browser: enter the local preview without an account. */
  preview?: () => void;
  theme: ResolvedTheme;
  onToggleTheme: () => void;
  store?: SessionStore;
}

/** A link parser of a later screen: answers the route it finds in a URL, or null. */
export type LinkParser = (url: string) => unknown;

/** The install state of the tool page's item and the install into the chosen agents. */
export interface ToolInstall {
  state: ToolInstallState;
  install: () => void;
}

export type { UnreadCounts };

/** The latest published version of an item: its version and time in milliseconds. */
export interface LatestVersion {
  version: string;
  at: number;
}

/** The tool dialog's "Latest update" fact: version and date, its tooltip, and whether it is new since the install. */
export interface LatestUpdateFact {
  value: string;
  note: string | null;
  newSinceInstall: boolean;
}

/** What the developer portal hands its Updates section. */
export interface DeveloperUpdatesProps {
  /** The repositories ("owner/name") of the developer's live free submissions. */
  repos: string[];
}

export interface Slots {
  /** The screen of a user without an active account. */
  EntryScreen: ComponentType<EntrySlotProps>;
  LibraryScreen: ComponentType<ScreenSlotProps>;
  CollectionsScreen: ComponentType<ScreenSlotProps>;
  BenchmarkScreen: ComponentType<ScreenSlotProps>;
  PeopleMessagesScreen: ComponentType<ScreenSlotProps>;
  CommunityScreen: ComponentType<ScreenSlotProps>;
  /** The discussions' topic list: site-wide, or of one community with a `scope`. */
  TopicList: ComponentType<ScreenSlotProps>;
  /** The latest comments on skills. */
  SkillComments: ComponentType<ScreenSlotProps>;
  /** The new-topic dialog. */
  TopicComposer: ComponentType<DialogSlotProps>;
  /** Holds the discussions' shared state (votes, replies sent, notices) for its children. */
  DiscussionState: ComponentType<{ children?: ReactNode; [handed: string]: unknown }>;
  AccountDashboard: ComponentType<ScreenSlotProps>;
  /** The account page's site activity in place of its favourites card; `favorites` is that card's list. */
  AccountActivity: ComponentType<ScreenSlotProps>;
  DeveloperPortal: ComponentType<ScreenSlotProps>;
  /** The developer portal's Updates section, shown while signed in. */
  DeveloperUpdates: ComponentType<DeveloperUpdatesProps>;
  HelpDesk: ComponentType<ScreenSlotProps>;
  SettingsPage: ComponentType<ScreenSlotProps>;
  PrivacyPanel: ComponentType<ScreenSlotProps>;
  AgentsPanel: ComponentType<ScreenSlotProps>;
  ReportsPanel: ComponentType<ScreenSlotProps>;
  InstalledPanel: ComponentType<ScreenSlotProps>;
  ActivityPanel: ComponentType<ScreenSlotProps>;
  /** The usage feedback of an installed tool in an agent (itemId, toolName, agentId). */
  UsageFeedback: ComponentType<ScreenSlotProps>;
  UpdateSettingsCard: ComponentType<ScreenSlotProps>;
  ToolPage: ComponentType<ScreenSlotProps>;
  FirstRunSetup: ComponentType<ScreenSlotProps>;
  ItemQuickView: ComponentType<DialogSlotProps>;
  ItemPeek: ComponentType<DialogSlotProps>;
  QuickSearch: ComponentType<DialogSlotProps>;
  InstallQueuePanel: ComponentType<DialogSlotProps>;
  PickAgentDialog: ComponentType<DialogSlotProps>;
  SignInDialog: ComponentType<DialogSlotProps>;
  Splash: ComponentType<ScreenSlotProps>;
  CompanionRoot: ComponentType<ScreenSlotProps>;
  UpdateOverlay: ComponentType<ScreenSlotProps>;
  NotificationsBell: ComponentType<ScreenSlotProps>;
  InstallIsland: ComponentType<ScreenSlotProps>;
  UpdateIsland: ComponentType<ScreenSlotProps>;
  UpdateButton: ComponentType<ScreenSlotProps>;
  /** The bundle sheet of the site-link opener (the news screen's bundle target). */
  BundleSheet: ComponentType<BundleSheetProps>;
  /** The Collections page's bundle section body (`onOpen`, `onQueue`, `onSignIn`, `onGetCredits`). */
  BundlesSection: ComponentType<ScreenSlotProps>;
  /** The Collections page's plans and credits body (`onSignIn`). */
  PlansSection: ComponentType<ScreenSlotProps>;
  /** The Find Skill button of the Browse page head, in the desktop app. */
  FindSkillButton: ComponentType<FindSkillButtonProps>;
  /** Sections of a community page (`community`; news also `owner`; news, picks and publishers `onSignIn`). */
  NewsPanel: ComponentType<ScreenSlotProps>;
  PicksPanel: ComponentType<ScreenSlotProps>;
  PublishersPanel: ComponentType<ScreenSlotProps>;
  SupportCard: ComponentType<ScreenSlotProps>;
  /** The skill updates of a community (`communityId`). */
  UpdatesPanel: ComponentType<ScreenSlotProps>;
  /** The Updates card of a tool page, after its About card (`item`). */
  ToolUpdates: ComponentType<{ item: Item }>;
  /** The manage section of a community page (`community`, `section`: the management section to open). */
  ManagePanel: ComponentType<ScreenSlotProps>;
  /** The page head's management menu (`community`; `onOpen(section)` opens the manage section). */
  ManageMenu: ComponentType<ScreenSlotProps>;
  /** A moderator's actions on a community topic and on a chat message. */
  TopicModActions: ComponentType<ScreenSlotProps>;
  ChatModActions: ComponentType<ScreenSlotProps>;
  /** The management sections the user may open for a community; none without the right. */
  manageSections: (community: CommunityDetail) => readonly string[];
  /** A person's badges across communities: `user` an id, or null for the signed-in user's own. */
  PersonBadges: ComponentType<{ user: string | null }>;
  parsePeopleLink: LinkParser;
  parseSupportLink: LinkParser;
  parseCommunityLink: LinkParser;
  /** Hook: the install context's answer for the tool page's item; none while it has no answer. */
  useToolInstall: (item: Item | null) => ToolInstall | null;
  /** Hook: the tool dialog's "Latest update" fact of an item; null when it has none. */
  useLatestUpdate: (itemId: string) => LatestUpdateFact | null;
  /** Hook: the latest published version of each installed item that has one, by item id. */
  useLatestVersions: (records: readonly InstalledRecord[]) => ReadonlyMap<string, LatestVersion>;
  /** Hook: the unread counts of the site's inbox. */
  useUnreadCounts: () => UnreadCounts;
  /** Hook: whether the update controller offers an update in the island. */
  useUpdateOffer: () => boolean;
  /** Hook: follows the program's updates while no item install holds them back (`installing`). */
  useUpdateController: (installing: boolean) => void;
  /** Hook: the install jobs and the cart's size; null keeps the frame's own queue. */
  useInstallJobs: () => { jobs: readonly InstallJob[]; cartCount: number } | null;
  /** Hook: the ids of the people the signed-in user blocked; empty while unknown. */
  useBlockedPeople: () => readonly string[];
  /** Asks the notifications to be read again after the delay (none: at once). */
  refreshNotifications: (delayMs?: number) => void;
  /** Puts counts read elsewhere (the messages' unread count as `dm`) into the notifications. */
  setNotificationCount: (counts: Partial<Record<'dm' | 'communities', number>>) => void;
}

function NotAvailableScreen({ title }: { title: string }) {
  return (
    <section className="dk-placeholder" aria-label={title}>
      <h1 className="dk-placeholder-title">{title}</h1>
      <p className="dk-placeholder-text">{notAvailableText()}</p>
    </section>
  );
}

/** A screen that another part of the program brings: its title and the notice. */
function screen(en: string, tr: string): () => ReactElement {
  const Screen = () => <NotAvailableScreen title={pickText(en, tr)} />;
  Screen.displayName = `${en}Placeholder`;
  return Screen;
}

/** A settings section that another part of the program brings: its section, heading and the notice. */
function panel(sectionId: string, headingId: string, en: string, tr: string): () => ReactElement {
  const Placeholder = () => (
    <section id={sectionId} className="st-section" aria-labelledby={headingId}>
      <SectionHead id={headingId} title={pickText(en, tr)} />
      <p className="dk-placeholder-text">{notAvailableText()}</p>
    </section>
  );
  Placeholder.displayName = `${en.replace(/\W/g, '')}PanelPlaceholder`;
  return Placeholder;
}

/** A section of a screen that another part of the program brings: the notice alone. */
function NotAvailableSection() {
  return <p className="dk-placeholder-text">{notAvailableText()}</p>;
}

/** The developer portal's Updates section until its owner arrives: its heading and the notice. */
function DeveloperUpdatesPlaceholder() {
  return (
    <section className="dk-placeholder-section" aria-labelledby="developer-updates-title">
      <h2 id="developer-updates-title" className="dk-placeholder-heading">
        {pickText('Updates', 'Güncellemeler')}
      </h2>
      <p className="dk-placeholder-text">{notAvailableText()}</p>
    </section>
  );
}

/** A holder without an owner: its children as they are. */
function PassChildren({ children }: { children?: ReactNode }) {
  return <>{children}</>;
}

/** A frame piece, dialog or top-bar piece without an owner: nothing. */
function Nothing(): null {
  return null;
}

/** A section of a community page that another part of the program brings: the notice. */
function CommunitySectionPlaceholder() {
  return <p className="cm-not-yet">{notAvailableText()}</p>;
}

/** The account page's favourites card around the list the page draws. */
function FavoritesCard({ favorites }: ScreenSlotProps) {
  return (
    <article className="ac-panel" aria-label={pickText('Favorites', 'Favoriler')}>
      <h2>{pickText('Favorites', 'Favoriler')}</h2>
      {favorites as ReactNode}
    </article>
  );
}

const findsNothing: LinkParser = () => null;

const NO_SECTIONS: readonly string[] = [];

const NOBODY: readonly string[] = [];

const NO_VERSIONS: ReadonlyMap<string, LatestVersion> = new Map();

/** Every slot with its placeholder: what a tree below no table reads. */
export const placeholderSlots: Slots = {
  EntryScreen: screen('Sign in', 'Giriş yap'),
  LibraryScreen: screen('Browse', 'Göz at'),
  CollectionsScreen: screen('Collections', 'Koleksiyonlar'),
  BenchmarkScreen: screen('Benchmark', 'Benchmark'),
  PeopleMessagesScreen: screen('People and messages', 'Kişiler ve mesajlar'),
  CommunityScreen: screen('Community', 'Topluluk'),
  TopicList: NotAvailableSection,
  SkillComments: NotAvailableSection,
  TopicComposer: Nothing,
  DiscussionState: PassChildren,
  AccountDashboard: screen('Account', 'Hesap'),
  AccountActivity: FavoritesCard,
  DeveloperPortal: screen('Developer portal', 'Geliştirici portalı'),
  DeveloperUpdates: DeveloperUpdatesPlaceholder,
  HelpDesk: screen('Help & support', 'Yardım ve destek'),
  SettingsPage: screen('Settings', 'Ayarlar'),
  PrivacyPanel: panel('settings-privacy', 'privacy-title', 'Privacy', 'Gizlilik'),
  AgentsPanel: panel('settings-agents', 'agents-title', 'Agents', 'Ajanlar'),
  ReportsPanel: panel('settings-reports', 'reports-title', 'Reports', 'Raporlar'),
  InstalledPanel: panel('settings-installed', 'installed-title', 'Installed', 'Kurulu'),
  ActivityPanel: panel('settings-activity', 'activity-title', 'Activity', 'Geçmiş'),
  UsageFeedback: Nothing,
  UpdateSettingsCard: Nothing,
  ToolPage: screen('Tool', 'Araç'),
  FirstRunSetup: Nothing,
  ItemQuickView: Nothing,
  ItemPeek: Nothing,
  QuickSearch: Nothing,
  InstallQueuePanel: Nothing,
  PickAgentDialog: Nothing,
  SignInDialog: Nothing,
  Splash: Nothing,
  CompanionRoot: Nothing,
  UpdateOverlay: Nothing,
  NotificationsBell: Nothing,
  InstallIsland: Nothing,
  UpdateIsland: Nothing,
  UpdateButton: Nothing,
  FindSkillButton: Nothing,
  BundleSheet: BundleSheetPlaceholder,
  BundlesSection: NotAvailableSection,
  PlansSection: NotAvailableSection,
  NewsPanel: CommunitySectionPlaceholder,
  PicksPanel: CommunitySectionPlaceholder,
  PublishersPanel: CommunitySectionPlaceholder,
  SupportCard: CommunitySectionPlaceholder,
  UpdatesPanel: CommunitySectionPlaceholder,
  ToolUpdates: Nothing,
  ManagePanel: CommunitySectionPlaceholder,
  ManageMenu: Nothing,
  TopicModActions: Nothing,
  ChatModActions: Nothing,
  manageSections: () => NO_SECTIONS,
  PersonBadges: Nothing,
  parsePeopleLink: findsNothing,
  parseSupportLink: findsNothing,
  parseCommunityLink: findsNothing,
  useToolInstall: () => null,
  useLatestUpdate: () => null,
  useLatestVersions: () => NO_VERSIONS,
  useUnreadCounts: () => ({ communities: 0, dm: 0 }),
  useUpdateOffer: () => false,
  useUpdateController: () => undefined,
  useInstallJobs: () => null,
  useBlockedPeople: () => NOBODY,
  refreshNotifications: () => undefined,
  setNotificationCount: () => undefined,
};

const SlotsContext = createContext<Slots | null>(null);

/** Places a table in the slots below it: the app's own at its root, a review page's stand-ins. */
export const SlotsProvider = SlotsContext.Provider;

export function useSlots(): Slots {
  return useContext(SlotsContext) ?? placeholderSlots;
}
