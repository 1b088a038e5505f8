// Benchmarks of a draft's readiness list with its secret scan (not tests; run with
// `npm run bench:drafts`): a draft of 40 files, SKILL.md and 39 extra files of 10,000 characters
// each (400,000 bytes of ordinary Markdown; the near misses' two invisible-range neighbours
// take 3 bytes each), once as ordinary Markdown and once packed with near misses of every
// secret form. The
// portal recomputes the list on every keystroke: target under 15 ms each.
import { bench, describe } from 'vitest';
import { draft_readiness, new_draft, type SkillDraft } from '../src/screens/developer/drafts';

const FILES = 40;
const TOTAL_BYTES = 400_000;
const PER_FILE = TOTAL_BYTES / FILES;

/** `unit` repeated to exactly `length` characters. */
const fill = (unit: string, length: number) => unit.repeat(Math.ceil(length / unit.length)).slice(0, length);

const ORDINARY =
  '## Steps\n\n1. Read the changed files and note what each one does.\n- Check `git diff --stat` first.\n' +
  'Example: `AKIA` keys and `ghp_` tokens are never pasted here.\n\n';
// One near miss of each form per line: too short, a wrong prefix or a wrong character.
const NEAR_MISSES =
  '-----BEGIN PUBLIC KEY----- AKIA0123456789ABCDE ghp_012345678901234567890123456789012345x ' +
  'github_pat_0123456789012345678901234567890123456789012345678 sk-0123456789012345678901234567890 ' +
  'xoxb-0123456789012345678 \u202F\u2065\n';

function draft_of(unit: string): SkillDraft {
  const draft = { ...new_draft('write', 0), title: 'Code review', slug: 'code-review', summary: 'Reviews changes line by line.' };
  const head = `${draft.skill.replace(/\n\n[\s\S]*$/, '')}\n\n# Code review\n\n`;
  const skill = head + fill(unit, PER_FILE - head.length);
  const files = Array.from({ length: FILES - 1 }, (_, at) => ({ id: `f${at}`, path: `docs/part-${at}.md`, content: fill(unit, PER_FILE) }));
  return { ...draft, skill, files };
}

const ordinary = draft_of(ORDINARY);
const hostile = draft_of(NEAR_MISSES);

describe('draft_readiness on 40 files of 400,000 bytes', () => {
  bench('ordinary Markdown', () => {
    draft_readiness(ordinary);
  });
  bench('near misses of every secret form', () => {
    draft_readiness(hostile);
  });
});
