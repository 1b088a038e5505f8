// The flow screen's place until the publishing flow arrives: the way back, the draft's name and
// the draft's menu.
import { pickText } from '../../../i18n';
import { Button, Menu, type MenuItem } from '../../../ui';
import type { SkillDraft } from '../drafts';
import type { SaveState } from './draft-saver';

export interface FlowStandInProps {
  draft: SkillDraft;
  saveState: SaveState;
  onBack: () => void;
  onExport: () => void;
  onDuplicate: () => void;
  onDelete: () => void;
}

function save_text(state: SaveState): string {
  if (state === 'saving') return pickText('Saving…', 'Kaydediliyor…');
  if (state === 'error') return pickText('Not saved', 'Kaydedilmedi');
  return pickText('Saved', 'Kaydedildi');
}

export function FlowStandIn({ draft, saveState, onBack, onExport, onDuplicate, onDelete }: FlowStandInProps) {
  const items: MenuItem[] = [
    ...(draft.source === 'write' ? [{ id: 'export', label: pickText('Export SKILL.md', 'SKILL.md dışa aktar'), onSelect: onExport }] : []),
    { id: 'duplicate', label: pickText('Duplicate', 'Kopyala'), onSelect: onDuplicate },
    { type: 'separator', id: 'sep' },
    { id: 'delete', label: pickText('Delete draft…', 'Taslağı sil…'), tone: 'danger', onSelect: onDelete },
  ];
  const fallback = draft.source === 'github' ? pickText('Shared skill', 'Paylaşılan skill') : pickText('New skill', 'Yeni skill');
  return (
    <div className="dv-flow">
      <div className="dv-flow-bar">
        <Button variant="ghost" onClick={onBack}>
          {pickText('Your skills', 'Skill’lerin')}
        </Button>
        <span aria-hidden>/</span>
        <span className="dv-flow-title">{draft.title.trim() || fallback}</span>
        <span className="dv-save" data-state={saveState}>
          {save_text(saveState)}
        </span>
        <Menu
          label={pickText('Draft actions', 'Taslak işlemleri')}
          items={items}
          trigger={<Button variant="secondary">{pickText('More actions', 'Diğer işlemler')}</Button>}
        />
      </div>
      <p className="dv-flow-note">{pickText('Editing drafts here comes soon.', 'Taslakları burada düzenlemek yakında geliyor.')}</p>
      <Button variant="secondary" onClick={onBack}>
        {pickText('Back to your skills', 'Skill’lerine dön')}
      </Button>
    </div>
  );
}
