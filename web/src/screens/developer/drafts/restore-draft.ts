// Reading a stored draft back: anything that is not a draft is refused, each field is checked
// on its own and over-long texts are cut.
import { is_agent_id } from './agents';
import { is_category_id } from './categories';
import { DEFAULT_CATEGORY, DRAFT_LIMITS, new_draft_id, type DraftFile, type SkillDraft } from './skill-draft';

const CUT = { title: 200, slug: 80, summary: 1_000, skill: 200_000, repo: 300, note: 600, fileId: 80, path: 400, content: 200_000, productId: 120 };
const STORED_TAGS_MAX = DRAFT_LIMITS.tagsMax;
const STORED_FILES_MAX = 60;

type Stored = Record<string, unknown>;

const is_object = (value: unknown): value is Stored => typeof value === 'object' && value !== null && !Array.isArray(value);
const text = (value: unknown, max: number) => (typeof value === 'string' ? value.slice(0, max) : '');
const texts = (value: unknown) => (Array.isArray(value) ? value.filter((item): item is string => typeof item === 'string') : []);
const time = (value: unknown, now: number) => (typeof value === 'number' && Number.isFinite(value) ? value : now);

function restore_file(value: Stored): DraftFile {
  return {
    id: text(value.id, CUT.fileId) || new_draft_id(),
    path: text(value.path, CUT.path),
    content: text(value.content, CUT.content),
  };
}

/** The stored value as a draft, or null when it is not one. */
export function restore_draft(value: unknown, now = Date.now()): SkillDraft | null {
  if (!is_object(value) || typeof value.id !== 'string' || value.id === '') return null;
  const files = Array.isArray(value.files) ? value.files.filter(is_object).map(restore_file) : [];
  const productId = text(value.productId, CUT.productId);
  return {
    id: value.id,
    title: text(value.title, CUT.title),
    slug: text(value.slug, CUT.slug),
    slugEdited: value.slugEdited === true,
    summary: text(value.summary, CUT.summary),
    category: is_category_id(value.category) ? value.category : DEFAULT_CATEGORY,
    tags: texts(value.tags).slice(0, STORED_TAGS_MAX),
    agents: texts(value.agents).filter(is_agent_id),
    skill: text(value.skill, CUT.skill),
    files: files.slice(0, STORED_FILES_MAX),
    pricing: value.pricing === 'paid' ? 'paid' : 'free',
    price: typeof value.price === 'number' ? value.price : DRAFT_LIMITS.priceDefault,
    repo: text(value.repo, CUT.repo),
    note: text(value.note, CUT.note),
    createdAt: time(value.createdAt, now),
    updatedAt: time(value.updatedAt, now),
    submittedAt: typeof value.submittedAt === 'number' ? value.submittedAt : null,
    source: value.source === 'github' ? 'github' : 'write',
    productId: productId === '' ? null : productId,
  };
}
