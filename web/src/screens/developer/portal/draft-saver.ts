// Writing the drafts as the developer types: "saving" at once after a change, one write 250 ms
// after the last change, and a last write without the empty drafts when the page closes.
import { save_drafts, type SkillDraft } from '../drafts';
import { is_empty_draft } from './skill-rows';

export type SaveState = 'saved' | 'saving' | 'error';

export const SAVE_DELAY_MS = 250;

export interface DraftSaver {
  /** The drafts changed: the state becomes "saving" and the write waits for the next quiet 250 ms. */
  changed(drafts: readonly SkillDraft[]): void;
  /** The page closes: a waiting write is dropped and the non-empty drafts are written now. */
  close(drafts: readonly SkillDraft[]): void;
}

export function draft_saver(report: (state: SaveState) => void, save: (drafts: readonly SkillDraft[]) => boolean = save_drafts): DraftSaver {
  let timer: ReturnType<typeof setTimeout> | null = null;
  const cancel = () => {
    if (timer !== null) clearTimeout(timer);
    timer = null;
  };
  return {
    changed(drafts) {
      cancel();
      report('saving');
      timer = setTimeout(() => {
        timer = null;
        report(save(drafts) ? 'saved' : 'error');
      }, SAVE_DELAY_MS);
    },
    close(drafts) {
      cancel();
      save(drafts.filter((draft) => !is_empty_draft(draft)));
    },
  };
}
