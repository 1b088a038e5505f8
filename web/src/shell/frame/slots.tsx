// The slot table: the screen, dialog, top-bar piece, link parser or hook that fills each slot of
// the contract (slot-contract.tsx). It imports the screens, so only the app's root imports it
// and places it in the slots (main.tsx); a review page spreads it under its own stand-ins, or
// renders a piece alone below no provider, which reads this table once it is loaded. A slot
// whose owner has not arrived keeps the contract's placeholder.
import { showToast } from '../toast-channel';
import { EntryScreen } from '../../screens/account/entry-screen';
import { AccountDashboardSlot } from '../../screens/account/account-dashboard';
import { SignInDialogSlot } from '../../screens/account/sign-in-dialog';
import {
  UpdateButton,
  UpdateIsland,
  UpdateOverlay,
  UpdateSettingsCard,
  updatedNotice,
  useUpdateController,
  useUpdateOffer,
} from '../../screens/app-update';
import type { Release } from '../../screens/app-update/update-types';
import { AgentsPanelSlot } from '../../screens/agents/agents-section';
import { ActivityPanelSlot } from '../../screens/installer/activity-panel';
import { InstalledPanelSlot } from '../../screens/installer/installed-panel';
import { InstallIslandSlot } from '../../screens/installer/install-island';
import { InstallQueuePanelSlot } from '../../screens/installer/install-queue-panel';
import { PickAgentDialogSlot } from '../../screens/installer/pick-agent-dialog';
import { ReportsPanelSlot } from '../../screens/agents/reports-section';
import { BenchmarkScreen } from '../../screens/benchmark/benchmark-screen';
import { ItemPeek } from '../../screens/catalog/peek/item-peek';
import { ToolDialog } from '../../screens/catalog/tool/tool-dialog';
import { ToolPage } from '../../screens/catalog/tool/tool-page';
import { useToolInstall } from '../../screens/catalog/tool/tool-install-store';
import { PersonBadges } from '../../screens/communities/badges/person-badges';
import { CommunityHub } from '../../screens/communities/community-hub';
import { ChatModActions, ManageMenuSlot, ManagePanel, manageSections, TopicModActions } from '../../screens/community-manage';
import { parseCommunityLink } from '../../screens/communities/community-link';
import { AccountActivitySlot } from '../../screens/discussions/own-lists';
import { DiscussionStateSlot, SkillCommentsSlot, TopicComposerSlot, TopicListSlot } from '../../screens/discussions';
import { NotificationsBellSlot } from '../../screens/notifications/notifications-bell';
import { notificationStore } from '../../screens/notifications/notification-store';
import { useUnreadCounts } from '../../screens/notifications/use-notifications';
import { BundleSheetSlot, BundlesSectionSlot, PlansSectionSlot } from '../../screens/market/market-slots';
import { HelpDeskSlot } from '../../screens/support/help-desk';
import { NewsPanelSlot, PicksPanelSlot, PublishersPanelSlot, SupportCard } from '../../screens/official';
import { parseSupportLink } from '../../screens/support/support-link';
import { useBlockedPeople } from '../../screens/people/blocked-people';
import { parsePeopleLink } from '../../screens/people/people-link';
import { PeopleMessagesScreen } from '../../screens/people/people-messages-screen';
import { PrivacyPanelSlot } from '../../screens/people/privacy/privacy-panel';
import { CollectionsScreen } from '../../screens/catalog/collections/collections-screen';
import { DeveloperPortal } from '../../screens/developer/portal/developer-portal';
import { DeveloperUpdates, ToolUpdates, UpdatesPanelSlot, useLatestUpdate, useLatestVersions } from '../../screens/updates';
import { QuickSearchSlot } from '../quick-search/quick-search';
import { FirstRunSetupSlot } from '../first-run/first-run-setup';
import { LibraryScreen } from '../../screens/catalog/browse/library-screen';
import { SettingsPageSlot } from '../settings/settings-page';
import { SplashSlot } from '../splash/splash';
import { CompanionRootSlot } from '../../companion/companion-root';
import { UsageFeedbackSlot } from '../measurement/measurement-feedback';
import { placeholderSlots, type Slots } from './slot-contract';
import { FindSkillEntry } from './find-skill-entry';

// The contract's names, for a review page that builds its stand-ins on this table.
export { SlotsProvider, type DialogSlotProps, type ScreenSlotProps, type Slots } from './slot-contract';

const showUpdated = (release: Release) => showToast(updatedNotice(release));

/** The update controller, with a toast when the program was updated. */
function useUpdateWithNotice(installing: boolean): void {
  useUpdateController(installing, showUpdated);
}

export const slots: Slots = {
  ...placeholderSlots,
  EntryScreen,
  LibraryScreen,
  CollectionsScreen,
  BundleSheet: BundleSheetSlot,
  BundlesSection: BundlesSectionSlot,
  PlansSection: PlansSectionSlot,
  BenchmarkScreen,
  DeveloperPortal,
  PeopleMessagesScreen,
  CommunityScreen: CommunityHub,
  TopicList: TopicListSlot,
  ManagePanel,
  ManageMenu: ManageMenuSlot,
  manageSections,
  TopicModActions,
  ChatModActions,
  SkillComments: SkillCommentsSlot,
  TopicComposer: TopicComposerSlot,
  DiscussionState: DiscussionStateSlot,
  AccountDashboard: AccountDashboardSlot,
  AccountActivity: AccountActivitySlot,
  HelpDesk: HelpDeskSlot,
  NewsPanel: NewsPanelSlot,
  PicksPanel: PicksPanelSlot,
  PublishersPanel: PublishersPanelSlot,
  SupportCard,
  UpdatesPanel: UpdatesPanelSlot,
  ToolUpdates,
  DeveloperUpdates,
  SettingsPage: SettingsPageSlot,
  PrivacyPanel: PrivacyPanelSlot,
  AgentsPanel: AgentsPanelSlot,
  ReportsPanel: ReportsPanelSlot,
  InstalledPanel: InstalledPanelSlot,
  ActivityPanel: ActivityPanelSlot,
  UsageFeedback: UsageFeedbackSlot,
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
  PersonBadges: PersonBadges,
  parsePeopleLink,
  parseSupportLink,
  parseCommunityLink,
  useToolInstall,
  useLatestUpdate,
  useLatestVersions,
  useUnreadCounts,
  useUpdateOffer,
  useUpdateController: useUpdateWithNotice,
  useBlockedPeople,
  refreshNotifications: (delayMs) => notificationStore.requestRefresh(delayMs),
  setNotificationCount: (counts) => notificationStore.overrideCounts(counts),
};

