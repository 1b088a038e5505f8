// The title bar's update button: an update to take, its download, or a restart into it.
import { ArrowDownToLine, RotateCw } from 'lucide-react';
import { useLanguage } from '../../i18n/language';
import { formatPercent } from '../../i18n/format';
import { pickText } from '../../i18n/text';
import { controllerActions, type UpdateActions } from './update-actions';
import { useUpdateState, type UpdateState } from './update-store';
import { useItemInstalling } from './item-install-flag';
import './app-update.css';

const SHOWN_PHASES: ReadonlySet<UpdateState['phase']> = new Set(['available', 'downloading', 'ready', 'failed']);

function buttonName(state: UpdateState, v: string): string {
  if (state.phase === 'ready') return pickText(`Restart to update to ${v}`, `${v} için yeniden başlat`);
  if (state.phase === 'downloading') return pickText(`Downloading ${v}`, `${v} indiriliyor`);
  return pickText(`Update to ${v}`, `${v} sürümüne güncelle`);
}

export function UpdateButtonView({ state, installing, actions }: { state: UpdateState; installing: boolean; actions: Pick<UpdateActions, 'updateNow'> }) {
  useLanguage();
  if (!state.release || !SHOWN_PHASES.has(state.phase)) return null;
  const name = buttonName(state, state.release.version);
  const downloading = state.phase === 'downloading';
  const Icon = state.phase === 'ready' ? RotateCw : ArrowDownToLine;
  return (
    <button
      type="button"
      className="au-title-button"
      data-phase={state.phase}
      title={name}
      aria-label={name}
      aria-busy={downloading || undefined}
      // A restart would end a running item install.
      disabled={downloading || (state.phase === 'ready' && installing)}
      onClick={() => void actions.updateNow()}
    >
      <Icon size={14} aria-hidden />
      <span className="au-title-button-text">{downloading && state.percent !== null ? formatPercent(state.percent) : pickText('Update', 'Güncelle')}</span>
    </button>
  );
}

/** The button as the title bar places it, on the page's update controller. */
export function UpdateButton() {
  const state = useUpdateState();
  const installing = useItemInstalling();
  return <UpdateButtonView state={state} installing={installing} actions={controllerActions} />;
}
