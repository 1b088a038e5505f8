// The reports section of Settings as far as the agents' health needs it: its header with "Check
// again" (desktop app only), its one message area and its one-action runner, hosting the health
// panel. The rest of the reports settings join it later around the same runner.
import { useCallback } from 'react';
import { pickText } from '../../i18n';
import { Button } from '../../ui';
import { SectionHead } from '../../shell/settings/kit';
import type { ScreenSlotProps } from '../../shell/frame/slot-contract';
import { useActionRunner } from './action-runner';
import { agentHealthStore } from './agent-health-store';
import { ErrorBanner, failedActionTitle } from './error-banner';
import { type HealthClient, defaultHealthClient } from './health-client';
import { HealthPanel } from './health-panel';
import './agents.css';

export interface ReportsSectionProps {
  client?: HealthClient;
  /** Called after each finished action; the host reloads the overview. */
  onChange?: () => void;
}

const CHECK_AGAIN = 'check-again';

export function ReportsSection({ client = defaultHealthClient, onChange }: ReportsSectionProps) {
  const refresh = useCallback(() => agentHealthStore(client).refresh(), [client]);
  const runner = useActionRunner({ refresh, onChange });
  const { busy, message } = runner;
  return (
    <section id="settings-reports" className="ag-section" aria-labelledby="reports-title">
      <SectionHead
        id="reports-title"
        title={pickText('Reports', 'Raporlar')}
        actions={
          client.native ? (
            <Button
              size="sm"
              loading={busy === CHECK_AGAIN}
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
            {message.text}
          </p>
        ) : null}
        {message?.kind === 'error' ? <ErrorBanner title={failedActionTitle()} detail={message.detail} /> : null}
      </div>
      <HealthPanel client={client} runner={runner} />
    </section>
  );
}

/** The frame's settings slot. */
export function ReportsPanelSlot(handed: ScreenSlotProps) {
  return <ReportsSection {...(handed as unknown as ReportsSectionProps)} />;
}
