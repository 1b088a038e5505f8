// The "App updates" section of Settings: the version row with the status, the last check and
// the one control of the phase, and the switch for automatic installs.
import { useId, useState, type ReactNode } from 'react';
import { CircleAlert, CircleCheck } from 'lucide-react';
import { localeTag, useLanguage } from '../../i18n/language';
import { pickText } from '../../i18n/text';
import { Button, Progress, Spinner } from '../../ui';
import { controllerActions, type UpdateActions } from './update-actions';
import { useUpdateState, type UpdateState } from './update-store';
import { lastCheckedText, statusLine, type StatusLine } from './update-texts';
import { useItemInstalling } from './item-install-flag';
import { useMinuteClock } from './use-minute-clock';
import './app-update.css';

function StatusMark({ line, phase }: { line: StatusLine; phase: UpdateState['phase'] }) {
  if (phase === 'checking') return <Spinner size="sm" />;
  if (line.tone === 'success') return <CircleCheck size={16} aria-hidden />;
  if (line.tone === 'danger') return <CircleAlert size={16} aria-hidden />;
  return null;
}

function PhaseControl({ state, installing, actions }: { state: UpdateState; installing: boolean; actions: UpdateActions }) {
  const v = state.release?.version ?? '';
  switch (state.phase) {
    case 'ready':
      return (
        <Button variant="primary" disabled={installing} onClick={() => void actions.restartToUpdate()}>
          {pickText('Restart to update', 'Güncellemek için yeniden başlat')}
        </Button>
      );
    case 'available':
      return (
        <Button variant="primary" onClick={() => void actions.updateNow()}>
          {pickText('Update now', 'Şimdi güncelle')}
        </Button>
      );
    case 'downloading': {
      const label = pickText(`Downloading ${v}`, `${v} indiriliyor`);
      return (
        <div className="au-download">
          <Progress value={state.percent ?? undefined} label={label} tone="accent" size="sm" />
          <span className="au-download-label">{label}</span>
        </div>
      );
    }
    case 'installing':
      return (
        <span className="au-installing">
          <Spinner size="sm" />
          {pickText('Installing', 'Kuruluyor')}
        </span>
      );
    case 'off':
      return null;
    default:
      return (
        <Button loading={state.phase === 'checking'} onClick={() => void actions.checkNow()}>
          {pickText('Check now', 'Şimdi denetle')}
        </Button>
      );
  }
}

function SettingRow({ label, labelId, help, control }: { label: ReactNode; labelId: string; help: ReactNode; control: ReactNode }) {
  return (
    <div className="au-row">
      <div className="au-row-text">
        <div className="au-row-label" id={labelId}>
          {label}
        </div>
        <div className="au-row-help">{help}</div>
      </div>
      <div className="au-row-control">{control}</div>
    </div>
  );
}

export interface UpdateSettingsViewProps {
  state: UpdateState;
  /** An item install of the install queue runs or waits. */
  installing: boolean;
  actions: UpdateActions;
  /** The time the last check is told against. */
  now: number;
}

export function UpdateSettingsView({ state, installing, actions, now }: UpdateSettingsViewProps) {
  useLanguage();
  const id = useId();
  const [switching, setSwitching] = useState(false);
  const line = statusLine(state);
  const off = state.phase === 'off';
  const showDetails = state.error !== null && (state.phase === 'failed' || state.failedStep === 'install');
  const toggle = async () => {
    setSwitching(true);
    try {
      await actions.setAutoUpdate(!state.auto);
    } finally {
      setSwitching(false);
    }
  };
  return (
    <section className="au-card" aria-labelledby={`${id}-title`} data-phase={state.phase}>
      <h2 className="au-card-title" id={`${id}-title`}>
        {pickText('App updates', 'Uygulama güncellemeleri')}
      </h2>
      <SettingRow
        labelId={`${id}-version`}
        label={state.current ? `ZUV skills ${state.current}` : 'ZUV skills'}
        help={
          <>
            <p className="au-status" role="status" aria-live="polite" data-tone={line.tone}>
              <StatusMark line={line} phase={state.phase} />
              <span>{line.text}</span>
            </p>
            {off ? null : (
              <p className="au-last-checked">
                {pickText('Last checked', 'Son denetim')} {lastCheckedText(state.lastChecked, now).toLocaleLowerCase(localeTag())}
                {state.phase === 'ready' && installing ? pickText(' · Restart once the current install finishes.', ' · Süren kurulum bitince yeniden başlat.') : null}
              </p>
            )}
            {showDetails ? (
              <details className="au-details">
                <summary>{pickText('Technical details', 'Teknik ayrıntı')}</summary>
                <pre className="au-details-text">{state.error}</pre>
              </details>
            ) : null}
          </>
        }
        control={<PhaseControl state={state} installing={installing} actions={actions} />}
      />
      <SettingRow
        labelId={`${id}-auto`}
        label={pickText('Install updates automatically', 'Güncellemeleri kendiliğinden kur')}
        help={
          <p>
            {state.auto
              ? pickText(
                  'Updates download in the background and install when ZUV starts, or when you restart it.',
                  'Güncellemeler arka planda iner; ZUV açılırken ya da yeniden başlattığında kurulur.',
                )
              : pickText('ZUV only tells you when an update is available.', 'ZUV yalnızca yeni bir güncelleme olduğunu söyler.')}
          </p>
        }
        control={
          <button
            type="button"
            role="switch"
            className="au-switch"
            aria-checked={state.auto}
            aria-labelledby={`${id}-auto`}
            aria-busy={switching || undefined}
            disabled={off}
            onClick={switching ? undefined : () => void toggle()}
          >
            <span className="au-switch-thumb" aria-hidden />
          </button>
        }
      />
    </section>
  );
}

/** The section as Settings places it, on the page's update controller. */
export function UpdateSettingsCard() {
  const state = useUpdateState();
  const installing = useItemInstalling();
  const now = useMinuteClock();
  return <UpdateSettingsView state={state} installing={installing} actions={controllerActions} now={now} />;
}
