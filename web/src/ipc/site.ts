// The site module: one function per site command of the account, session, shelf, discussion,
// notification, bundle, checkout, flow, submission, developer, support and official content areas, each answering what its
// command answers, and the two site events. Missing optional values are sent as null.
import type { CommandArgumentList, SiteCommandName } from './commands';
import { isDesktop, listen } from './shell-adapter';
import { siteCall } from './site-call';
import type { NewTicketDraft } from './support-types';
import type { MemberAction, PeopleList, TopicModeration } from './manage-types';
import type { FlowEvent, FlowRequest, SessionView } from './types';

export { siteMode, siteCall, SiteFailure, toSiteError } from './site-call';
export { SITE_ERROR_KINDS, siteErrorText, type SiteErrorKind, type SiteErrorRecord } from './site-errors';

export const SESSION_EVENT = 'site-session';
export const FLOW_EVENT = 'site-flow';

type Listener<T> = (payload: T) => void;

const previewSessionListeners = new Set<Listener<SessionView>>();
const previewFlowListeners = new Set<Listener<FlowEvent>>();

function subscribe<T>(event: string, kept: Set<Listener<T>>, listener: Listener<T>): Promise<() => void> {
  if (isDesktop) return listen<T>(event, listener);
  // Outside the desktop nothing ever sends these events; the listener is only kept.
  kept.add(listener);
  return Promise.resolve(() => {
    kept.delete(listener);
  });
}

/** Listens to "site-session"; answers a promise of the unsubscribe function. */
export function onSiteSession(listener: Listener<SessionView>): Promise<() => void> {
  return subscribe(SESSION_EVENT, previewSessionListeners, listener);
}

/** Listens to "site-flow"; answers a promise of the unsubscribe function. */
export function onSiteFlow(listener: Listener<FlowEvent>): Promise<() => void> {
  return subscribe(FLOW_EVENT, previewFlowListeners, listener);
}

export interface RegisterForm {
  name: string;
  email: string;
  password: string;
  locale?: string | null;
  [field: string]: unknown;
}

export interface TopicDraft {
  skill?: string | null;
  [field: string]: unknown;
}

export interface CommentDraft {
  kind?: string | null;
  parent?: string | null;
  [field: string]: unknown;
}

export interface BundleFilter {
  q?: string | null;
  agent?: string | null;
}

/** A paid upload: exactly these keys, SKILL.md first among the files. */
export interface PaidSubmission {
  title: string;
  summary: string;
  price: number;
  agents: string[];
  category: string;
  files: { path: string; content: string }[];
}

export interface FreeSubmission {
  repo: string;
  note?: string | null;
  agents?: string[] | null;
}

export const siteSession = () => siteCall('site_session');
export const siteMe = () => siteCall('site_me');
export const siteLogin = (email: string, password: string, locale?: string | null) =>
  siteCall('site_login', { email, password, locale: locale ?? null });
export const siteRegister = (form: RegisterForm) =>
  siteCall('site_register', { ...form, locale: form.locale ?? null });
export const siteLogout = () => siteCall('site_logout');
export const siteResendVerification = (locale?: string | null) =>
  siteCall('site_resend_verification', { locale: locale ?? null });
export const siteVerifyEmail = (link: string) => siteCall('site_verify_email', { link });
export const siteForgotPassword = (email: string, locale?: string | null) =>
  siteCall('site_forgot_password', { email, locale: locale ?? null });
export const siteResetPassword = (link: string, password: string) =>
  siteCall('site_reset_password', { link, password });
export const siteAccountUpdate = (action: object) => siteCall('site_account_update', { action });
export const siteMyTopics = () => siteCall('site_my_topics');
export const siteMyComments = () => siteCall('site_my_comments');
export const siteMyProducts = () => siteCall('site_my_products');
export const siteShelf = () => siteCall('site_shelf');
export const siteShelfAdd = (skill: string) => siteCall('site_shelf_add', { skill });
export const siteShelfRemove = (skill: string) => siteCall('site_shelf_remove', { skill });
export const siteTopicCreate = (topic: TopicDraft) =>
  siteCall('site_topic_create', { topic: { ...topic, skill: topic.skill ?? null } });
export const siteCommentCreate = (comment: CommentDraft) =>
  siteCall('site_comment_create', {
    comment: { ...comment, kind: comment.kind ?? null, parent: comment.parent ?? null },
  });
export const siteVote = (kind: 'topic' | 'comment', id: string) => siteCall('site_vote', { kind, id });
export const siteCommunityTopics = (id: string, options: { search?: string; page?: number } = {}) =>
  siteCall('site_community_topics', { id, q: options.search ? options.search : null, sort: null, page: options.page ?? 1 });
export const siteCommunityTopic = (id: string) => siteCall('site_community_topic', { id });
export const siteCommunityTopicCreate = (id: string, topic: { title: string; text: string }) =>
  siteCall('site_community_topic_create', { id, title: topic.title, body: topic.text });
export const siteCommunityReplies = (topic: string) => siteCall('site_community_replies', { topic });
export const siteNotifications = () => siteCall('site_notifications');
export const siteNotificationsRead = () => siteCall('site_notifications_read');
export const siteBundles = (filter: BundleFilter = {}) =>
  siteCall('site_bundles', { q: filter.q ?? null, agent: filter.agent ?? null });
export const siteBundle = (id: string, page = 1) => siteCall('site_bundle', { id, page });
export const siteBundleUnlock = (id: string) => siteCall('site_bundle_unlock', { id });
export const siteCheckoutStart = (item: unknown) => siteCall('site_checkout_start', { item });
export const siteFlowOpen = (request: FlowRequest) => siteCall('site_flow_open', { request });
export const siteFlowClose = () => siteCall('site_flow_close');
export const siteSubmitFree = (submission: FreeSubmission) =>
  siteCall('site_submit_free', {
    repo: submission.repo,
    note: submission.note ?? null,
    agents: submission.agents ?? null,
  });
export const siteSubmitPaid = (submission: PaidSubmission) => siteCall('site_submit_paid', { submission });
export const siteDeveloper = () => siteCall('site_developer');
export const siteDeveloperApply = (pitch: string, links: unknown) =>
  siteCall('site_developer_apply', { pitch, links });
export const siteSupportDesk = () => siteCall('site_support_desk');
export const siteTicket = (id: string) => siteCall('site_ticket', { id });
export const siteTicketCreate = (ticket: NewTicketDraft) => siteCall('site_ticket_create', { ticket: { ...ticket } });
export const siteTicketReply = (id: string, body: string) => siteCall('site_ticket_reply', { id, body });
export const siteTicketClose = (id: string) => siteCall('site_ticket_close', { id });
export const siteTicketAllowPublic = (id: string) => siteCall('site_ticket_allow_public', { id });

export const siteManagePage = (id: string) => siteCall('site_manage_page', { id });
export const siteManageEdit = (id: string, edit: unknown) => siteCall('site_manage_edit', { id, edit });
export const siteManageDelete = (id: string) => siteCall('site_manage_delete', { id });
export const siteManageMediaUpload = (id: string, kind: 'avatar' | 'cover', dataUrl: string) =>
  siteCall('site_manage_media_upload', { id, kind, dataUrl });
export const siteManageMediaRemove = (id: string, kind: 'avatar' | 'cover') => siteCall('site_manage_media_remove', { id, kind });
export const siteManageMembers = (id: string, list: PeopleList, team = false, before: string | null = null) =>
  siteCall('site_manage_members', { id, list, team, before });
export const siteManageMember = (id: string, action: MemberAction) => siteCall('site_manage_member', { id, action });
export const siteManageInsights = (id: string, days: number) => siteCall('site_manage_insights', { id, days });
export const siteManageAudit = (id: string, before: string | null = null) => siteCall('site_manage_audit', { id, before });
export const siteManageTopic = (topic: string, action: TopicModeration) => siteCall('site_manage_topic', { topic, action });
export const siteManageChatDelete = (id: string, message: number) => siteCall('site_manage_chat_delete', { id, message });

// The official community's content: news pages, the staff's picks, the publishers and follows.
type OfficialCommandName = Extract<SiteCommandName, `site_official_${string}` | 'site_follow' | 'site_follows'>;
export const callOfficialCommand = <C extends OfficialCommandName>(command: C, ...args: CommandArgumentList<C>) =>
  siteCall(command, ...args);
export const loadNews = (page = 1) => callOfficialCommand('site_official_news', { page });
export const loadPicks = () => callOfficialCommand('site_official_picks');
export const loadPublishers = (filter = 'hepsi', page = 1) => callOfficialCommand('site_official_publishers', { filter, page });
export const loadFollows = (users: readonly string[]) => callOfficialCommand('site_follows', { users: [...users] });
export const setFollow = (user: string, on: boolean) => callOfficialCommand('site_follow', { user, on });
