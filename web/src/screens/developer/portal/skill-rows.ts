// "Your skills": the local drafts and the site's answer merged into one list, with each row's
// status, action and meta line.
import { formatNumber, localeTag, pickText } from '../../../i18n';
import { GITHUB_WEB_URL } from '../../../config/build-settings';
import type { BadgeTone } from '../../../ui';
import { blank_skill_name, is_paid_draft, repo_from_text, split_skill, template_of, type SkillDraft } from '../drafts';
import type { MyProducts, ProductRow, SubmissionRow } from './site-products';

export type RowStatus = 'draft' | 'review' | 'live' | 'changes';
export type RowAction = 'continue' | 'fix' | 'view';
export type RowKind = 'paid' | 'free';

export interface SkillRow {
  key: string;
  title: string;
  status: RowStatus;
  action: RowAction;
  at: number;
  draftId: string | null;
  kind: RowKind;
  repo: string | null;
  submission: SubmissionRow | null;
  product: ProductRow | null;
}

/** The site's status word of a submission or product, as the page shows it. */
export function site_status(word: string): RowStatus {
  if (word === 'live') return 'live';
  if (word === 'rejected') return 'changes';
  return 'review';
}

export function row_action(status: RowStatus): RowAction {
  if (status === 'draft') return 'continue';
  if (status === 'changes') return 'fix';
  return 'view';
}

export function status_label(status: RowStatus): string {
  switch (status) {
    case 'draft':
      return pickText('Draft', 'Taslak');
    case 'review':
      return pickText('In review', 'İncelemede');
    case 'live':
      return pickText('Live', 'Yayında');
    case 'changes':
      return pickText('Needs changes', 'Düzeltme gerekli');
  }
}

export function status_tone(status: RowStatus): BadgeTone {
  const tones: Record<RowStatus, BadgeTone> = { draft: 'neutral', review: 'info', live: 'success', changes: 'warning' };
  return tones[status];
}

export function action_label(action: RowAction): string {
  if (action === 'continue') return pickText('Continue', 'Devam et');
  if (action === 'fix') return pickText('Fix', 'Düzelt');
  return pickText('View', 'Görüntüle');
}

export const untitled_skill = () => pickText('Untitled skill', 'Adsız skill');

/** Nothing written, nothing sent, and SKILL.md empty or still an untouched template. */
export function is_empty_draft(draft: SkillDraft): boolean {
  if (draft.title.trim() || draft.summary.trim() || draft.repo.trim() || draft.note.trim()) return false;
  if (draft.files.length > 0 || draft.submittedAt !== null) return false;
  const body = split_skill(draft.skill).body;
  return body.trim() === '' || template_of(body, blank_skill_name()) !== null;
}

function last_segment(repo: string): string {
  const parts = repo.split('/');
  return parts[parts.length - 1] ?? repo;
}

function draft_row(draft: SkillDraft, answer: MyProducts | null, used: { submissions: Set<SubmissionRow>; products: Set<ProductRow> }): SkillRow {
  const paid = is_paid_draft(draft);
  const repo = paid ? null : repo_from_text(draft.repo);
  let product: ProductRow | null = null;
  let submission: SubmissionRow | null = null;
  if (answer && paid && draft.productId) {
    product = answer.products.find((row) => row.id === draft.productId) ?? null;
    if (product) used.products.add(product);
  }
  if (answer && !paid && draft.submittedAt !== null && repo !== null) {
    submission = answer.submissions.find((row) => row.repo.toLowerCase() === repo) ?? null;
    if (submission) used.submissions.add(submission);
  }
  const matched = product ?? submission;
  let status: RowStatus = 'draft';
  if (draft.submittedAt !== null) {
    status = matched ? site_status(matched.status) : 'review';
    if (!matched && draft.updatedAt > draft.submittedAt) status = 'draft';
  }
  return {
    key: `d:${draft.id}`,
    title: draft.title.trim() || untitled_skill(),
    status,
    action: row_action(status),
    at: draft.updatedAt,
    draftId: draft.id,
    kind: paid ? 'paid' : 'free',
    repo,
    submission,
    product,
  };
}

/** The rows of "Your skills": changes first, then newest first. */
export function build_rows(drafts: readonly SkillDraft[], answer: MyProducts | null): SkillRow[] {
  const used = { submissions: new Set<SubmissionRow>(), products: new Set<ProductRow>() };
  const rows = drafts.filter((draft) => !is_empty_draft(draft)).map((draft) => draft_row(draft, answer, used));
  for (const submission of answer?.submissions ?? []) {
    if (used.submissions.has(submission)) continue;
    const status = site_status(submission.status);
    rows.push({
      key: `s:${submission.repo}`,
      title: last_segment(submission.repo),
      status,
      action: row_action(status),
      at: submission.at,
      draftId: null,
      kind: 'free',
      repo: submission.repo,
      submission,
      product: null,
    });
  }
  for (const product of answer?.products ?? []) {
    if (used.products.has(product)) continue;
    const status = site_status(product.status);
    rows.push({
      key: `p:${product.id}`,
      title: product.title,
      status,
      action: row_action(status),
      at: product.updatedAt,
      draftId: null,
      kind: 'paid',
      repo: null,
      submission: null,
      product,
    });
  }
  const first = (row: SkillRow) => (row.status === 'changes' ? 0 : 1);
  return rows.sort((a, b) => first(a) - first(b) || b.at - a.at);
}

export function github_host(): string {
  try {
    return new URL(GITHUB_WEB_URL).host;
  } catch {
    return 'github.com';
  }
}

const day_month = (at: number) => new Intl.DateTimeFormat(localeTag(), { day: 'numeric', month: 'short' }).format(new Date(at));

/** "Paid · 3 sales · sent 4 Mar", "Free · github.com/a/b · edited 2 Jan". */
export function meta_line(row: SkillRow): string {
  const time =
    row.draftId !== null && row.status === 'draft'
      ? pickText(`edited ${day_month(row.at)}`, `${day_month(row.at)} düzenlendi`)
      : pickText(`sent ${day_month(row.at)}`, `${day_month(row.at)} gönderildi`);
  const parts: string[] = [];
  if (row.kind === 'paid') {
    parts.push(pickText('Paid', 'Ücretli'));
    const sales = row.product?.sales ?? 0;
    if (sales !== 0) parts.push(`${formatNumber(sales)} ${pickText(sales === 1 ? 'sale' : 'sales', 'satış')}`);
  } else {
    parts.push(pickText('Free', 'Ücretsiz'));
    if (row.repo) parts.push(`${github_host()}/${row.repo}`);
  }
  parts.push(time);
  return parts.join(' · ');
}
