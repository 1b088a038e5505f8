// Files chosen on the computer to sit next to SKILL.md: read as text and named by their cleaned
// file name; unreadable files and files holding a NUL character are skipped and counted.
import { countLabel, pickText } from '../../../i18n';
import { clean_file_name } from './field-rules';

export interface PickedText {
  name: string;
  text: () => Promise<string>;
}

export interface ReadFiles {
  added: { path: string; content: string }[];
  skipped: number;
}

export async function read_picked_files(files: readonly PickedText[]): Promise<ReadFiles> {
  const added: ReadFiles['added'] = [];
  let skipped = 0;
  for (const file of files) {
    let content: string;
    try {
      content = await file.text();
    } catch {
      skipped += 1;
      continue;
    }
    if (content.includes('\u0000')) {
      skipped += 1;
      continue;
    }
    added.push({ path: clean_file_name(file.name), content });
  }
  return { added, skipped };
}

export function skipped_message(skipped: number): string {
  return pickText(
    `${countLabel(skipped, ['file was', 'files were'], '')} skipped: only text files can be added.`,
    `${skipped} dosya atlandı: yalnız metin dosyaları eklenebilir.`,
  );
}
