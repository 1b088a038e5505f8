// The library's categories a draft can be filed under, in the order the portal lists them.
import { pickText } from '../../../i18n';

export interface DraftCategory {
  id: string;
  english: string;
  turkish: string;
}

export const DRAFT_CATEGORIES: readonly DraftCategory[] = [
  { id: 'guvenlik', english: 'Cybersecurity', turkish: 'Siber güvenlik' },
  { id: 'pazarlama', english: 'Marketing, ads and SEO', turkish: 'Pazarlama, reklam ve SEO' },
  { id: 'sosyal', english: 'Social media management', turkish: 'Sosyal medya yönetimi' },
  { id: 'hedef', english: 'Goals, productivity and personal', turkish: 'Hedefler, verimlilik ve kişisel' },
  { id: 'site', english: 'Websites and UI', turkish: 'Site yapımı ve arayüz' },
  { id: 'modelleme', english: '3D, modeling and visuals', turkish: '3D, modelleme ve görsel' },
  { id: 'video', english: 'Video, audio and music', turkish: 'Video, ses ve müzik' },
  { id: 'icerik', english: 'Writing, content and documents', turkish: 'Yazı, içerik ve belgeler' },
  { id: 'veri', english: 'Data, analytics and research', turkish: 'Veri, analiz ve araştırma' },
  { id: 'kod', english: 'Coding and software development', turkish: 'Kodlama ve yazılım geliştirme' },
  { id: 'devops', english: 'DevOps, cloud and infrastructure', turkish: 'DevOps, bulut ve altyapı' },
  { id: 'ajan', english: 'Agent infrastructure and automation', turkish: 'Ajan altyapısı ve otomasyon' },
  { id: 'finans', english: 'Finance, crypto and markets', turkish: 'Finans, kripto ve borsa' },
  { id: 'eticaret', english: 'E-commerce and sales', turkish: 'E-ticaret ve satış' },
  { id: 'iletisim', english: 'Email and communication', turkish: 'E-posta ve iletişim' },
  { id: 'is', english: 'Business, legal, HR and project management', turkish: 'İş, hukuk, İK ve proje yönetimi' },
  { id: 'egitim', english: 'Education and learning', turkish: 'Eğitim ve öğrenme' },
  { id: 'saglik', english: 'Health and science', turkish: 'Sağlık ve bilim' },
  { id: 'gunluk', english: 'Daily life, travel and fun', turkish: 'Günlük yaşam, seyahat ve eğlence' },
  { id: 'diger', english: 'Other', turkish: 'Diğer' },
];

const CATEGORY_IDS = new Set(DRAFT_CATEGORIES.map((category) => category.id));

export function is_category_id(id: unknown): id is string {
  return typeof id === 'string' && CATEGORY_IDS.has(id);
}

/** The category's label in the interface language; an unknown id shows itself. */
export function category_label(id: string): string {
  const category = DRAFT_CATEGORIES.find((entry) => entry.id === id);
  return category ? pickText(category.english, category.turkish) : id;
}
