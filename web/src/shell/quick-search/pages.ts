// The pages the quick search offers beside the tools, and which of them match a text.
import { Bot, LifeBuoy, MessageSquare, PackageCheck, Star, Users, type LucideIcon } from 'lucide-react';
import { pickText } from '../../i18n/text';
import { getLanguage } from '../../i18n/language';

export interface QuickPage {
  /** The route name the frame navigates to. */
  id: string;
  label: string;
  description: string;
  icon: LucideIcon;
}

const PAGES: ReadonlyArray<{ id: string; label: [string, string]; description: [string, string]; icon: LucideIcon }> = [
  { id: 'agents', label: ['Connected agents', 'Bağlı ajanlar'], description: ['Manage install destinations', 'Kurulum hedeflerini yönet'], icon: Bot },
  { id: 'favorites', label: ['Favorites', 'Favorilerim'], description: ['Open saved tools', 'Kaydettiğin araçlara dön'], icon: Star },
  { id: 'installed', label: ['Installed tools', 'Kurulu araçlar'], description: ['Manage local installations', 'Yerel kurulumlarını yönet'], icon: PackageCheck },
  {
    id: 'support',
    label: ['Help & support', 'Yardım ve destek'],
    description: ['Write to the ZUV team, see your requests', 'ZUV ekibine yaz, kayıtlarını gör'],
    icon: LifeBuoy,
  },
  { id: 'messages', label: ['Messages', 'Mesajlar'], description: ['Conversations and message requests', 'Sohbetler ve mesaj istekleri'], icon: MessageSquare },
  { id: 'people', label: ['People', 'Kişiler'], description: ['Find people, connections and requests', 'Kişi bul, bağlantılar ve istekler'], icon: Users },
];

function lowerCase(text: string): string {
  return text.toLocaleLowerCase(getLanguage() === 'tr' ? 'tr-TR' : 'en-US');
}

/** The pages whose label and description contain the trimmed text, in their order; every page for an empty text. */
export function matchingPages(text: string): QuickPage[] {
  const wanted = lowerCase(text.trim());
  return PAGES.map((page) => ({ id: page.id, label: pickText(...page.label), description: pickText(...page.description), icon: page.icon })).filter((page) =>
    lowerCase(`${page.label} ${page.description}`).includes(wanted),
  );
}
