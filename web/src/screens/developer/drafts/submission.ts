// A draft turned into the arguments of the free or the paid submission command, and the call.
import { siteSubmitFree, siteSubmitPaid, type FreeSubmission, type PaidSubmission } from '../../../ipc/site';
import { repo_from_text } from './repository';
import { DRAFT_LIMITS, is_paid_draft, one_line, type SkillDraft } from './skill-draft';

export type DraftSubmission =
  | { command: 'site_submit_paid'; submission: PaidSubmission }
  | { command: 'site_submit_free'; submission: Required<FreeSubmission> };


/** At most `max` UTF-16 units, never ending on the first half of a surrogate pair. */
export function cut_text(text: string, max: number): string {
  if (text.length <= max) return text;
  const last = text.charCodeAt(max - 1);
  return text.slice(0, last >= 0xd800 && last <= 0xdbff ? max - 1 : max);
}

/** The reviewers' note: the note, else "title: summary" (an empty one left out), cut to 300. */
function free_note(draft: SkillDraft): string {
  const note = draft.note.trim();
  const text = note !== '' ? note : [draft.title.trim(), draft.summary.trim()].filter((part) => part !== '').join(': ');
  return cut_text(text, DRAFT_LIMITS.noteMax);
}

/** The command and arguments for the draft; the paid submission holds exactly the keys the program reads. */
export function submission_of(draft: SkillDraft): DraftSubmission {
  if (is_paid_draft(draft)) {
    return {
      command: 'site_submit_paid',
      submission: {
        title: draft.title.trim(),
        summary: one_line(draft.summary),
        price: draft.price,
        agents: [...draft.agents],
        category: draft.category,
        files: [
          { path: 'SKILL.md', content: draft.skill },
          ...draft.files.map((file) => ({ path: file.path.trim(), content: file.content })),
        ],
      },
    };
  }
  return {
    command: 'site_submit_free',
    submission: { repo: repo_from_text(draft.repo) ?? draft.repo.trim(), note: free_note(draft), agents: [...draft.agents] },
  };
}

/** Sends the draft; answers the new product's id for a paid draft, null for a free one. */
export async function draft_to_submission(draft: SkillDraft): Promise<string | null> {
  const built = submission_of(draft);
  if (built.command === 'site_submit_paid') return (await siteSubmitPaid(built.submission)).id;
  await siteSubmitFree(built.submission);
  return null;
}
