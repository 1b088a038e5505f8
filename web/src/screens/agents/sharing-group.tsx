// The "Sharing" group: the switch that shares reports with the site, the outbox with "Send now",
// and the inbox folder the agents write into.
import { Send } from 'lucide-react';
import type { ReportsSummary } from '../../ipc';
import { pickText } from '../../i18n';
import { Button } from '../../ui';
import { SITE_HOST } from '../../config/build-settings';
import { Group, Row, Switch } from '../../shell/settings/kit';
import type { ActionRunner } from './action-runner';
import type { ReportsClient } from './health-client';
import { PathText } from './path-text';
import { outboxText, syncDoneText, uploadDoneText } from './report-figures';

export interface SharingGroupProps {
  client: ReportsClient;
  runner: ActionRunner;
  summary: ReportsSummary;
}

export function SharingGroup({ client, runner, summary }: SharingGroupProps) {
  const share = (enabled: boolean) =>
    void runner.run('upload', async () => uploadDoneText(await client.setReportUpload(enabled)));
  const send = () => void runner.run('sync', async () => syncDoneText(await client.reportsSync()));
  const syncError = summary.lastSync?.error;
  const sending = runner.busy === 'sync';

  return (
    <Group title={pickText('Sharing', 'Paylaşım')}>
      <Row
        labelId="reports-upload-label"
        label={pickText(`Share anonymous reports with ${SITE_HOST}`, `Anonim raporları ${SITE_HOST} ile paylaş`)}
        help={pickText(
          `Off by default. When on, only counts and ratings go to ${SITE_HOST}/benchmarkresults: outcome, rating, token and turn counts, plus the agent, model and skill names. Prompts, code, file paths and agent output are never sent.`,
          `Varsayılan olarak kapalı. Açıkken ${SITE_HOST}/benchmarkresults adresine yalnızca sayılar ve puanlar gider: sonuç, puan, token ve tur sayıları ile ajan, model ve skill adları. Prompt, kod, dosya yolu ve ajan çıktısı asla gönderilmez.`,
        )}
        control={
          <Switch
            checked={summary.uploadEnabled}
            disabled={!client.native}
            busy={runner.busy === 'upload'}
            labelledBy="reports-upload-label"
            onChange={share}
          />
        }
      />
      <Row
        label={pickText('Outbox', 'Giden kutusu')}
        help={
          <span className="ui-num" data-outbox="">
            {outboxText(summary)}
            {syncError ? (
              <>
                {' · '}
                <span data-tone="danger">{syncError}</span>
              </>
            ) : null}
          </span>
        }
        control={
          <Button
            size="sm"
            loading={sending}
            leadingIcon={sending ? undefined : <Send aria-hidden="true" />}
            disabled={!client.native || !summary.uploadEnabled || summary.pending === 0 || (runner.busy !== null && !sending)}
            onClick={send}
          >
            {pickText('Send now', 'Şimdi gönder')}
          </Button>
        }
      />
      {summary.inbox ? <Row label={pickText('Report inbox', 'Rapor gelen kutusu')} help={<PathText path={summary.inbox} />} /> : null}
    </Group>
  );
}
