// The view dialog of a row that is not opened in the flow: its status, the team's note, the details.
import { pickText } from '../../../i18n';
import { Button, Dialog, LabelBadge } from '../../../ui';
import type { SkillDraft } from '../drafts';
import { status_label, status_tone, type SkillRow } from './skill-rows';
import { view_details, view_note, view_sentence } from './view-texts';

export interface SkillViewDialogProps {
  row: SkillRow | null;
  draft: SkillDraft | null;
  onClose: () => void;
  onOpenDraft: (draftId: string) => void;
}

export function StatusBadge({ row }: { row: SkillRow }) {
  return (
    <LabelBadge className="dv-status" data-status={row.status} tone={status_tone(row.status)}>
      {status_label(row.status)}
    </LabelBadge>
  );
}

export function SkillViewDialog({ row, draft, onClose, onOpenDraft }: SkillViewDialogProps) {
  const note = row ? view_note(row) : null;
  const draftId = row?.draftId ?? null;
  const footer = (
    <>
      {draftId !== null ? (
        <Button variant={row?.status === 'changes' ? 'primary' : 'secondary'} onClick={() => onOpenDraft(draftId)}>
          {pickText('Open the draft', 'Taslağı aç')}
        </Button>
      ) : null}
      <Button variant={draftId !== null && row?.status === 'changes' ? 'secondary' : 'primary'} onClick={onClose}>
        {pickText('Close', 'Kapat')}
      </Button>
    </>
  );
  return (
    <Dialog open={row !== null} onClose={onClose} title={row?.title ?? ''} footer={footer} className="dv-view">
      {row ? (
        <>
          <p className="dv-view-status">
            <StatusBadge row={row} /> <span>{view_sentence(row)}</span>
          </p>
          {note !== null ? (
            <section className="dv-view-note" aria-label={pickText('Note from the team', 'Ekibin notu')}>
              <h3>{pickText('Note from the team', 'Ekibin notu')}</h3>
              <p>{note}</p>
            </section>
          ) : null}
          <dl className="dv-view-details">
            {view_details(row, draft).map((detail) => (
              <div key={detail.label}>
                <dt>{detail.label}</dt>
                <dd>{detail.value}</dd>
              </div>
            ))}
          </dl>
        </>
      ) : null}
    </Dialog>
  );
}
