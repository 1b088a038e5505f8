// The content of the Find Skill dialog: the project step or the review step, and the install
// and setup dialogs of the suggestions.
import { useCallback, useEffect, useRef, useState } from 'react';
import { desktopApi, type Item, type Suggestion } from '../../ipc';
import { hasRecipe } from '../../catalog/item-rules';
import { installAgent, lookupAgent } from './agent-choice';
import type { FindSkillInputs } from './find-skill-inputs';
import { type ConfirmState, ConfirmInstallDialog, SetupDialog } from './install-dialogs';
import { type InstallChoice, installChoice } from './install-choice';
import { ProjectStep } from './project-step';
import { ReviewStep } from './review-step';
import { siteItemLink } from './site-item-link';
import { useFindPanel } from './use-find-panel';

export interface FindSkillPanelProps extends FindSkillInputs {
  /** Closes the Find Skill dialog. */
  onClose: () => void;
}

export function FindSkillPanel({ target, installAgents, installed, status, onInstall, onViewInstall, renderSetup, onClose }: FindSkillPanelProps) {
  const panel = useFindPanel(target);
  const { state, setProblem } = panel;
  const [confirm, setConfirm] = useState<ConfirmState | null>(null);
  const [setup, setSetup] = useState<{ suggestion: Suggestion; item: Item } | null>(null);
  // Each confirmation gets a number; a resolved recipe is taken only by the one that asked for it.
  const confirmation = useRef(0);
  // Set on unmount: a recipe resolved after the dialog closed is dropped.
  useEffect(() => () => void (confirmation.current += 1), []);

  const lookup = lookupAgent(state.selected, target);
  const agent = installAgent(installAgents, lookup);

  const choiceOf = useCallback(
    (suggestion: Suggestion) => installChoice(suggestion, { agent, installed, status }),
    [agent, installed, status],
  );

  const openSite = useCallback(
    (suggestion: Suggestion) => {
      setProblem(null);
      desktopApi.openDocument(siteItemLink(suggestion)).catch(() => setProblem('open'));
    },
    [setProblem],
  );

  const closeConfirm = useCallback(() => {
    confirmation.current += 1;
    setConfirm(null);
  }, []);

  const startInstall = useCallback(
    (suggestion: Suggestion, choice: InstallChoice) => {
      const item = suggestion.item;
      if (!item) return;
      if (choice === 'view') {
        onClose();
        onViewInstall();
        return;
      }
      if (choice === 'setup') {
        setSetup({ suggestion, item });
        return;
      }
      if (choice !== 'install') return;
      const asked = ++confirmation.current;
      if (hasRecipe(item)) {
        setConfirm({ suggestion, item, resolving: false });
        return;
      }
      setConfirm({ suggestion, item: null, resolving: true });
      desktopApi.resolveItem(item).then(
        (resolved) => {
          if (asked === confirmation.current) setConfirm({ suggestion, item: resolved, resolving: false });
        },
        () => {
          if (asked === confirmation.current) setConfirm({ suggestion, item: null, resolving: false });
        },
      );
    },
    [onClose, onViewInstall],
  );

  return (
    <div className="fk-panel" data-view={state.view}>
      {state.view === 'project' ? (
        <ProjectStep panel={panel} />
      ) : (
        <ReviewStep panel={panel} choiceOf={choiceOf} onInstall={startInstall} onOpenSite={openSite} />
      )}
      <ConfirmInstallDialog
        confirm={confirm}
        agent={agent}
        onClose={closeConfirm}
        onOpenSite={openSite}
        onConfirm={(item, target) => {
          onInstall(item, target.id);
          closeConfirm();
        }}
      />
      <SetupDialog
        setup={setup}
        agents={installAgents}
        agentId={lookup}
        renderSetup={renderSetup}
        onClose={() => setSetup(null)}
        onOpenSite={openSite}
      />
    </div>
  );
}
