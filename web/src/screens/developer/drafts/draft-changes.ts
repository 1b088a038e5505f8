// Making and changing drafts: a new draft, an edit (slug and first heading follow the title),
// and a copy.
import { getLanguage, pickText } from '../../../i18n';
import { ALL_AGENT_IDS } from './agents';
import { build_frontmatter, split_skill, sync_frontmatter } from './frontmatter';
import { DEFAULT_CATEGORY, DRAFT_LIMITS, new_draft_id, type DraftSource, type SkillDraft } from './skill-draft';
import { slug_from_title } from './slug';
import { BLANK_SKILL_NAME, blank_skill_name, template_text } from './templates';

export function new_draft(source: DraftSource = 'write', now = Date.now()): SkillDraft {
  const draft: SkillDraft = {
    id: new_draft_id(),
    title: '',
    slug: '',
    slugEdited: false,
    summary: '',
    category: DEFAULT_CATEGORY,
    tags: [],
    agents: [...ALL_AGENT_IDS],
    skill: '',
    files: [],
    pricing: 'free',
    price: DRAFT_LIMITS.priceDefault,
    repo: '',
    note: '',
    createdAt: now,
    updatedAt: now,
    submittedAt: null,
    source: source === 'github' ? 'github' : 'write',
    productId: null,
  };
  draft.skill = `${build_frontmatter(draft)}\n\n${template_text('steps', getLanguage(), '')}`;
  return draft;
}

const HEADING = /^#[ \t]+(.*)$/;

/** The body with its first level-1 heading set to `title` when it still shows `old` or a placeholder. */
function follow_heading(skill: string, old: string, title: string): string {
  const { head, body } = split_skill(skill);
  const lines = body.split('\n');
  const at = lines.findIndex((line) => HEADING.test(line.replace(/\r$/, '')));
  if (at < 0) return skill;
  const line = lines[at] ?? '';
  const shown = (HEADING.exec(line.replace(/\r$/, ''))?.[1] ?? '').trim();
  if (shown !== old.trim() && shown !== BLANK_SKILL_NAME.en && shown !== BLANK_SKILL_NAME.tr) return skill;
  lines[at] = `# ${title.trim() || blank_skill_name()}${line.endsWith('\r') ? '\r' : ''}`;
  const next = lines.join('\n');
  return head === '' ? next : `${head}\n${next}`;
}

/** The draft with `change` merged in at `now`; `sync` rewrites the SKILL.md header afterwards. */
export function update_draft(draft: SkillDraft, change: Partial<SkillDraft>, sync: boolean, now = Date.now()): SkillDraft {
  const next: SkillDraft = { ...draft, ...change, updatedAt: now };
  if (typeof change.title === 'string') {
    if (!next.slugEdited) next.slug = slug_from_title(next.title);
    next.skill = follow_heading(next.skill, draft.title, next.title);
  }
  if (sync) next.skill = sync_frontmatter(next.skill, next);
  return next;
}

/** A copy under a new id, never sent, its title marked as a copy. */
export function duplicate_draft(draft: SkillDraft, now = Date.now()): SkillDraft {
  const title = draft.title === '' ? '' : `${draft.title}${pickText(' copy', ' kopya')}`.slice(0, DRAFT_LIMITS.titleMax);
  const copy: SkillDraft = {
    ...draft,
    id: new_draft_id(),
    title,
    tags: [...draft.tags],
    agents: [...draft.agents],
    files: draft.files.map((file) => ({ ...file, id: new_draft_id() })),
    createdAt: now,
    updatedAt: now,
    submittedAt: null,
    productId: null,
  };
  if (!copy.slugEdited) copy.slug = slug_from_title(title);
  copy.skill = sync_frontmatter(copy.skill, copy);
  return copy;
}
