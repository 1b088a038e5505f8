// Find Skill: the dialog in which an agent or a scan names a project's needs, the catalogue
// suggests tools for them and one is installed; and the Browse screen's button that opens it.
export { FindSkillButton, type FindSkillButtonProps, FindSkillDialog, type FindSkillDialogProps } from './find-skill-dialog';
export { FindSkillPanel, type FindSkillPanelProps } from './find-skill-panel';
export type { FindSkillInputs } from './find-skill-inputs';
export type { RenderSetup, SetupPanelInput } from './install-dialogs';
export { FindSkillSlotButton, type FindSkillSlotProps } from './find-skill-slot';
