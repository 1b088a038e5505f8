// The help desk's words: labels of kinds, statuses and reports with their badge tones, the
// problem texts of the form fields, the error texts by the place that met them, and the wait of
// a rate limit.
import { SITE_HOST } from '../../config/build-settings';
import { formatNumber } from '../../i18n/format';
import { pickText } from '../../i18n/text';
import { siteErrorText, type SiteErrorRecord } from '../../ipc/site-errors';
import type { BadgeTone } from '../../ui';
import { DAILY_MESSAGES, DAILY_REQUESTS, OPEN_LIMIT, type FieldProblem } from './support-rules';

type TextPair = readonly [english: string, turkish: string];
const pick = (pair: TextPair) => pickText(pair[0], pair[1]);
const own = <T>(table: Readonly<Record<string, T>>, key: string): T | undefined => (Object.hasOwn(table, key) ? table[key] : undefined);

const KIND_LABELS: Readonly<Record<string, TextPair>> = {
  sorun: ['Problem', 'Sorun'],
  sikayet: ['Complaint', 'Şikâyet'],
  oneri: ['Suggestion', 'Öneri'],
  hesap: ['Account and payments', 'Hesap ve ödeme'],
};

export function kindLabel(kind: string): string {
  return pick(own(KIND_LABELS, kind) ?? ['Request', 'Kayıt']);
}

export function kindDescription(kind: string, host: string = SITE_HOST): string {
  switch (kind) {
    case 'sorun':
      return pickText(`Something in the app or on ${host} does not work.`, `Uygulamada ya da ${host} üzerinde bir şey çalışmıyor.`);
    case 'sikayet':
      return pickText('About a person, a community or content. Only the ZUV team reads it.', 'Bir kişi, topluluk ya da içerik hakkında. Yalnız ZUV ekibi okur.');
    case 'oneri':
      return pickText('An idea that would make ZUV skills better.', 'ZUV skills’i daha iyi yapacak bir fikir.');
    default:
      return pickText('Sign-in, credits, plans, purchases or refunds.', 'Giriş, krediler, planlar, satın almalar ya da iadeler.');
  }
}

export interface BadgeText {
  text: string;
  tone: BadgeTone;
}

export function statusBadge(status: string): BadgeText {
  if (status === 'inceleme') return { text: pickText('In review', 'İncelemede'), tone: 'info' };
  if (status === 'cozuldu') return { text: pickText('Resolved', 'Çözüldü'), tone: 'success' };
  return { text: pickText('Open', 'Açık'), tone: 'outline' };
}

const TARGET_LABELS: Readonly<Record<string, TextPair>> = {
  kisi: ['Person', 'Kişi'],
  yorum: ['Comment', 'Yorum'],
  guncelleme: ['Update', 'Güncelleme'],
  konu: ['Topic', 'Konu'],
  mesaj: ['Direct message', 'Mesaj'],
  topluluk: ['Community', 'Topluluk'],
  sohbet: ['Chat message', 'Sohbet mesajı'],
};

export function reportTargetLabel(target: string): string {
  return pick(own(TARGET_LABELS, target) ?? ['Content', 'İçerik']);
}

const REASON_LABELS: Readonly<Record<string, TextPair>> = {
  spam: ['Spam', 'Spam'],
  taciz: ['Harassment', 'Taciz'],
  uygunsuz: ['Inappropriate', 'Uygunsuz'],
  kimlik: ['Impersonation', 'Kimlik taklidi'],
};

export function reportReasonText(reason: string): string {
  return pick(own(REASON_LABELS, reason) ?? ['Other', 'Diğer']);
}

export function reportStatusBadge(status: string): BadgeText {
  if (status === 'kaldirildi') return { text: pickText('Removed', 'Kaldırıldı'), tone: 'success' };
  if (status === 'reddedildi') return { text: pickText('No action taken', 'İşlem yapılmadı'), tone: 'neutral' };
  return { text: pickText('Under review', 'İnceleniyor'), tone: 'outline' };
}

export type ProblemField = 'kind' | 'subject' | 'body' | 'transactionId' | 'reply';

export function cardProblemText(): string {
  return pickText(
    'This looks like a card number. Remove it: requests cannot contain card numbers, and the ZUV team never needs them.',
    'Bu bir kart numarasına benziyor. Kaldır: kayıtlar kart numarası içeremez, ZUV ekibinin de buna hiç ihtiyacı olmaz.',
  );
}

const PROBLEM_TEXTS: Readonly<Record<string, TextPair>> = {
  'kind kind': ['Choose what this is about.', 'Ne hakkında olduğunu seç.'],
  'transactionId format': ['Use the id from your receipt: 3 to 64 letters, digits, _ or -.', 'Makbuzdaki kimliği yaz: 3–64 harf, rakam, _ ya da -.'],
  'subject required': ['Add a subject.', 'Bir konu yaz.'],
  'subject too-short': ['Use at least 3 characters.', 'En az 3 karakter yaz.'],
  'subject too-long': ['Keep the subject under 120 characters.', 'Konu 120 karakteri geçmesin.'],
  'body required': ['Describe what happened.', 'Ne olduğunu anlat.'],
  'body too-short': ['Write at least 10 characters so the team can help.', 'Ekibin yardım edebilmesi için en az 10 karakter yaz.'],
  'body too-long': ['At most 4,000 characters.', 'En fazla 4.000 karakter.'],
  'reply required': ['Write a message first.', 'Önce bir mesaj yaz.'],
  'reply too-long': ['At most 4,000 characters.', 'En fazla 4.000 karakter.'],
};

/** The text under a field with a problem; a problem the program named goes by the same table. */
export function problemText(field: ProblemField, problem: FieldProblem | string): string {
  if (problem === 'card' || problem === 'kart') return cardProblemText();
  return pick(own(PROBLEM_TEXTS, `${field} ${problem}`) ?? ['Check this field.', 'Bu alanı kontrol et.']);
}

/** The wait of a rate limit: "about 2 h" from 5,400 seconds up, else whole minutes rounded up. */
export function waitText(seconds: number): string {
  if (seconds >= 5400) {
    const hours = Math.round(seconds / 3600);
    return pickText(`about ${formatNumber(hours)} h`, `yaklaşık ${formatNumber(hours)} sa`);
  }
  const minutes = Math.max(1, Math.ceil(seconds / 60));
  return pickText(`${formatNumber(minutes)} min`, `${formatNumber(minutes)} dk`);
}

export type SupportErrorContext = 'create' | 'thread' | 'reply' | 'close' | 'share';

/** Whether the support desk is not there to answer (a missing desk or a plain browser). */
export function isDeskMissing(error: SiteErrorRecord): boolean {
  return error.kind === 'notFound' || (error.kind === 'server' && error.status === 404) || error.kind === 'desktopOnly';
}

export function supportErrorText(error: SiteErrorRecord, context: SupportErrorContext, host: string = SITE_HOST): string {
  const limit = formatNumber(OPEN_LIMIT);
  if (error.kind === 'validation' && error.code === 'kart') return cardProblemText();
  if (error.kind === 'conflict' && error.code === 'acik-sinir') {
    return pickText(
      `You already have ${limit} open requests. Close one you no longer need, or wait until the team resolves one.`,
      `Zaten ${limit} açık kaydın var. Artık gerekmeyeni kapat ya da ekibin birini çözmesini bekle.`,
    );
  }
  if (error.kind === 'conflict' && error.code === 'durum') {
    return pickText('This suggestion can no longer be made public.', 'Bu öneri artık herkese açılamaz.');
  }
  if (error.kind === 'rateLimited') {
    const wait = waitText(error.retryAfter ?? 0);
    return context === 'create'
      ? pickText(`You can open ${DAILY_REQUESTS} requests a day. Try again in ${wait}.`, `Günde ${DAILY_REQUESTS} kayıt açabilirsin. ${wait} sonra tekrar dene.`)
      : pickText(`You can send ${DAILY_MESSAGES} messages a day. Try again in ${wait}.`, `Günde ${DAILY_MESSAGES} mesaj gönderebilirsin. ${wait} sonra tekrar dene.`);
  }
  if (error.kind === 'emailUnverified') return pickText('Verify your email to contact support.', 'Destek için önce e-postanı doğrula.');
  if (error.kind === 'unauthenticated') return pickText('Sign in to contact support.', 'Destek için giriş yap.');
  if (error.kind === 'notFound' && context === 'thread') return pickText('This request was not found.', 'Bu kayıt bulunamadı.');
  if (isDeskMissing(error)) {
    return pickText(`Support is not available on ${host} yet. Try again later.`, `Destek ${host} üzerinde henüz açık değil. Daha sonra tekrar dene.`);
  }
  if (error.kind === 'validation') return pickText('Check what you wrote and try again.', 'Yazdıklarını kontrol edip tekrar dene.');
  return siteErrorText(error);
}
