// The download of a written draft: its SKILL.md, then each extra file, one every 250 ms.
import { countLabel, pickText } from '../../../i18n';
import type { SkillDraft } from '../drafts';

export const EXPORT_GAP_MS = 250;

export interface ExportFile {
  name: string;
  content: string;
  type: string;
}

export function export_files(draft: SkillDraft): ExportFile[] {
  const short = draft.slug.trim() || 'skill';
  const files: ExportFile[] = [{ name: `${short}-SKILL.md`, content: draft.skill, type: 'text/markdown;charset=utf-8' }];
  for (const file of draft.files) {
    const name = file.path.split('/').pop() ?? '';
    files.push({ name: name || 'file.txt', content: file.content, type: 'text/plain;charset=utf-8' });
  }
  return files;
}

export function export_message(draft: SkillDraft): string {
  const count = draft.files.length;
  if (count === 0) return pickText('SKILL.md is downloading.', 'SKILL.md iniyor.');
  const files = countLabel(count, ['file', 'files'], 'dosya');
  return pickText(`SKILL.md and ${files} are downloading.`, `SKILL.md ve ${files} iniyor.`);
}

function download(file: ExportFile): void {
  const url = URL.createObjectURL(new Blob([file.content], { type: file.type }));
  const link = document.createElement('a');
  link.href = url;
  link.download = file.name;
  link.hidden = true;
  document.body.append(link);
  link.click();
  link.remove();
  // The download has taken the blob by the time the next one starts.
  setTimeout(() => URL.revokeObjectURL(url), 60_000);
}

/** Starts the downloads; the answer stops the ones not started yet. */
export function export_draft(draft: SkillDraft): () => void {
  const timers = export_files(draft).map((file, index) => setTimeout(() => download(file), index * EXPORT_GAP_MS));
  return () => timers.forEach(clearTimeout);
}
