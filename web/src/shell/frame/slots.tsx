// The slot table: every screen, dialog and top-bar piece that another part of the interface
// brings. Each entry is replaced when its owner arrives; until then a screen says it is not
// available yet, a top-bar piece shows nothing and a link parser claims no link.
import { createContext, useContext, type ComponentType } from 'react';
import type { Item } from '../../ipc/types';
import { pickText } from '../../i18n/text';
import { AccountDashboardSlot } from '../../screens/account/account-dashboard';
import { SignInDialogSlot } from '../../screens/account/sign-in-dialog';
import { UpdateButton, UpdateIsland, UpdateOverlay, UpdateSettingsCard, useUpdateOffer } from '../../screens/app-update';
import { AgentsPanelSlot } from '../../screens/agents/agents-section';
import { ActivityPanelSlot } from '../../screens/installer/activity-panel';
import { InstalledPanelSlot } from '../../screens/installer/installed-panel';
import { InstallIslandSlot } from '../../screens/installer/install-island';
import { InstallQueuePanelSlot } from '../../screens/installer/install-queue-panel';
import { PickAgentDialogSlot } from '../../screens/installer/pick-agent-dialog';
import { ReportsPanelSlot } from '../../screens/agents/reports-section';
import { ItemPeek } from '../../screens/catalog/peek/item-peek';
import { ToolDialog } from '../../screens/catalog/tool/tool-dialog';
import { ToolPage } from '../../screens/catalog/tool/tool-page';
import { useToolInstall } from '../../screens/catalog/tool/tool-install-store';
import { parseCommunityLink } from '../../screens/communities/community-link';
import { NotificationsBellSlot } from '../../screens/notifications/notifications-bell';
import { useUnreadCounts } from '../../screens/notifications/use-notifications';
import { parseSupportLink } from '../../screens/support/support-link';
import { CollectionsScreen } from '../../screens/catalog/collections/collections-screen';
import { QuickSearchSlot } from '../quick-search/quick-search';
import { SectionHead } from '../settings/kit';
import { FirstRunSetupSlot } from '../first-run/first-run-setup';
import { LibraryScreen } from '../../screens/catalog/browse/library-screen';
import { SettingsPageSlot } from '../settings/settings-page';
import { SplashSlot } from '../splash/splash';
import { CompanionRootSlot } from '../../companion/companion-root';
import type { InstallJob } from '../topbar/install-summary';
import type { ToolInstallState } from './tool-page';
import type { FindSkillButtonProps } from './find-skill-slot';
import { FindSkillEntry } from './find-skill-entry';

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

function NotAvailableScreen({ title }: { title: string }) {
  return (
    <section className="dk-placeholder" aria-label={title}>
      <h1 className="dk-placeholder-title">{title}</h1>
      <p className="dk-placeholder-text">{notAvailableText()}</p>
    </section>
  );
}

function screen(en: string, tr: string): ComponentType<ScreenSlotProps> {
  const Screen = () => <NotAvailableScreen title={pickText(en, tr)} />;
  Screen.displayName = `${en}Placeholder`;
  return Screen;
}


const Nothing: ComponentType<ScreenSlotProps> = () => null;

/** A settings section that another part of the program brings: its section, heading and the notice. */
function panel(sectionId: string, headingId: string, en: string, tr: string): ComponentType<ScreenSlotProps> {
  const Placeholder = () => (
    <section id={sectionId} className="st-section" aria-labelledby={headingId}>
      <SectionHead id={headingId} title={pickText(en, tr)} />
      <p className="dk-placeholder-text">{notAvailableText()}</p>
    </section>
  );
  Placeholder.displayName = `${en.replace(/\W/g, '')}PanelPlaceholder`;
  return Placeholder;
}

/** A link parser of a later screen: answers the route it finds in a URL, or null. */
export type LinkParser = (url: string) => unknown;
const findsNothing: LinkParser = () => null;

/** The install state of the tool page's item and the install into the chosen agents. */
export interface ToolInstall {
  state: ToolInstallState;
  install: () => void;
}

/** Unread community chat and direct messages of the signed-in user. */
export interface UnreadCounts {
  communities: number;
  dm: number;
}

export interface Slots {
  LibraryScreen: ComponentType<ScreenSlotProps>;
  CollectionsScreen: ComponentType<ScreenSlotProps>;
  BenchmarkScreen: ComponentType<ScreenSlotProps>;
  PeopleMessagesScreen: ComponentType<ScreenSlotProps>;
  CommunityScreen: ComponentType<ScreenSlotProps>;
  AccountDashboard: ComponentType<ScreenSlotProps>;
  DeveloperPortal: ComponentType<ScreenSlotProps>;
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
  /** The Find Skill button of the Browse page head, in the desktop app. */
  FindSkillButton: ComponentType<FindSkillButtonProps>;
  parsePeopleLink: LinkParser;
  parseSupportLink: LinkParser;
  parseCommunityLink: LinkParser;
  /** Hook: the install context's answer for the tool page's item; none while it has no answer. */
  useToolInstall: (item: Item | null) => ToolInstall | null;
  /** Hook: the unread counts of the site's inbox. */
  useUnreadCounts: () => UnreadCounts;
  /** Hook: whether the update controller offers an update in the island. */
  useUpdateOffer: () => boolean;
  /** Hook: the install jobs and the cart's size; null keeps the frame's own queue. */
  useInstallJobs: () => { jobs: readonly InstallJob[]; cartCount: number } | null;
}

export const slots: Slots = {
  LibraryScreen,
  CollectionsScreen,
  BenchmarkScreen: screen('Benchmark', 'Benchmark'),
  PeopleMessagesScreen: screen('People and messages', 'Kişiler ve mesajlar'),
  CommunityScreen: screen('Community', 'Topluluk'),
  AccountDashboard: AccountDashboardSlot,
  DeveloperPortal: screen('Developer portal', 'Geliştirici portalı'),
  HelpDesk: screen('Help & support', 'Yardım ve destek'),
  SettingsPage: SettingsPageSlot,
  PrivacyPanel: panel('settings-privacy', 'privacy-title', 'Privacy', 'Gizlilik'),
  AgentsPanel: AgentsPanelSlot,
  ReportsPanel: ReportsPanelSlot,
  InstalledPanel: InstalledPanelSlot,
  ActivityPanel: ActivityPanelSlot,
  UsageFeedback: Nothing,
  UpdateSettingsCard,
  ToolPage,
  FirstRunSetup: FirstRunSetupSlot,
  ItemQuickView: ToolDialog,
  ItemPeek,
  QuickSearch: QuickSearchSlot,
  InstallQueuePanel: InstallQueuePanelSlot,
  PickAgentDialog: PickAgentDialogSlot,
  SignInDialog: SignInDialogSlot,
  Splash: SplashSlot,
  CompanionRoot: CompanionRootSlot,
  UpdateOverlay,
  NotificationsBell: NotificationsBellSlot,
  InstallIsland: InstallIslandSlot,
  UpdateIsland,
  UpdateButton,
  FindSkillButton: FindSkillEntry,
  parsePeopleLink: findsNothing,
  parseSupportLink,
  parseCommunityLink,
  useToolInstall,
  useUnreadCounts,
  useUpdateOffer,
  useInstallJobs: () => null,
};

const SlotsContext = createContext<Slots>(slots);

/** Places other entries in the slots below it (a review page's stand-ins, for one). */
export const SlotsProvider = SlotsContext.Provider;

export function useSlots(): Slots {
  return useContext(SlotsContext);
}

