// "Tool usage measurement" in the reports settings of the desktop app: the switch that shares
// tool usage with the site, the deletion of this installation's data behind a question, one
// message line, and the votes on the tools of recent tasks. After a change it tells the section.
import { useEffect, useRef, useState } from 'react';
import { Trash2 } from 'lucide-react';
import { pickText } from '../../i18n';
import { isDesktop } from '../../ipc';
import { forgetMeasurement, measurementStatus, setMeasurementEnabled, useMeasurementStatus } from '../../ipc/measurement-status';
import { SITE_HOST } from '../../config/build-settings';
import { Button } from '../../ui';
import { Group, Row, Switch } from '../../shell/settings/kit';
import { MeasurementDeleteDialog } from './measurement-delete-dialog';
import { MeasurementRecent } from './measurement-recent';
import type { MeasurementBlockProps } from './reports-section';
import { useMeasurementWatch } from './use-measurement-watch';

type Action = 'enabling' | 'forgetting' | null;
interface Message {
  text: string;
  error: boolean;
}

export function MeasurementSettings({ onChange }: MeasurementBlockProps) {
  const status = useMeasurementStatus();
  const [action, setAction] = useState<Action>(null);
  const [firstLoadFailed, setFirstLoadFailed] = useState(false);
  const [dialogOpen, setDialogOpen] = useState(false);
  const [message, setMessage] = useState<Message | null>(null);
  const shown = useRef(true);
  const reports = useMeasurementWatch(status);

  const load = () => {
    setFirstLoadFailed(false);
    measurementStatus.load().catch(() => {
      if (shown.current) setFirstLoadFailed(true);
    });
  };

  useEffect(() => {
    shown.current = true;
    if (isDesktop) load();
    return () => {
      shown.current = false;
    };
  }, []);

  const toggle = async (enabled: boolean) => {
    if (action !== null) return;
    setAction('enabling');
    setMessage(null);
    try {
      await setMeasurementEnabled(enabled);
      onChange();
    } catch {
      if (shown.current) setMessage({ text: pickText('Could not change measurement. Try again.', 'Ölçüm ayarı değiştirilemedi. Tekrar dene.'), error: true });
    } finally {
      if (shown.current) setAction(null);
    }
  };

  const forget = async () => {
    if (action !== null) return;
    setAction('forgetting');
    setMessage(null);
    try {
      const answer = await forgetMeasurement();
      if (shown.current) {
        setDialogOpen(false);
        if (!answer.deletionPending) setMessage({ text: pickText('Measurement data deleted.', 'Ölçüm verileri silindi.'), error: false });
      }
      onChange();
    } catch {
      if (shown.current) {
        setDialogOpen(false);
        setMessage({ text: pickText('Could not delete measurement data. Try again.', 'Ölçüm verileri silinemedi. Tekrar dene.'), error: true });
      }
    } finally {
      if (shown.current) setAction(null);
    }
  };

  const pending = status?.deletionPending === true;
  const enabled = status?.enabled === true;
  const showDelete = status !== null && (status.registered || pending || enabled);

  return (
    <div className="ag-measurement-block" data-measurement="">
      <Group title={pickText('Tool usage measurement', 'Araç kullanım ölçümü')}>
        <Row
          labelId="measurement-switch-label"
          label={pickText(`Share tool usage with ${SITE_HOST}`, `Araç kullanımını ${SITE_HOST} ile paylaş`)}
          help={pickText(
            'Off by default. Shares catalog tool IDs, installs and removals in your agents, votes and task counts. Prompts, code, file paths and agent replies stay on this device.',
            'Varsayılan olarak kapalı. Ajanlarındaki katalog araçlarının kimlikleri, kurulum ve kaldırma bilgileri, oylar ve görev sayıları paylaşılır. Prompt, kod, dosya yolu ve ajan yanıtları bu cihazda kalır.',
          )}
          control={
            firstLoadFailed && status === null ? (
              <Button size="sm" onClick={load}>
                {pickText('Try again', 'Tekrar dene')}
              </Button>
            ) : (
              <Switch
                checked={enabled}
                disabled={!isDesktop || status === null || pending || action === 'forgetting'}
                busy={action === 'enabling'}
                labelledBy="measurement-switch-label"
                onChange={(checked) => void toggle(checked)}
              />
            )
          }
        />
        {showDelete ? (
          <Row
            tone="danger"
            label={pickText('Delete this installation’s data', 'Bu kurulumun verilerini sil')}
            help={
              pending ? (
                <span role="status">{pickText('Deletion is queued. ZUV will retry automatically.', 'Silme işlemi sırada. ZUV otomatik olarak yeniden deneyecek.')}</span>
              ) : (
                pickText(
                  'Turns off measurement and removes records linked to this installation. Anonymous catalog totals remain.',
                  'Ölçümü kapatır ve bu kuruluma bağlı kayıtları siler. Anonim katalog toplamları kalır.',
                )
              )
            }
            control={
              <Button size="sm" variant="danger" leadingIcon={<Trash2 aria-hidden />} disabled={action !== null || pending} onClick={() => setDialogOpen(true)}>
                {pickText('Delete data', 'Verileri sil')}
              </Button>
            }
          />
        ) : null}
      </Group>
      {message ? (
        <p className="ag-measurement-message" data-tone={message.error ? 'error' : 'success'} role={message.error ? 'alert' : 'status'}>
          {message.text}
        </p>
      ) : null}
      {enabled && reports.length > 0 ? <MeasurementRecent reports={reports} /> : null}
      <MeasurementDeleteDialog open={dialogOpen} forgetting={action === 'forgetting'} onCancel={() => setDialogOpen(false)} onConfirm={() => void forget()} />
    </div>
  );
}
