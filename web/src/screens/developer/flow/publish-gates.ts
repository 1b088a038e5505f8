// What stands between a draft and "Publish": the account, the e-mail of a seller and the seller
// account itself; and the check of a seller application before it is sent.
import { SITE_HOST } from '../../../config/build-settings';
import { countLabel, formatNumber, pickText } from '../../../i18n';
import { gateOf, type SessionSnapshot } from '../../../ipc/session-store';
import type { SkillDraft } from '../drafts';
import { draft_size_text } from './publish-summary';

/** The seller account as the gate knows it: loading, a failed load, or the site's status. */
export type SellerState = { kind: 'loading' } | { kind: 'failed'; text: string } | { kind: 'known'; status: string };

/** What the seller gate shows for a known status: nothing, the review text or the form. */
export type SellerView = 'review' | 'reapply' | 'apply';

export type PublishGate =
  | { kind: 'signin'; checking: boolean }
  | { kind: 'email' }
  | { kind: 'seller'; seller: SellerState };

export const SELLER_APPROVED = 'onayli';
export const SELLER_IN_REVIEW = 'basvuru';
const SELLER_ENDED = new Set(['red', 'iptal']);

/** The seller gate of a status, or null for an approved seller. */
export function seller_view(status: string): SellerView | null {
  if (status === SELLER_APPROVED) return null;
  if (status === SELLER_IN_REVIEW) return 'review';
  return SELLER_ENDED.has(status) ? 'reapply' : 'apply';
}

export interface GateInput {
  session: SessionSnapshot;
  paid: boolean;
  /** The site answered the last paid publish that the e-mail is not confirmed. */
  siteSaysUnverified: boolean;
  seller: SellerState;
}

/** The first gate that applies, or null when the draft may be published. */
export function publish_gate({ session, paid, siteSaysUnverified, seller }: GateInput): PublishGate | null {
  const account = gateOf(session);
  if (account === 'checking' || account === 'signin') return { kind: 'signin', checking: account === 'checking' };
  if (!paid) return null;
  if (account === 'verify' || siteSaysUnverified) return { kind: 'email' };
  if (seller.kind === 'known' && seller_view(seller.status) === null) return null;
  return { kind: 'seller', seller };
}

/** The seller gate needs the site's seller record: the session is in and the e-mail confirmed. */
export function needs_seller_record(input: Omit<GateInput, 'seller'>): boolean {
  return publish_gate({ ...input, seller: { kind: 'loading' } })?.kind === 'seller';
}

export const PITCH_MIN = 30;
export const PITCH_MAX = 600;
const LINKS_MAX = 3;
const LINK = /^https:\/\/\S{4,200}$/u;

export type ApplicationCheck = { ok: true; pitch: string; links: string[] } | { ok: false; message: string };

/** The client's check of a seller application: the pitch's length, then the links. */
export function check_application(pitchText: string, linksText: string): ApplicationCheck {
  const pitch = pitchText.trim();
  if (pitch.length < PITCH_MIN || pitch.length > PITCH_MAX) {
    return { ok: false, message: pickText('Write 30 to 600 characters about yourself.', 'Kendin hakkında 30 ile 600 karakter arası yaz.') };
  }
  const links = linksText.split(/\s+/u).filter((part) => part !== '');
  if (links.length > LINKS_MAX || links.some((link) => !LINK.test(link))) {
    return {
      ok: false,
      message: pickText('Add up to 3 links, each starting with https://.', 'Her biri https:// ile başlayan en fazla 3 bağlantı ekle.'),
    };
  }
  return { ok: true, pitch, links };
}

/** The line shown while a draft is sent: the upload of a paid one, the request of a free one. */
export function sending_text(draft: Pick<SkillDraft, 'skill' | 'files'>, paid: boolean): string {
  if (!paid) return pickText(`Sending to ${SITE_HOST}…`, `${SITE_HOST} adresine gönderiliyor…`);
  const count = draft.files.length + 1;
  const size = draft_size_text(draft);
  return pickText(
    `Uploading ${countLabel(count, ['file', 'files'], '')} (${size})…`,
    `${formatNumber(count)} dosya yükleniyor (${size})…`,
  );
}
