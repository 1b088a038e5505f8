// The header block at the top of SKILL.md: written from the draft's fields, split off the body,
// rebuilt with the developer's own entries kept, and read back for the readiness checks.
import { one_line, type SkillDraft } from './skill-draft';

type HeaderFields = Pick<SkillDraft, 'slug' | 'summary' | 'category' | 'tags' | 'agents'>;

// A block only at the very start: "---", any lines, "---" with optional blanks or tabs, then a
// line end or the end of the text.
const BLOCK = /^---\r?\n(?:[\s\S]*?\r?\n)?---[ \t]*(?=\r?\n|$)/;
const ENTRY_START = /^[A-Za-z][A-Za-z0-9_-]*:/;
const OWN_KEYS = new Set(['name', 'description', 'metadata']);


/** The header lines for the draft, with `extra` lines after the description. */
export function build_frontmatter(draft: HeaderFields, extra: readonly string[] = []): string {
  const lines = ['---', `name: ${draft.slug || 'my-skill'}`, `description: ${JSON.stringify(one_line(draft.summary))}`];
  lines.push(...extra, 'metadata:', `  category: ${draft.category}`);
  if (draft.tags.length > 0) lines.push(`  tags: ${JSON.stringify(draft.tags.join(', '))}`);
  if (draft.agents.length > 0) lines.push(`  agents: ${JSON.stringify(draft.agents.join(', '))}`);
  lines.push('---');
  return lines.join('\n');
}

export interface SkillParts {
  /** The header block, empty when the text has none. */
  head: string;
  /** The rest, with one leading line end removed. */
  body: string;
}

export function split_skill(skill: string): SkillParts {
  const match = BLOCK.exec(skill);
  if (!match) return { head: '', body: skill };
  const rest = skill.slice(match[0].length);
  return { head: match[0], body: rest.replace(/^\r?\n/, '') };
}

const without_leading_blank_lines = (text: string) => text.replace(/^(?:[ \t]*\r?\n)+/, '');

/** The inner lines of a block, without its two "---" lines. */
function block_lines(head: string): string[] {
  const lines = head.split(/\r?\n/);
  return lines.slice(1, -1);
}

/** The block's top-level entries other than the three the draft writes, line by line. */
function kept_entries(head: string): string[] {
  const kept: string[] = [];
  let keeping = false;
  for (const line of block_lines(head)) {
    if (ENTRY_START.test(line)) keeping = !OWN_KEYS.has(line.slice(0, line.indexOf(':')));
    if (keeping) kept.push(line);
  }
  return kept;
}

/** The text with its header rewritten from the draft; the developer's own entries stay. */
export function sync_frontmatter(skill: string, draft: HeaderFields): string {
  const { head, body } = split_skill(skill);
  const extra = head === '' ? [] : kept_entries(head);
  return `${build_frontmatter(draft, extra)}\n\n${without_leading_blank_lines(head === '' ? skill : body)}`;
}

/** The draft's SKILL.md with `body` after its header (a new header when it has none). */
export function replace_body(draft: HeaderFields & Pick<SkillDraft, 'skill'>, body: string): string {
  const { head } = split_skill(draft.skill);
  if (head === '') return `${build_frontmatter(draft)}\n\n${without_leading_blank_lines(body)}`;
  return `${head}\n${body}`;
}

export interface HeaderValues {
  name: string;
  description: string;
}

function unquote(value: string): string {
  const text = value.trim();
  if (text.length >= 2 && (text[0] === '"' || text[0] === "'") && text.endsWith(text[0])) return text.slice(1, -1);
  return text;
}

/** `name` and `description` as the readiness checks read them from the header. */
export function read_frontmatter(skill: string): HeaderValues {
  const values = new Map<string, string>();
  let key: string | null = null;
  for (const line of block_lines(split_skill(skill).head)) {
    if (key !== null && /^[ \t]/.test(line)) {
      values.set(key, `${values.get(key) ?? ''} ${line.trim()}`);
      continue;
    }
    const match = /^([A-Za-z][A-Za-z0-9_-]*)[ \t]*:(.*)$/.exec(line);
    if (!match) continue;
    const [, entry = '', raw = ''] = match;
    key = entry;
    const value = raw.trim();
    values.set(key, /^[|>][-+]?$/.test(value) ? '' : unquote(value));
  }
  const name = (values.get('name') ?? '').trim();
  const description = (values.get('description') ?? '').trim();
  return { name, description: json_string_content(description) };
}

function json_string_content(text: string): string {
  try {
    const parsed: unknown = JSON.parse(`"${text}"`);
    return typeof parsed === 'string' ? parsed : text;
  } catch {
    return text;
  }
}
