// The command names, argument keys and answers of the command-call layer. Names and keys come
// from the program's command table through the generated command map, so a call that names a
// command or an argument key the table lacks does not compile; the answers are the interface's
// own types of what those commands send back.
import type { CommandMap } from './generated/command-map';
import type { BenchmarkMarket, BenchmarkPage } from './benchmark-types';
import type {
  ChatMessage,
  ChatPage,
  CommunityBadges,
  CommunityDetail,
  CommunityList,
  CommunityMemberPage,
  CreatedCommunity,
  Membership,
  MyBadges,
  OfficialCommunity,
  PersonBadge,
} from './community-types';
import type { AuditPage, Insights, ManagedMemberPage, ManagePage, MemberResult } from './manage-types';
import type { CommunityTopic, CommunityTopicPage, Created, PublicCommentPage, PublicTopicPage, TopicReply, VoteResult } from './discussion-types';
import type { FindAgent, InspectResult, LookupOutcome } from './find-types';
import type { MeasurementStatus } from './measurement-status';
import type { FollowResult, FollowState, NewsPage, Pick, PublisherPage } from './official-types';
import type { Inbox, SentMessage, Thread } from './message-types';
import type { BlockPage, BlockResult, ConnectionPage, ConnectionResult, PeoplePage, PeopleSearchPage, Profile, Settings } from './people-types';
import type { Entry, ReportSetup, ReportsSummary, SyncReport } from './report-types';
import type { CreatedTicket, SupportDesk, TicketThread } from './support-types';
import type { AnnounceResult, UpdateRow } from './update-types';
import type {
  AgentHealth,
  CatalogPage,
  InstalledRecord,
  Item,
  LogoutResult,
  Me,
  Overview,
  Preferences,
  SessionView,
  ShelfEntry,
  SourceAnswer,
  SubmittedRepo,
} from './types';

export type CommandName = keyof CommandMap;

/** The argument keys of a command, in no particular order. */
export type CommandArgumentKey<C extends CommandName> = CommandMap[C]['keys'][number];

/** The commands that answer through the site command wrapper: those of the site areas. */
export type SiteCommandName = {
  [C in CommandName]: CommandMap[C]['subsystem'] extends `site_${string}` ? C : never;
}[CommandName];

/** One JSON argument object with every key of the command (an absent optional value is null). */
export type CommandArguments<C extends CommandName> = { [K in CommandArgumentKey<C>]: unknown };

/** The arguments after the command's name: none for a command without keys, else the object. */
export type CommandArgumentList<C extends CommandName> = [CommandArgumentKey<C>] extends [never]
  ? [args?: Record<string, never>]
  : [args: CommandArguments<C>];

/** A map of answers keyed only by command names of the table. */
export type AnswersOf<T extends { [K in keyof T]: K extends CommandName ? unknown : never }> = T;

/**
 * The answers the interface reads, by command. A command left out answers `unknown`; `void`
 * marks a command whose answer (null) nobody reads.
 */
export type CommandAnswers = AnswersOf<{
  add_favorites: string[];
  agent_health: AgentHealth[];
  benchmark_market: BenchmarkMarket;
  find_agents: FindAgent[];
  find_inspect: InspectResult;
  find_lookup: LookupOutcome;
  find_pick_folder: string | null;
  get_item: Item | null;
  get_measurement_status: MeasurementStatus;
  install_item: InstalledRecord;
  measurement_feedback: void;
  measurement_forget: MeasurementStatus;
  open_document_link: void;
  open_folder: void;
  open_source: void;
  overview: Overview;
  query_catalog: CatalogPage;
  read_community: PublicTopicPage;
  read_community_comments: PublicCommentPage;
  read_benchmark: BenchmarkPage;
  repair_install: InstalledRecord;
  report_setup: ReportSetup;
  reports_list: Entry[];
  reports_summary: ReportsSummary;
  reports_sync: SyncReport;
  resolve_catalog_item: Item;
  save_preferences: Preferences;
  site_account_update: Me;
  site_badges: PersonBadge[];
  site_communities: CommunityList;
  site_communities_mine: CommunityList;
  site_community: CommunityDetail;
  site_comment_create: Created;
  site_community_badges: CommunityBadges;
  site_community_chat: ChatPage;
  site_community_chat_delete: void;
  site_community_chat_read: void;
  site_community_chat_report: void;
  site_community_chat_send: ChatMessage;
  site_community_create: CreatedCommunity;
  site_community_media: string;
  site_community_members: CommunityMemberPage;
  site_community_membership: Membership;
  site_manage_audit: AuditPage;
  site_manage_chat_delete: void;
  site_manage_delete: void;
  site_manage_edit: void;
  site_manage_insights: Insights;
  site_manage_media_remove: void;
  site_manage_media_upload: string;
  site_manage_member: MemberResult;
  site_manage_members: ManagedMemberPage;
  site_manage_page: ManagePage;
  site_manage_topic: void;
  site_community_my_badges: MyBadges;
  site_community_official: OfficialCommunity | null;
  site_community_replies: TopicReply[];
  site_community_report: void;
  site_community_topic: CommunityTopic;
  site_community_topic_create: Created;
  site_community_topics: CommunityTopicPage;
  site_community_updates: UpdateRow[];
  site_community_visit: void;
  site_follow: FollowResult;
  site_follows: FollowState;
  site_flow_close: void;
  site_flow_open: string;
  site_forgot_password: void;
  site_login: Me;
  site_my_updates: UpdateRow[];
  site_skill_updates: UpdateRow[];
  site_announce_update: AnnounceResult;
  site_logout: LogoutResult;
  site_me: Me;
  site_official_news: NewsPage;
  site_official_picks: Pick[];
  site_official_publishers: PublisherPage;
  site_messages_act: void;
  site_messages_inbox: Inbox;
  site_messages_reply: SentMessage;
  site_messages_report: void;
  site_messages_send: SentMessage;
  site_messages_thread: Thread;
  site_messages_undo: void;
  site_people_block: BlockResult;
  site_people_blocks: BlockPage;
  site_people_connect: ConnectionResult;
  site_people_connections: ConnectionPage;
  site_people_directory: PeoplePage;
  site_people_handle: Profile;
  site_people_picture_remove: void;
  site_people_picture_upload: string;
  site_people_pin: void;
  site_people_profile: Profile;
  site_people_profile_update: Profile;
  site_people_report: void;
  site_people_search: PeopleSearchPage;
  site_people_settings: Settings;
  site_people_settings_update: Settings;
  site_register: Me;
  site_resend_verification: void;
  site_reset_password: void;
  site_session: SessionView;
  site_shelf: ShelfEntry[];
  site_support_desk: SupportDesk;
  site_ticket: TicketThread;
  site_ticket_allow_public: void;
  site_ticket_close: void;
  site_ticket_create: CreatedTicket;
  site_ticket_reply: void;
  site_submit_free: SubmittedRepo;
  site_submit_paid: Created;
  site_topic_create: Created;
  site_verify_email: Me;
  site_vote: VoteResult;
  set_install_enabled: InstalledRecord;
  set_measurement_enabled: MeasurementStatus;
  set_report_agent: ReportSetup;
  set_report_collect: ReportSetup;
  set_report_upload: boolean;
  source_read: SourceAnswer;
  toggle_favorite: string[];
  window_toggle_maximize: void;
}>;

export type CommandAnswer<C extends CommandName> = C extends keyof CommandAnswers ? CommandAnswers[C] : unknown;
