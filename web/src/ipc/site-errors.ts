// Site errors as the interface sees them: the kinds of the program's site errors plus the
// page-only kind `desktopOnly`, and the user text of each error in the current language.
import { pickText } from '../i18n/text';
import { SITE_HOST } from '../config/build-settings';

export const SITE_ERROR_KINDS = [
  'unauthenticated',
  'emailUnverified',
  'wrongCredentials',
  'forbidden',
  'validation',
  'conflict',
  'paymentRequired',
  'notFound',
  'rateLimited',
  'tooLarge',
  'offline',
  'timeout',
  'unavailable',
  'server',
  'internal',
  'desktopOnly',
] as const;

export type SiteErrorKind = (typeof SITE_ERROR_KINDS)[number];

/** A site error record: a `SiteError` of the program, or {kind: "desktopOnly"}. */
export interface SiteErrorRecord {
  kind: SiteErrorKind;
  code?: string;
  field?: string;
  detail?: unknown;
  retryAfter?: number;
  status?: number;
  message?: string;
}

export function isSiteErrorKind(value: unknown): value is SiteErrorKind {
  return (SITE_ERROR_KINDS as readonly string[]).includes(String(value));
}

type TextPair = readonly [english: string, turkish: string];

function codeTexts(): Readonly<Record<string, TextPair>> {
  const host = SITE_HOST;
  return {
    required: ['This field is required.', 'Bu alan gerekli.'],
    'too-short': ['This is too short.', 'Bu çok kısa.'],
    'too-long': ['This is too long.', 'Bu çok uzun.'],
    email: ['Enter an email address, like name@example.com.', 'name@example.com gibi bir e-posta adresi gir.'],
    'zayif-sifre': [
      'Choose a password of at least 15 characters that is hard to guess.',
      'En az 15 karakterli, tahmin edilmesi zor bir şifre seç.',
    ],
    kayitli: ['This email is already registered. Sign in instead.', 'Bu e-posta zaten kayıtlı. Giriş yapmayı dene.'],
    icerik: ['This text contains words that are not allowed.', 'Bu metin izin verilmeyen sözcükler içeriyor.'],
    ayrilmis: [
      'This name is reserved for the ZUV team. Pick another one.',
      'Bu ad ZUV ekibine ayrılmış. Başka bir ad seç.',
    ],
    kendi: ['You cannot mark your own reply as the solution.', 'Kendi yanıtını çözüm olarak seçemezsin.'],
    degisti: [
      'This topic changed in the meantime. Reload it and try again.',
      'Bu konu bu arada değişti. Yenileyip tekrar dene.',
    ],
    'baglanti-gecersiz': [
      'This link is invalid or expired. Ask for a new one.',
      'Bu bağlantı geçersiz ya da süresi dolmuş. Yenisini iste.',
    ],
    'raf-dolu': ['Your shelf is full (200 skills).', 'Rafın dolu (200 skill).'],
    kilitli: ['This topic is locked.', 'Bu konu kilitli.'],
    kanal: ['Only the team can post in this channel.', 'Bu kanala yalnızca ekip yazabilir.'],
    yetki: ['You cannot do this.', 'Bunu yapamazsın.'],
    gelistirici: [
      'Selling paid skills needs an approved developer account.',
      'Ücretli skill satmak için onaylı geliştirici hesabı gerekir.',
    ],
    'yeni-hesap': [
      'New accounts can comment on paid skills after two days.',
      'Yeni hesaplar ücretli skill’lere iki gün sonra yorum yazabilir.',
    ],
    var: ['This is already listed on ZUV skills.', 'Bu zaten ZUV skills’te listeleniyor.'],
    'repo-yok': ['That GitHub repository was not found.', 'Bu GitHub reposu bulunamadı.'],
    durum: ['Your application is already in progress.', 'Başvurun zaten işlemde.'],
    bekleyen: ['A version is already waiting for review.', 'İncelemede bekleyen bir sürüm zaten var.'],
    abonelik: [
      'Cancel your subscription before deleting the account.',
      'Hesabı silmeden önce aboneliğini iptal et.',
    ],
    sahip: ['This is yours already.', 'Bu zaten senin.'],
    kredi: ['Not enough credits.', 'Kredin yetmiyor.'],
    plan: ['You need a plan or credits for this.', 'Bunun için bir plan ya da kredi gerekir.'],
    tarama: ['The security scan blocked some files.', 'Güvenlik taraması bazı dosyaları engelledi.'],
    'missing-skill-md': ['The skill needs a SKILL.md file.', 'Skill’in bir SKILL.md dosyası olmalı.'],
    'file-too-large': ['A file is over 100 KB.', 'Bir dosya 100 KB’ı aşıyor.'],
    'files-too-large': ['Files are over 400 KB in total.', 'Dosyaların toplamı 400 KB’ı aşıyor.'],
    'too-many-files': ['At most 40 files.', 'En fazla 40 dosya.'],
    'bad-path': [
      'A file name is not allowed (letters, digits, . _ - only).',
      'Bir dosya adı uygun değil (yalnız harf, rakam, . _ -).',
    ],
    binary: ['Only text files can be uploaded.', 'Yalnızca metin dosyaları yüklenebilir.'],
    'image-format': ['Images must be PNG, JPEG or WebP.', 'Görseller PNG, JPEG ya da WebP olmalı.'],
    'image-too-large': ['An image is over 400 KB.', 'Bir görsel 400 KB’ı aşıyor.'],
    price: ['Price is 10 to 100 credits, in steps of 10.', 'Fiyat 10 ile 100 kredi arası, 10’un katı.'],
    'not-found-on-disk': ['The file or folder could not be read.', 'Dosya ya da klasör okunamadı.'],
    gecici: [
      `${host} is taking a short break. Try again later.`,
      `${host} kısa bir mola veriyor. Biraz sonra tekrar dene.`,
    ],
    'mail-hazir-degil': ['Email is not available right now.', 'E-posta servisi şu anda kullanılamıyor.'],
    'odeme-hazir-degil': ['Checkout could not start. Try again later.', 'Ödeme başlatılamadı. Biraz sonra dene.'],
    'odeme-baslamadi': ['Checkout could not start. Try again later.', 'Ödeme başlatılamadı. Biraz sonra dene.'],
    origin: [
      `${host} refused this version of the app. Update ZUV skills.`,
      `${host} uygulamanın bu sürümünü kabul etmedi. ZUV skills’i güncelle.`,
    ],
  };
}

/** The text of a site code; codes it does not know (the empty code too) get a general sentence. */
export function siteCodeText(code: string | undefined): string {
  const texts = codeTexts();
  const pair = code !== undefined && Object.prototype.hasOwnProperty.call(texts, code) ? texts[code] : undefined;
  return pair ? pickText(pair[0], pair[1]) : pickText('Check what you entered.', 'Girdiğin bilgileri kontrol et.');
}

/** The user text of a site error in the current language. */
export function siteErrorText(error: SiteErrorRecord): string {
  const host = SITE_HOST;
  switch (error.kind) {
    case 'unauthenticated':
      return pickText('Sign in to continue.', 'Devam etmek için giriş yap.');
    case 'emailUnverified':
      return pickText('Verify your email first. Check your inbox.', 'Önce e-postanı doğrula. Gelen kutuna bak.');
    case 'wrongCredentials':
      return pickText('Email or password is wrong.', 'E-posta ya da şifre yanlış.');
    case 'rateLimited': {
      const minutes = Math.max(1, Math.ceil((error.retryAfter ?? 0) / 60));
      return pickText(
        `Too many attempts. Try again in ${minutes} min.`,
        `Çok fazla deneme. ${minutes} dk sonra tekrar dene.`,
      );
    }
    case 'tooLarge':
      return pickText('This is too large to send.', 'Bu gönderilemeyecek kadar büyük.');
    case 'offline':
      return pickText(`No connection to ${host}. Check your network.`, `${host} ile bağlantı yok. Ağını kontrol et.`);
    case 'timeout':
      return pickText(`${host} did not answer in time. Try again.`, `${host} zamanında yanıt vermedi. Tekrar dene.`);
    case 'notFound':
      return error.code === 'repo-yok'
        ? siteCodeText(error.code)
        : pickText('It is no longer there.', 'Artık mevcut değil.');
    case 'server':
      return pickText(`${host} had a problem. Try again.`, `${host} tarafında bir sorun oldu. Tekrar dene.`);
    case 'internal':
      return pickText('Something went wrong in the app.', 'Uygulamada bir sorun oldu.');
    case 'desktopOnly':
      return pickText('Available in the desktop app.', 'Masaüstü uygulamasında kullanılabilir.');
    default:
      return siteCodeText(error.code);
  }
}
