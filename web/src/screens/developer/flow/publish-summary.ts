// The texts of the publish step: the price choices, the earnings line and the summary of what
// will be published.
import { countLabel, formatNumber, localeTag, pickText } from '../../../i18n';
import {
  DRAFT_LIMITS,
  agent_name,
  category_label,
  draft_files,
  estimate_earnings,
  has_all_agents,
  is_paid_draft,
  kb_text,
  repo_from_text,
  type SkillDraft,
} from '../drafts';
import { byte_size, github_host } from './fix-list';

const NONE = '—';
/** More agents than this are shortened to the first few and a count. */
const AGENTS_SPELLED_OUT = 4;
const AGENTS_SHOWN_FIRST = 3;

/** The prices a paid draft can have, as the select offers them. */
export function price_choices(): number[] {
  const L = DRAFT_LIMITS;
  const prices: number[] = [];
  for (let price = L.priceMin; price <= L.priceMax; price += L.priceStep) prices.push(price);
  return prices;
}

export function credits_text(count: number): string {
  return pickText(countLabel(count, ['credit', 'credits'], ''), `${formatNumber(count)} kredi`);
}

/** The dollars a seller gets from one sale at `price`, in the language's currency format. */
export function earnings_per_sale_text(price: number): string {
  const dollars = estimate_earnings(price, 1).dollarsPerSale;
  return new Intl.NumberFormat(localeTag(), { style: 'currency', currency: 'USD', minimumFractionDigits: 2, maximumFractionDigits: 2 }).format(dollars);
}

/** "Works with": all, the first three and a count, the names joined, or a dash. */
export function works_with_text(agents: readonly string[]): string {
  if (agents.length === 0) return NONE;
  if (has_all_agents(agents)) return pickText('All agents', 'Tüm ajanlar');
  const names = agents.map(agent_name);
  if (names.length > AGENTS_SPELLED_OUT) {
    const rest = names.length - AGENTS_SHOWN_FIRST;
    const first = names.slice(0, AGENTS_SHOWN_FIRST).join(', ');
    return pickText(`${first} and ${formatNumber(rest)} more`, `${first} ve ${formatNumber(rest)} tane daha`);
  }
  return names.join(', ');
}

/** The size of SKILL.md and every extra file together. */
export function draft_size_text(draft: Pick<SkillDraft, 'skill' | 'files'>): string {
  return kb_text(draft_files(draft).reduce((sum, file) => sum + byte_size(file.content), 0));
}

/** "Files" of a paid draft: SKILL.md, the count of the others and the size of all. */
export function files_summary_text(draft: Pick<SkillDraft, 'skill' | 'files'>): string {
  const size = draft_size_text(draft);
  const extra = draft.files.length;
  if (extra === 0) return `SKILL.md, ${size}`;
  return pickText(
    `SKILL.md and ${countLabel(extra, ['more file', 'more files'], '')}, ${size}`,
    `SKILL.md ve ${formatNumber(extra)} dosya daha, ${size}`,
  );
}

export interface SummaryRow {
  key: string;
  label: string;
  value: string;
  mono?: boolean;
}

/** The rows of "What will be published", in their order. */
export function publish_summary(draft: SkillDraft): SummaryRow[] {
  const written = draft.source !== 'github';
  const paid = is_paid_draft(draft);
  const rows: SummaryRow[] = [
    { key: 'name', label: pickText('Name', 'Ad'), value: draft.title.trim() || NONE },
    { key: 'summary', label: pickText('What it does', 'Ne işe yarıyor'), value: draft.summary.trim() || NONE },
  ];
  if (written) rows.push({ key: 'category', label: pickText('Category', 'Kategori'), value: category_label(draft.category) });
  rows.push({ key: 'agents', label: pickText('Works with', 'Çalıştığı ajanlar'), value: works_with_text(draft.agents) });
  if (paid) {
    rows.push({ key: 'files', label: pickText('Files', 'Dosyalar'), value: files_summary_text(draft) });
  } else {
    const repo = repo_from_text(draft.repo);
    rows.push({ key: 'from', label: pickText('From', 'Kaynak'), value: repo === null ? NONE : `${github_host()}/${repo}`, mono: repo !== null });
  }
  rows.push({ key: 'price', label: pickText('Price', 'Fiyat'), value: paid ? credits_text(draft.price) : pickText('Free', 'Ücretsiz') });
  return rows;
}

/** The line of a draft sent before: whether the sent version is still the one here. */
export function sent_before_text(draft: Pick<SkillDraft, 'submittedAt' | 'updatedAt'>): string | null {
  if (draft.submittedAt === null) return null;
  if (draft.updatedAt > draft.submittedAt) {
    return pickText(
      'Changed since you sent it. Publish again to send the new version for review.',
      'Gönderdiğinden beri değişti. Yeni sürümü incelemeye göndermek için yeniden yayınla.',
    );
  }
  const day = new Intl.DateTimeFormat(localeTag(), { day: 'numeric', month: 'long' }).format(new Date(draft.submittedAt));
  return pickText(
    `You sent this on ${day}. Publishing again sends it for review again.`,
    `Bunu ${day} tarihinde gönderdin. Yeniden yayınlamak onu tekrar incelemeye gönderir.`,
  );
}
