// The install card of the tool dialog and the tool page (`InstallPanel`): with a recipe, one
// check box per agent row and the main button and status line of the card's action; without
// one, the setup card or the way to the publisher's guide.
import { type CSSProperties, useState } from 'react';
import { ListPlus, ListX } from 'lucide-react';
import { AgentSprite } from '../../../art';
import { pickText } from '../../../i18n';
import type { Item } from '../../../ipc';
import { isSkillRecipe, recipeOf } from '../../../catalog/recipe-facts';
import { ExternalLinkDialog } from '../../../shell/links';
import type { ToolInstallState } from '../../../shell/frame/tool-page';
import type { InstallContext } from '../../../shell/workspace/install-context';
import { Button } from '../../../ui';
import { type AgentRow, agentRows, installCardAction } from '../cards/install-card-action';
import { agentPath } from './install-plan';
import { actionWords, installNote } from './install-texts';
import { SetupCard } from './setup-card';

export interface InstallPanelProps {
  item: Item;
  install: InstallContext;
  /** Opens the publisher's guide; without it the card offers the publisher's source instead. */
  onReadGuide?: () => void;
}

/** The install card's action for the context, as the tool page's header also shows it. */
export function panelAction(install: InstallContext): { rows: AgentRow[]; action: ToolInstallState } {
  const rows = agentRows(install);
  return { rows, action: installCardAction({ item: install.item, rows, targets: install.targets, native: install.native }) };
}

function rowTag(row: AgentRow): string | null {
  if (row.state === 'installed') return pickText('Installed', 'Kurulu');
  if (row.state === 'installing') return pickText('Installing', 'Kuruluyor');
  if (row.state === 'queued') return pickText('Queued', 'Sırada');
  return null;
}

function rowSubline(row: AgentRow, native: boolean, skill: boolean): string {
  if (row.state === 'unavailable') return native ? pickText('Not detected', 'Algılanmadı') : pickText('Desktop app only', 'Yalnız masaüstünde');
  const path = agentPath(skill ? row.agent.skills : row.agent.config);
  return path !== '' ? path : pickText('Detected', 'Algılandı');
}

function AgentRows({ rows, install, skill }: { rows: AgentRow[]; install: InstallContext; skill: boolean }) {
  const toggle = (id: string, on: boolean) => {
    const next = install.targets.filter((target) => target !== id);
    install.setTargets(on ? [...next, id] : next);
  };
  return (
    <ul className="dt-agents">
      {rows.map((row) => {
        const tag = rowTag(row);
        return (
          <li key={row.agent.id} className="dt-agent" data-state={row.state}>
            <label className="dt-agent-label">
              <input
                type="checkbox"
                className="dt-agent-check"
                checked={row.selected || row.state === 'installed'}
                disabled={row.state !== 'ready'}
                onChange={(event) => toggle(row.agent.id, event.currentTarget.checked)}
              />
              <AgentSprite id={row.agent.id} className="dt-glyph" />
              <span className="dt-agent-text">
                <span className="dt-agent-name">{row.agent.name}</span>
                <span className="dt-agent-sub">{rowSubline(row, install.native, skill)}</span>
              </span>
              {tag !== null ? <span className="dt-agent-tag">{tag}</span> : null}
            </label>
          </li>
        );
      })}
    </ul>
  );
}

export function InstallPanel({ item, install, onReadGuide }: InstallPanelProps) {
  const [confirming, setConfirming] = useState(false);
  const { rows, action } = panelAction({ ...install, item });
  if (action.kind === 'setup') return <SetupCard key={item.id} install={install} onReadGuide={onReadGuide} />;
  const recipe = recipeOf(item);
  const skill = isSkillRecipe(recipe);
  const words = actionWords(action, install.native, onReadGuide !== undefined);
  const unavailable = action.kind === 'installing' || action.kind === 'installed';
  const progress = action.kind === 'installing' && action.progress !== null ? action.progress : null;

  const press = () => {
    switch (action.kind) {
      case 'install':
        install.install(rows.filter((row) => row.selected).map((row) => row.agent.id));
        return;
      case 'agents':
        install.manageAgents();
        return;
      case 'source':
        if (onReadGuide) onReadGuide();
        else setConfirming(true);
        return;
      default:
    }
  };

  return (
    <section className="dt-install" data-action={action.kind} aria-label={recipe ? pickText('Install to', 'Kurulacak ajanlar') : pickText('Manual install', 'Elle kurulum')}>
      <h3 className="dt-install-title">{recipe ? pickText('Install to', 'Kurulacak ajanlar') : pickText('Manual install', 'Elle kurulum')}</h3>
      {recipe ? <AgentRows rows={rows} install={install} skill={skill} /> : null}
      <p className="dt-status" role="status">
        {words.status}
      </p>
      <div className="dt-buttons">
        <Button
          variant="primary"
          className="dt-primary"
          disabled={action.kind === 'select'}
          aria-disabled={unavailable || undefined}
          data-progress={progress !== null ? '' : undefined}
          style={progress !== null ? ({ '--dt-progress': `${progress}%` } as CSSProperties) : undefined}
          onClick={press}
        >
          {words.button}
        </Button>
        {recipe ? (
          <Button
            variant="secondary"
            aria-pressed={install.inCart}
            leadingIcon={install.inCart ? <ListX aria-hidden /> : <ListPlus aria-hidden />}
            onClick={install.toggleCart}
          >
            {install.inCart ? pickText('Remove from queue', 'Kuyruktan çıkar') : pickText('Add to queue', 'Kuyruğa ekle')}
          </Button>
        ) : null}
      </div>
      <p className="dt-note">{installNote(recipe === null ? null : skill ? 'skill' : 'mcp', onReadGuide !== undefined)}</p>
      {confirming ? (
        <ExternalLinkDialog
          url={item.source}
          onClose={() => setConfirming(false)}
          onConfirm={() => {
            setConfirming(false);
            install.openSource();
          }}
        />
      ) : null}
    </section>
  );
}
