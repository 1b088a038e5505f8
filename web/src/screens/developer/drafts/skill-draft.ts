// The local skill draft of the developer portal and the limits it shares with the program's
// checks of a paid upload.

export type DraftSource = 'write' | 'github';
export type DraftPricing = 'free' | 'paid';

/** An extra file that sits next to SKILL.md. */
export interface DraftFile {
  id: string;
  path: string;
  content: string;
}

export interface SkillDraft {
  id: string;
  title: string;
  slug: string;
  slugEdited: boolean;
  summary: string;
  category: string;
  tags: string[];
  agents: string[];
  skill: string;
  files: DraftFile[];
  pricing: DraftPricing;
  price: number;
  repo: string;
  note: string;
  createdAt: number;
  updatedAt: number;
  submittedAt: number | null;
  source: DraftSource;
  productId: string | null;
}

export const DRAFT_LIMITS = {
  titleMin: 3,
  titleMax: 60,
  summaryMin: 10,
  summaryMax: 200,
  slugMin: 3,
  slugMax: 40,
  priceMin: 10,
  priceMax: 100,
  priceStep: 10,
  priceDefault: 30,
  filesMax: 40,
  fileBytesMax: 100_000,
  totalBytesMax: 400_000,
  pathMax: 160,
  tagsMax: 8,
  tagMax: 24,
  noteMax: 300,
} as const;

export const DEFAULT_CATEGORY = 'diger';

const BASE36_DIGITS = 8;

/** A random UUID; where the platform has none, the time in base 36, "-" and 8 random base-36 characters. */
export function new_draft_id(): string {
  const maker = globalThis.crypto as Crypto | undefined;
  if (maker && typeof maker.randomUUID === 'function') return maker.randomUUID();
  let tail = '';
  for (let i = 0; i < BASE36_DIGITS; i += 1) tail += Math.floor(Math.random() * 36).toString(36);
  return `${Date.now().toString(36)}-${tail}`;
}

/** Runs of white space made one blank, trimmed: how the summary reaches the header and the site. */
export function one_line(text: string): string {
  return text.replace(/\s+/g, ' ').trim();
}

/** Paid when written here (not shared from GitHub) and priced. */
export function is_paid_draft(draft: Pick<SkillDraft, 'source' | 'pricing'>): boolean {
  return draft.source !== 'github' && draft.pricing === 'paid';
}
