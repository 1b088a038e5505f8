// The Find Skill dialog and the button that opens it from the Browse screen's head. The panel
// exists only while the dialog is open, so every opening starts afresh.
import { type KeyboardEvent, useState } from 'react';
import { Sparkles } from 'lucide-react';
import { Button, Dialog } from '../../ui';
import { isDesktop } from '../../ipc';
import { FindSkillPanel } from './find-skill-panel';
import type { FindSkillInputs } from './find-skill-inputs';
import { texts } from './find-texts';
import './find-skill.css';

export interface FindSkillDialogProps extends FindSkillInputs {
  open: boolean;
  onClose: () => void;
}

/** Keys pressed in the dialog stay in it: the screen behind never sees them. */
function keepKeys(event: KeyboardEvent<HTMLDialogElement>): void {
  event.stopPropagation();
}

export function FindSkillDialog({ open, onClose, ...inputs }: FindSkillDialogProps) {
  return (
    <Dialog open={open} onClose={onClose} size="lg" className="fk-dialog" title={texts.findSkill()} description={texts.description()} onKeyDown={keepKeys}>
      {open ? <FindSkillPanel {...inputs} onClose={onClose} /> : null}
    </Dialog>
  );
}

export type FindSkillButtonProps = Omit<FindSkillInputs, 'onInstall'> & {
  /** Without an install handler there is no button. */
  onInstall?: FindSkillInputs['onInstall'];
};

/** The Browse screen's "Find Skill" button: only in the desktop program and with an install handler. */
export function FindSkillButton({ onInstall, ...inputs }: FindSkillButtonProps) {
  const [open, setOpen] = useState(false);
  if (!isDesktop || !onInstall) return null;
  return (
    <>
      <Button variant="secondary" leadingIcon={<Sparkles aria-hidden />} onClick={() => setOpen(true)} data-find-skill="">
        {texts.findSkill()}
      </Button>
      <FindSkillDialog {...inputs} onInstall={onInstall} open={open} onClose={() => setOpen(false)} />
    </>
  );
}
