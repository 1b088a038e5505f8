// The download of a written draft: its SKILL.md, then each extra file, one every 250 ms.
import { countLabel, pickText } from '../../../i18n';
import type { SkillDraft } from '../drafts';
import { page_downloads, type DownloadFile, type DownloadQueue } from './download-queue';

export type ExportFile = DownloadFile;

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

/** A file of the export that was not saved. */
export function export_failed_message(name: string): string {
  return pickText(`${name} could not be saved in your Downloads folder.`, `${name} İndirilenler klasörüne kaydedilemedi.`);
}

/** Starts the downloads, one after another; `failed` hears each file that was not saved. The answer stops the ones not started yet. */
export function export_draft(draft: SkillDraft, failed: (name: string) => void, downloads: DownloadQueue = page_downloads()): () => void {
  return downloads.add(export_files(draft), failed);
}
