// What the bell counts and says, and the counter rows' texts.
import { formatNumber } from '../../i18n/format';
import { pickText } from '../../i18n/text';
import type { NotificationCounts } from './notification-answer';

export function bellCount({ unread, dm, communities }: NotificationCounts): number {
  return Math.max(0, unread) + Math.max(0, dm) + Math.max(0, communities);
}

export function bellBadgeText(count: number): string {
  return count > 99 ? '99+' : formatNumber(count);
}

export function bellLabel(count: number): string {
  if (count <= 0) return pickText('Notifications', 'Bildirimler');
  return pickText(`Notifications, ${formatNumber(count)} unread`, `Bildirimler, ${formatNumber(count)} okunmamış`);
}

export function conversationsText(count: number): string {
  const shown = formatNumber(count);
  return pickText(`${shown} ${count === 1 ? 'conversation' : 'conversations'} with unread messages`, `Okunmamış mesajı olan ${shown} konuşma`);
}

export function communitiesText(count: number): string {
  const shown = formatNumber(count);
  return pickText(`${shown} ${count === 1 ? 'community' : 'communities'} with unread chat`, `Okunmamış sohbeti olan ${shown} topluluk`);
}
