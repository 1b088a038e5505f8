// The reports section of Settings: its header with "Check again" (desktop app only), its one
// message area and its one-action runner, then the agents' health, the task-report switches,
// the local figures, sharing with the outbox and, in the desktop app, the place of the
// measurement settings at the end. Every action reloads the health, the summary and the setup.
import { useCallback, type ComponentType } from 'react';
import { CircleCheck, RefreshCw } from 'lucide-react';
import { pickText } from '../../i18n';
import { Button } from '../../ui';
import { SectionHead } from '../../shell/settings/kit';
import type { ScreenSlotProps } from '../../shell/frame/slot-contract';
import { actionFailureText } from './action-failure-text';
import { useActionRunner } from './action-runner';
import { ErrorBanner, failedActionTitle } from './error-banner';
import { type ReportsClient, defaultReportsClient } from './health-client';
import { HealthPanel } from './health-panel';
import { LocalReportsGroup } from './local-reports-group';
import { SharingGroup } from './sharing-group';
import { TaskReportsGroup } from './task-reports-group';
import { useReportsData } from './use-reports-data';
import './agents.css';

/** What the measurement settings get from the section that hosts them. */
export interface MeasurementBlockProps {
  /** Called after the block changed something: the section reloads and tells its host. */
  onChange: () => void;
}

export interface ReportsSectionProps {
  client?: ReportsClient;
  /** Called after each finished action; the host reloads the overview. */
  onChange?: () => void;
  /** The measurement settings, shown at the end in the desktop app. */
  measurementBlock?: ComponentType<MeasurementBlockProps>;
}

const CHECK_AGAIN = 'refresh';

export function ReportsSection({ client = defaultReportsClient, onChange, measurementBlock: MeasurementBlock }: ReportsSectionProps) {
  // The runner shows the first summary's failure (heard after the first render, when the runner
  // exists), and its reload is the data's.
  const data = useReportsData(client, (error) => runner.showError(actionFailureText(error)));
  const runner = useActionRunner({ refresh: data.reload, onChange });
  const { busy, message } = runner;
  const { reload } = data;

  const measurementChanged = useCallback(() => {
    void reload()
      .catch(() => undefined)
      .then(() => onChange?.());
  }, [reload, onChange]);

  return (
    <section id="settings-reports" className="ag-section" aria-labelledby="reports-title">
      <SectionHead
        id="reports-title"
        title={pickText('Reports', 'Raporlar')}
        description={pickText(
          'ZUV checks every install it made. With task reports on, each agent writes one short line when it finishes a task, so you can see which skills really help.',
          'ZUV yaptığı her kurulumu kontrol eder. Görev raporları açıkken her ajan bir görevi bitirince kısa bir satır yazar; hangi skill’lerin gerçekten işe yaradığını görürsün.',
        )}
        actions={
          client.native ? (
            <Button
              size="sm"
              loading={busy === CHECK_AGAIN}
              leadingIcon={busy === CHECK_AGAIN ? undefined : <RefreshCw aria-hidden="true" />}
              disabled={busy !== null && busy !== CHECK_AGAIN}
              onClick={() => void runner.run(CHECK_AGAIN, async () => pickText('Checked again.', 'Tekrar kontrol edildi.'))}
            >
              {pickText('Check again', 'Tekrar kontrol et')}
            </Button>
          ) : undefined
        }
      />
      <div className="ag-messages" aria-live="polite">
        {message?.kind === 'flash' ? (
          <p className="ag-banner" data-tone="success" role="status">
            <CircleCheck aria-hidden="true" />
            <span>{message.text}</span>
          </p>
        ) : null}
        {message?.kind === 'error' ? <ErrorBanner title={failedActionTitle()} detail={message.detail} /> : null}
      </div>
      <HealthPanel client={client} runner={runner} />
      <TaskReportsGroup client={client} runner={runner} setup={data.setup} keepSetup={data.keepSetup} />
      <LocalReportsGroup summary={data.summary} native={client.native} />
      <SharingGroup client={client} runner={runner} summary={data.summary} />
      {client.native ? (
        <div className="ag-measurement" data-measurement-place="">
          {MeasurementBlock ? <MeasurementBlock onChange={measurementChanged} /> : null}
        </div>
      ) : null}
    </section>
  );
}

/** The frame's settings slot. */
export function ReportsPanelSlot(handed: ScreenSlotProps) {
  return <ReportsSection {...(handed as unknown as ReportsSectionProps)} />;
}
