// "Add files": the extra files next to SKILL.md, each with its name, size and editor, added from
// the computer or as a new empty file.
import { useEffect, useRef, useState } from 'react';
import { countLabel, pickText } from '../../../i18n';
import { Button, TextField } from '../../../ui';
import {
  DRAFT_LIMITS,
  check_extra_file_path,
  draft_files,
  kb_text,
  new_draft_id,
  type DraftFile,
  type SkillDraft,
} from '../drafts';
import { new_file_name } from './field-rules';
import { byte_size } from './fix-list';
import { read_picked_files, skipped_message } from './picked-files';

export interface FilesSectionProps {
  draft: SkillDraft;
  problem: string | null;
  onEdit: (change: Partial<SkillDraft>, sync: boolean) => void;
}

export function FilesSection({ draft, problem, onEdit }: FilesSectionProps) {
  const [open, setOpen] = useState(draft.files.length > 0 || problem !== null);
  const [editing, setEditing] = useState<ReadonlySet<string>>(new Set());
  const [skipped, setSkipped] = useState(0);
  const [selectName, setSelectName] = useState<string | null>(null);
  const picker = useRef<HTMLInputElement | null>(null);
  const latest = useRef(draft);
  latest.current = draft;

  useEffect(() => {
    if (problem !== null) setOpen(true);
  }, [problem]);

  useEffect(() => {
    if (selectName === null) return;
    const input = document.getElementById(`dv-file-path-${selectName}`);
    if (input instanceof HTMLInputElement) {
      input.focus();
      input.select();
    }
    setSelectName(null);
  }, [selectName]);

  const setFiles = (files: DraftFile[]) => onEdit({ files }, false);
  const change = (id: string, part: Partial<DraftFile>) => setFiles(draft.files.map((file) => (file.id === id ? { ...file, ...part } : file)));
  const toggleEditing = (id: string) => {
    const next = new Set(editing);
    if (next.has(id)) next.delete(id);
    else next.add(id);
    setEditing(next);
  };

  const addEmpty = () => {
    const file: DraftFile = { id: new_draft_id(), path: new_file_name(draft.files.map((each) => each.path)), content: '' };
    setFiles([...draft.files, file]);
    setEditing(new Set([...editing, file.id]));
    setSelectName(file.id);
  };

  const addPicked = async (list: FileList | null) => {
    if (!list || list.length === 0) return;
    const read = await read_picked_files([...list]);
    setSkipped(read.skipped);
    if (read.added.length === 0) return;
    const now = latest.current;
    onEdit({ files: [...now.files, ...read.added.map((file) => ({ id: new_draft_id(), ...file }))] }, false);
  };

  const total = draft_files(draft).reduce((sum, file) => sum + byte_size(file.content), 0);
  return (
    <details className="dv-files" open={open} onToggle={(event) => setOpen(event.currentTarget.open)}>
      <summary id="dv-files">
        {pickText('Add files', 'Dosya ekle')}{' '}
        <span className="dv-field-optional">
          {draft.files.length > 0 ? countLabel(draft.files.length, ['file', 'files'], 'dosya') : pickText('optional', 'isteğe bağlı')}
        </span>
      </summary>
      <div className="dv-files-body">
        {problem ? (
          <p className="dv-field-problem" role="alert">
            {problem}
          </p>
        ) : null}
        <p className="dv-field-help">
          {pickText(
            'Examples, reference notes or scripts that sit next to the instructions. Text files only.',
            'Talimatların yanında duran örnekler, başvuru notları ya da betikler. Yalnız metin dosyaları.',
          )}
        </p>
        <ul className="dv-file-rows">
          {draft.files.map((file) => {
            const size = byte_size(file.content);
            const pathProblem = file.path.trim() !== '' && check_extra_file_path(file.path) !== '' && problem === null;
            const editorShown = editing.has(file.id);
            return (
              <li key={file.id} className="dv-file-row">
                <div className="dv-file-line">
                  <TextField
                    id={`dv-file-path-${file.id}`}
                    mono
                    aria-label={pickText('File name', 'Dosya adı')}
                    value={file.path}
                    invalid={pathProblem}
                    spellCheck={false}
                    onChange={(event) => change(file.id, { path: event.target.value })}
                  />
                  <span className="dv-file-size" data-over={size > DRAFT_LIMITS.fileBytesMax ? '' : undefined}>
                    {kb_text(size)}
                  </span>
                  <Button size="sm" variant="ghost" aria-expanded={editorShown} onClick={() => toggleEditing(file.id)}>
                    {editorShown ? pickText('Done', 'Tamam') : pickText('Edit', 'Düzenle')}
                  </Button>
                  <Button
                    size="sm"
                    variant="ghost"
                    aria-label={pickText(`Remove ${file.path}`, `${file.path} kaldır`)}
                    onClick={() => setFiles(draft.files.filter((each) => each.id !== file.id))}
                  >
                    {pickText('Remove', 'Kaldır')}
                  </Button>
                </div>
                {pathProblem ? (
                  <span className="dv-field-problem" role="alert">
                    {pickText('Use letters, numbers, dots, dashes and “/” for folders.', 'Harf, rakam, nokta, tire ve klasörler için “/” kullan.')}
                  </span>
                ) : null}
                {editorShown ? (
                  <textarea
                    className="dv-area dv-mono"
                    rows={10}
                    spellCheck={false}
                    aria-label={pickText(`Content of ${file.path}`, `${file.path} içeriği`)}
                    value={file.content}
                    onChange={(event) => change(file.id, { content: event.target.value })}
                  />
                ) : null}
              </li>
            );
          })}
        </ul>
        {skipped > 0 ? (
          <p className="dv-field-problem" role="alert">
            {skipped_message(skipped)}
          </p>
        ) : null}
        <div className="dv-files-actions">
          <Button size="sm" variant="secondary" onClick={() => picker.current?.click()}>
            {pickText('Add from computer', 'Bilgisayardan ekle')}
          </Button>
          <Button size="sm" variant="secondary" onClick={addEmpty}>
            {pickText('New empty file', 'Yeni boş dosya')}
          </Button>
          <span className="dv-files-total">{pickText(`${kb_text(total)} in total`, `toplam ${kb_text(total)}`)}</span>
        </div>
        <input
          ref={picker}
          className="dv-files-picker"
          type="file"
          multiple
          hidden
          onChange={(event) => {
            const input = event.currentTarget;
            void addPicked(input.files).finally(() => {
              input.value = '';
            });
          }}
        />
      </div>
    </details>
  );
}
