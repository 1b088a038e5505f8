// What the companion says: English and Turkish pairs by kind, one picked at random.
import { pickText } from '../i18n/text';

type Pair = readonly [en: string, tr: string];

export const PHRASES: Readonly<Record<string, readonly Pair[]>> = {
  library: [
    ['Pick a skill, I’ll wait', 'Bir skill seç, beklerim'],
    ['That one looks useful', 'Şu işe yarar gibi'],
    ['Search, I’ll watch', 'Ara, ben izlerim'],
  ],
  explore: [
    ['Bundles save time', 'Paketler zaman kazandırır'],
    ['Staff picks are good', 'Seçkiler iyidir'],
  ],
  benchmark: [
    ['Where do I rank?', 'Ben kaçıncıyım?'],
    ['The race is on', 'Yarış başladı'],
  ],
  community: [
    ['Ask anything', 'Ne istersen sor'],
    ['Show your setup', 'Kurulumunu göster'],
  ],
  settings: [['Tidy agents, happy agents', 'Düzenli ajan, mutlu ajan']],
  detail: [
    ['Read the README first', 'Önce README’ye bak'],
    ['Looks solid', 'Sağlam görünüyor'],
  ],
  account: [['Nice shelf', 'Güzel raf']],
  developer: [
    ['Write me a skill', 'Bana bir skill yaz'],
    ['Check the checklist', 'Listeye bak'],
  ],
  pet: [
    ['hehe', 'hihi'],
    ['again!', 'yine!'],
    ['♥', '♥'],
  ],
  thrown: [
    ['okay, okay', 'tamam, tamam'],
    ['ouch', 'ah'],
    ['rude', 'kırıldım'],
    ['one sec…', 'bir saniye…'],
  ],
  wake: [
    ['…huh?', '…ha?'],
    ['I’m up!', 'Uyandım!'],
  ],
  sleep: [['z z z', 'z z z']],
  cheer: [['Installed!', 'Kuruldu!']],
  hello: [
    ['Oh, hi!', 'A, selam!'],
    ['You’re back', 'Döndün'],
  ],
  error: [['Hmm, that failed', 'Hmm, olmadı']],
  trick: [['ta-da', 'tadaa']],
};

/** The pages that have phrases of their own. */
export const PAGE_PHRASE_KINDS: ReadonlySet<string> = new Set([
  'library',
  'explore',
  'benchmark',
  'community',
  'settings',
  'detail',
  'account',
  'developer',
]);

/** A random phrase of `kind` in the interface language, or null when the kind has none. */
export function pickPhrase(kind: string, random: () => number = Math.random): string | null {
  const list = PHRASES[kind];
  if (!list?.length) return null;
  const pair = list[Math.floor(random() * list.length) % list.length] as Pair;
  return pickText(pair[0], pair[1]);
}
