// The permission model of community management: the moderator bits, what the viewer may do by
// the community record, the management sections and people lists that follow, and the
// arithmetic of ticking one permission.
import { pickText } from '../../i18n/text';
import type { CommunityDetail } from '../../ipc/community-types';
import type { PeopleList } from '../../ipc/manage-types';

export type PermissionKey = 'requests' | 'members' | 'topics' | 'chat' | 'edit' | 'insights' | 'announce';

export interface PermissionBit {
  key: PermissionKey;
  bit: number;
  label: () => string;
  hint: () => string;
}

/** The seven bits in the order the permission editor lists them. */
export const PERMISSION_BITS: readonly PermissionBit[] = [
  {
    key: 'requests',
    bit: 1,
    label: () => pickText('Approve join requests', 'Katılma isteklerini onayla'),
    hint: () => pickText('Requests and invitations in an approval community', 'Onaylı toplulukta istekler ve davetler'),
  },
  {
    key: 'members',
    bit: 2,
    label: () => pickText('Remove and ban members', 'Üye çıkar ve yasakla'),
    hint: () => pickText('Cannot remove the owner or other moderators', 'Sahibi ve öbür moderatörleri çıkaramaz'),
  },
  {
    key: 'topics',
    bit: 4,
    label: () => pickText('Pin, close and delete topics', 'Konuları sabitle, kapat, sil'),
    hint: () => pickText('A deleted topic is recorded in the log', 'Silinen konu kayda geçer'),
  },
  {
    key: 'chat',
    bit: 8,
    label: () => pickText('Delete chat messages', 'Sohbet mesajı sil'),
    hint: () => pickText('Slow mode does not apply to them', 'Yavaş mod ona işlemez'),
  },
  {
    key: 'edit',
    bit: 16,
    label: () => pickText('About, rules and pictures', 'Hakkında, kurallar ve görseller'),
    hint: () => pickText('Name, address and visibility stay with the owner', 'Ad, adres ve görünürlük yalnız sahipte'),
  },
  {
    key: 'insights',
    bit: 32,
    label: () => pickText('See insights', 'İstatistikleri gör'),
    hint: () => pickText('Totals only, no people', 'Yalnız toplamlar, kişi yok'),
  },
  {
    key: 'announce',
    bit: 64,
    label: () => pickText('Post announcements for the community', 'Topluluk adına duyuru paylaş'),
    hint: () => pickText('Writes in the announcement channel', 'Duyuru kanalına yazar'),
  },
];

/** The seven bits together; also what a moderator listed without a value holds. */
export const ALL_PERMISSIONS = 127;
/** Requests, members, topics and chat: what a new moderator starts with. */
export const FIRST_FOUR_PERMISSIONS = 15;
export const MOST_MODERATORS = 10;

export interface Capabilities {
  manage: boolean;
  owner: boolean;
  frozen: boolean;
  editInfo: boolean;
  editIdentity: boolean;
  media: boolean;
  remove: boolean;
  requests: boolean;
  members: boolean;
  roles: boolean;
  transfer: boolean;
  topics: boolean;
  chat: boolean;
  insights: boolean;
  log: boolean;
}

type CapabilitySource = Pick<CommunityDetail, 'can' | 'me' | 'mark'>;

export function capabilitiesOf(community: CapabilitySource): Capabilities {
  const { can } = community;
  const owner = can.owner;
  const manage = can.manage || owner;
  const held = manage ? can.perms : 0;
  const has = (bit: number) => owner || (held & bit) !== 0;
  return {
    manage,
    owner,
    frozen: community.me?.state === 'uye' && !can.post,
    editInfo: has(16),
    editIdentity: owner,
    media: has(16),
    remove: owner,
    requests: has(1),
    members: has(2),
    roles: owner,
    transfer: owner && community.mark !== 'resmi',
    topics: has(4),
    chat: has(8),
    insights: has(32),
    log: owner,
  };
}

export type ManageSection = 'settings' | 'members' | 'insights' | 'log';

export function sectionsOfCapabilities(caps: Capabilities): ManageSection[] {
  if (!caps.manage) return [];
  const sections: ManageSection[] = [];
  if (caps.editInfo) sections.push('settings');
  if (caps.requests || caps.members || caps.roles) sections.push('members');
  if (caps.insights) sections.push('insights');
  if (caps.log) sections.push('log');
  return sections;
}

/** The management sections the viewer may open; none without the right to manage. */
export const manageSections = (community: CommunityDetail): readonly ManageSection[] => sectionsOfCapabilities(capabilitiesOf(community));

export function manageSectionLabel(section: ManageSection): string {
  switch (section) {
    case 'settings':
      return pickText('Settings', 'Ayarlar');
    case 'members':
      return pickText('Members', 'Üyeler');
    case 'insights':
      return pickText('Insights', 'İstatistikler');
    default:
      return pickText('Log', 'Kayıt');
  }
}

/** The section asked for when it is open to the viewer, else the first one. */
export function shownSection(sections: readonly ManageSection[], asked: string | null | undefined): ManageSection | null {
  const found = sections.find((section) => section === asked);
  return found ?? sections[0] ?? null;
}

export function peopleListsOf(caps: Capabilities): PeopleList[] {
  const lists: PeopleList[] = [];
  if (caps.requests || caps.members || caps.roles) lists.push('uye');
  if (caps.requests) lists.push('istek', 'davet');
  if (caps.members) lists.push('yasakli');
  return lists;
}

/** The permission value after ticking (`on`) or clearing one bit. */
export const tickedPermissions = (old: number, bit: number, on: boolean): number => (on ? old | bit : old & ~bit) & ALL_PERMISSIONS;

/** A moderator's listed value; a missing one counts as every permission. */
export const listedPermissions = (perms: number | null | undefined): number => (typeof perms === 'number' ? perms : ALL_PERMISSIONS);

export const heldPermissionCount = (perms: number): number => PERMISSION_BITS.filter(({ bit }) => (perms & bit) !== 0).length;
