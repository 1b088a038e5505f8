// The two drafts whose submission arguments are kept as JSON files under tests/fixtures/drafts,
// read by the interface's tests and by the program's test of its argument reader and checks.
import { readFileSync } from 'node:fs';
import { new_draft, update_draft, type SkillDraft } from '../../../../../src/screens/developer/drafts';

const NOW = 1_700_000_000_000;

export function fixture_arguments(name: 'paid' | 'free'): unknown {
  const url = new URL(`../../../../../../tests/fixtures/drafts/${name}-draft-arguments.json`, import.meta.url);
  return JSON.parse(readFileSync(url, 'utf8'));
}

export function paid_fixture_draft(): SkillDraft {
  const draft = update_draft(
    new_draft('write', NOW),
    {
      title: '  Kod İnceleme  ',
      summary: 'Reviews a change\nline by line  and lists what to fix.',
      category: 'kod',
      tags: ['review'],
      agents: ['claude', 'cursor', 'swe-agent'],
      pricing: 'paid',
      price: 40,
      repo: 'ignored/for-paid',
      note: 'not sent for a paid draft',
    },
    true,
    NOW,
  );
  return {
    ...draft,
    skill: `${draft.skill.replace(/\n\n[\s\S]*$/, '')}\n\n# Kod İnceleme\n\nRead the diff, then list each problem with its file and line. ✓\n`,
    files: [
      { id: 'f1', path: ' examples/good.md ', content: 'Örnek: küçük bir değişiklik 🙂\n' },
      { id: 'f2', path: 'scripts/check.sh', content: '#!/bin/sh\necho "checked"\n' },
    ],
  };
}

export function free_fixture_draft(): SkillDraft {
  return update_draft(
    new_draft('write', NOW),
    {
      title: 'Review',
      summary: 'Free review skill.',
      agents: ['claude', 'gemini'],
      repo: '  https://github.com/Ada/Release-Notes.git/ ',
      // 299 units and then an emoji across the 300th: the note is cut before it.
      note: `${'ş'.repeat(299)}😀 and more`,
    },
    false,
    NOW,
  );
}
