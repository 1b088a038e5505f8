// The shown labels of category keys and tags, and the tag options of the Browse facet.
import { getLanguage } from '../i18n/language';

type Pair = readonly [english: string, turkish: string];

const CATEGORY_LABELS: Readonly<Record<string, Pair>> = {
  ajan: ['Agents and automation', 'Ajan ve otomasyon'],
  veri: ['Data and research', 'Veri ve araştırma'],
  finans: ['Finance and crypto', 'Finans ve kripto'],
  kod: ['Coding', 'Kodlama'],
  pazarlama: ['Marketing and SEO', 'Pazarlama ve SEO'],
  icerik: ['Writing and documents', 'Yazı ve belgeler'],
  devops: ['DevOps and cloud', 'DevOps ve bulut'],
  guvenlik: ['Security', 'Siber güvenlik'],
  sosyal: ['Social media', 'Sosyal medya'],
  video: ['Video and audio', 'Video ve ses'],
  hedef: ['Productivity', 'Verimlilik'],
  is: ['Business and legal', 'İş ve hukuk'],
  gunluk: ['Everyday life', 'Günlük yaşam'],
  modelleme: ['3D and visual design', '3D ve görsel'],
  site: ['Web and UI', 'Site ve arayüz'],
  iletisim: ['Email and communication', 'E-posta ve iletişim'],
  eticaret: ['E-commerce', 'E-ticaret'],
  egitim: ['Education', 'Eğitim'],
  saglik: ['Health and science', 'Sağlık ve bilim'],
  diger: ['Other', 'Diğer'],
};

const TAG_LABELS: Readonly<Record<string, Pair>> = {
  development: ['Development', 'Geliştirme'],
  design: ['Design', 'Tasarım'],
  testing: ['Testing', 'Test'],
  test: ['Test', 'Test'],
  security: ['Security', 'Güvenlik'],
  data: ['Data', 'Veri'],
  database: ['Database', 'Veritabanı'],
  documentation: ['Documentation', 'Belgeler'],
  automation: ['Automation', 'Otomasyon'],
  integration: ['Integration', 'Entegrasyon'],
  workflow: ['Workflow', 'İş akışı'],
  'claude-code': ['Claude Code', 'Claude Code'],
  'claude-code-plugin': ['Claude plugins', 'Claude eklentileri'],
  cli: ['CLI', 'CLI'],
  android: ['Android', 'Android'],
  'mcp-servers': ['MCP servers', 'MCP sunucuları'],
  'gemini-cli-extension': ['Gemini extensions', 'Gemini eklentileri'],
};

/** Tags too general to be worth a facet entry of their own. */
export const GENERIC_TAGS: ReadonlySet<string> = new Set([
  'agent-skills',
  'ai-agents',
  'claude',
  'antigravity',
  'ai',
  'mcp',
  'skills',
  'skill',
]);

export const DEFAULT_TAG_LIMIT = 7;

function own(table: Readonly<Record<string, Pair>>, key: string): Pair | undefined {
  return Object.prototype.hasOwnProperty.call(table, key) ? table[key] : undefined;
}

function inLanguage(pair: Pair, language: string): string {
  return language === 'en' ? pair[0] : pair[1];
}

/** The label of a category key; a key the table does not know is shown unchanged. */
export function categoryLabel(key: string, language: string = getLanguage()): string {
  const pair = own(CATEGORY_LABELS, key);
  return pair ? inLanguage(pair, language) : key;
}

/** The label of a tag; an unknown tag with its "-" and "_" turned into spaces. */
export function tagLabel(tag: string, language: string = getLanguage()): string {
  const pair = own(TAG_LABELS, tag);
  return pair ? inLanguage(pair, language) : tag.replace(/[-_]/g, ' ');
}

export interface TagOption {
  tag: string;
  count: number;
  label: string;
}

/**
 * The facet's tags: valid pairs (a repeated tag keeps its first place and its last count),
 * without the generic tags, the first `limit` of them; a selected tag that fell out is added
 * last, in place of the last kept one when the list is full.
 */
export function tagOptions(
  pairs: ReadonlyArray<readonly [string, number]>,
  selected: string,
  limit: number = DEFAULT_TAG_LIMIT,
  language: string = getLanguage(),
): TagOption[] {
  const counts = new Map<string, number>();
  for (const [tag, count] of pairs) {
    if (tag === '' || !Number.isFinite(count) || count <= 0) continue;
    counts.set(tag, count);
  }
  const valid = [...counts.entries()];
  const kept = valid.filter(([tag]) => !GENERIC_TAGS.has(tag)).slice(0, Math.max(0, limit));
  if (selected !== '' && !kept.some(([tag]) => tag === selected)) {
    const count = counts.get(selected);
    if (count !== undefined) {
      if (limit > 0 && kept.length >= limit) kept.pop();
      kept.push([selected, count]);
    }
  }
  return kept.map(([tag, count]) => ({ tag, count, label: tagLabel(tag, language) }));
}
