// The kinds of notification the interface knows: their labels and icons. Any other kind is a
// plain "Notification" with a bell and is never routed.
import {
  Award,
  Bell,
  ClipboardCheck,
  Coins,
  Gem,
  Handshake,
  LifeBuoy,
  Medal,
  MessageCircle,
  RefreshCw,
  Reply,
  ShoppingBag,
  Sparkles,
  UserPlus,
  Users,
  type LucideIcon,
} from 'lucide-react';
import { pickText } from '../../i18n/text';

interface KindEntry {
  en: string;
  tr: string;
  icon: LucideIcon;
}

const KINDS: Readonly<Record<string, KindEntry>> = {
  yanit: { en: 'Reply', tr: 'Yanıt', icon: Reply },
  satis: { en: 'Sale', tr: 'Satış', icon: ShoppingBag },
  kredi: { en: 'Credits', tr: 'Kredi', icon: Coins },
  plan: { en: 'Plan', tr: 'Plan', icon: Sparkles },
  inceleme: { en: 'Review', tr: 'İnceleme', icon: ClipboardCheck },
  jeton: { en: 'Tokens', tr: 'Jeton', icon: Gem },
  topluluk: { en: 'Community', tr: 'Topluluk', icon: Users },
  rozet: { en: 'Badge', tr: 'Rozet', icon: Award },
  'topluluk-rozet': { en: 'Community badge', tr: 'Topluluk rozeti', icon: Medal },
  guncelleme: { en: 'Update', tr: 'Güncelleme', icon: RefreshCw },
  takip: { en: 'Follower', tr: 'Takipçi', icon: UserPlus },
  baglanti: { en: 'Connection', tr: 'Bağlantı', icon: Handshake },
  mesaj: { en: 'Message', tr: 'Mesaj', icon: MessageCircle },
  destek: { en: 'Support', tr: 'Destek', icon: LifeBuoy },
};

export function isKnownKind(kind: string): boolean {
  return Object.hasOwn(KINDS, kind);
}

export function kindLabel(kind: string): string {
  const entry = isKnownKind(kind) ? KINDS[kind] : undefined;
  return entry ? pickText(entry.en, entry.tr) : pickText('Notification', 'Bildirim');
}

export function kindIcon(kind: string): LucideIcon {
  return (isKnownKind(kind) ? KINDS[kind]?.icon : undefined) ?? Bell;
}
