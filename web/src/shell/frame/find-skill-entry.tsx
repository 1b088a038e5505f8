// The Find Skill button as the Browse page head's slot holds it: the screen's own button, with
// the catalogue's setup card for a suggestion that installs through setup steps.
import { FindSkillSlotButton } from '../../screens/find-skill';
import { SetupCard } from '../../screens/catalog/tool/setup-card';
import type { FindSkillButtonProps } from './find-skill-slot';

export function FindSkillEntry(props: FindSkillButtonProps) {
  return (
    <FindSkillSlotButton
      {...props}
      renderSetup={({ item, agents, agentId }) => (
        <SetupCard install={{ item, agents, native: true, targets: agentId === null ? [] : [agentId] }} />
      )}
    />
  );
}
