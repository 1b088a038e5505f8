// The flow's top bar: the way back to "Your skills", the draft's name, its save state and the
// draft's menu.
import { pickText } from '../../../i18n';
import { Button, Menu, Tooltip, type MenuItem } from '../../../ui';
import type { SkillDraft } from '../drafts';
import type { SaveState } from '../portal/draft-saver';

export interface DraftActions {
  onBack: () => void;
  onExport: () => void;
  onDuplicate: () => void;
  onDelete: () => void;
}

export interface FlowBarProps extends DraftActions {
  draft: SkillDraft;
  saveState: SaveState;
}

function save_text(state: SaveState): string {
  if (state === 'saving') return pickText('Saving…', 'Kaydediliyor…');
  if (state === 'error') return pickText('Not saved', 'Kaydedilmedi');
  return pickText('Saved', 'Kaydedildi');
}

function save_tooltip(state: SaveState): string {
  if (state === 'error') {
    return pickText('Storage is unavailable; changes stay in this window only.', 'Depolama kullanılamıyor; değişiklikler yalnız bu pencerede kalır.');
  }
  return pickText('Saved on this computer as you type.', 'Yazdıkça bu bilgisayara kaydedilir.');
}

export function FlowBar({ draft, saveState, onBack, onExport, onDuplicate, onDelete }: FlowBarProps) {
  const items: MenuItem[] = [
    ...(draft.source === 'write' ? [{ id: 'export', label: pickText('Export SKILL.md', 'SKILL.md dışa aktar'), onSelect: onExport }] : []),
    { id: 'duplicate', label: pickText('Duplicate', 'Kopyala'), onSelect: onDuplicate },
    { type: 'separator', id: 'sep' },
    { id: 'delete', label: pickText('Delete draft…', 'Taslağı sil…'), tone: 'danger', onSelect: onDelete },
  ];
  const fallback = draft.source === 'github' ? pickText('Shared skill', 'Paylaşılan skill') : pickText('New skill', 'Yeni skill');
  return (
    <div className="dv-flow-bar">
      <Button variant="ghost" onClick={onBack}>
        {pickText('Your skills', 'Skill’lerin')}
      </Button>
      <span aria-hidden>/</span>
      <span className="dv-flow-title">{draft.title.trim() || fallback}</span>
      <Tooltip content={save_tooltip(saveState)}>
        <span className="dv-save" data-state={saveState} tabIndex={0}>
          {save_text(saveState)}
        </span>
      </Tooltip>
      <Menu
        label={pickText('Draft actions', 'Taslak işlemleri')}
        items={items}
        trigger={<Button variant="secondary">{pickText('More actions', 'Diğer işlemler')}</Button>}
      />
    </div>
  );
}
