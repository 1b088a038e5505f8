// The site's discussion channels: their labels in both languages and the palette colour of each
// channel's dot. An unknown channel code is shown as the code itself, without a colour.
import { pickText } from '../../i18n/text';

export interface ChannelLabel {
  en: string;
  tr: string;
  /** The index of the sigil palette colour of the channel's dot. */
  dot: number;
}

export const channelLabels: Readonly<Record<string, ChannelLabel>> = {
  genel: { en: 'General', tr: 'Genel', dot: 7 },
  yardim: { en: 'Help', tr: 'Yardım', dot: 4 },
  vitrin: { en: 'Showcase', tr: 'Vitrin', dot: 2 },
  benchmark: { en: 'Benchmark', tr: 'Benchmark', dot: 6 },
  fikir: { en: 'Ideas', tr: 'Fikirler', dot: 8 },
  duyuru: { en: 'Announcements', tr: 'Duyurular', dot: 1 },
};

/** The channel codes in the order the filter and the composer list them. */
export const CHANNEL_CODES: readonly string[] = Object.keys(channelLabels);

export function channelOf(code: string): ChannelLabel | null {
  return Object.hasOwn(channelLabels, code) ? (channelLabels[code] as ChannelLabel) : null;
}

/** The channel's label in the current language, or the code itself when it has none. */
export function channelLabel(code: string): string {
  const channel = channelOf(code);
  return channel ? pickText(channel.en, channel.tr) : code;
}
