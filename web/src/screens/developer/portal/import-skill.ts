// Importing a skill from this computer: a SKILL.md file, or a folder that holds one, made into a
// new draft. The files are outside text: they only ever reach the page as text.
import { formatNumber, pickText } from '../../../i18n';
import {
  ALL_AGENT_IDS,
  DEFAULT_CATEGORY,
  DRAFT_LIMITS,
  is_agent_id,
  is_category_id,
  new_draft,
  new_draft_id,
  normalize_tag,
  one_line,
  slug_from_title,
  split_skill,
  update_draft,
  type SkillDraft,
} from '../drafts';
import { read_import_header } from './import-header';

/** A chosen file as read: its path in the selection and its text (a single NUL when it is not text). */
export interface PickedFile {
  path: string;
  content: string;
}

export const IMPORT_FILES_MAX = 200;
export const IMPORT_FILE_BYTES_MAX = 1_000_000;
export const NOT_TEXT = '\0';

const BINARY_ENDINGS = new Set(
  'png jpg jpeg gif webp ico bmp pdf zip gz tgz 7z rar exe dll so dylib bin woff woff2 ttf otf mp3 mp4 mov wav ogg'.split(' '),
);
const MAIN_ENDINGS = /\.(md|markdown|txt)$/i;

export type ImportResult = { ok: true; draft: SkillDraft; leftOut: number } | { ok: false; message: string };

const last_segment = (path: string) => path.slice(path.lastIndexOf('/') + 1);
const is_skill_md = (path: string) => last_segment(path).toLowerCase() === 'skill.md';
const folder_depth = (path: string) => path.split('/').length - 1;

function is_binary(file: PickedFile): boolean {
  const name = last_segment(file.path).toLowerCase();
  const dot = name.lastIndexOf('.');
  return (dot >= 0 && BINARY_ENDINGS.has(name.slice(dot + 1))) || file.content.includes('\0');
}

/** The main file: the SKILL.md nearest the top, else the one Markdown or text file. */
function main_file(files: readonly PickedFile[]): PickedFile | null {
  const skills = files.filter((file) => is_skill_md(file.path));
  if (skills.length > 0) return skills.reduce((best, file) => (folder_depth(file.path) < folder_depth(best.path) ? file : best));
  const texts = files.filter((file) => MAIN_ENDINGS.test(last_segment(file.path)));
  return texts.length === 1 ? (texts[0] ?? null) : null;
}

const HEADING = /^#[ \t]+(.+?)[ \t]*$/m;

/** The first "# " heading below the header when it fits, else the `name` written as words. */
export function import_title(text: string, name: string): string {
  const heading = HEADING.exec(split_skill(text).body)?.[1]?.trim() ?? '';
  if (heading !== '' && heading.length <= DRAFT_LIMITS.titleMax) return heading;
  const words = name.replace(/[-_]+/g, ' ').trim();
  return `${words.charAt(0).toUpperCase()}${words.slice(1)}`.slice(0, DRAFT_LIMITS.titleMax);
}

export function import_skill(picked: readonly PickedFile[], now = Date.now()): ImportResult {
  const files = picked
    .filter((file) => file.path !== '')
    .map((file) => ({ ...file, path: file.path.replace(/\\/g, '/').replace(/^\/+/, '') }))
    .filter((file) => file.path !== '');
  if (files.length === 0) return { ok: false, message: pickText('Nothing could be read from what you chose.', 'Seçtiğinden hiçbir şey okunamadı.') };
  const main = main_file(files);
  if (!main) {
    return {
      ok: false,
      message: pickText(
        'No SKILL.md file was found there. Choose the file itself or the folder that holds it.',
        'Orada SKILL.md dosyası bulunamadı. Dosyanın kendisini ya da onu içeren klasörü seç.',
      ),
    };
  }
  const folder = main.path.slice(0, main.path.lastIndexOf('/') + 1);
  let leftOut = 0;
  const kept: SkillDraft['files'] = [];
  for (const file of files) {
    if (file === main) continue;
    // A file outside the main file's folder has no place next to SKILL.md.
    const path = file.path.startsWith(folder) ? file.path.slice(folder.length) : null;
    if (path === null || path.split('/').some((segment) => segment.startsWith('.')) || is_binary(file) || is_skill_md(path)) {
      leftOut += 1;
      continue;
    }
    kept.push({ id: new_draft_id(), path, content: file.content });
  }

  const text = main.content.replace(/\r\n?/g, '\n');
  const header = read_import_header(text);
  const tags = [...new Set(header.tags.map(normalize_tag).filter((tag) => tag !== ''))].slice(0, DRAFT_LIMITS.tagsMax);
  const agents = [...new Set(header.agents.filter(is_agent_id))];
  const base: SkillDraft = {
    ...new_draft('write', now),
    skill: text,
    files: kept,
    category: is_category_id(header.category) ? header.category : DEFAULT_CATEGORY,
    tags,
    agents: agents.length > 0 ? agents : [...ALL_AGENT_IDS],
    summary: one_line(header.description),
  };
  const title = import_title(text, header.name);
  let draft = update_draft(base, { title }, false, now);
  const nameSlug = slug_from_title(header.name);
  if (nameSlug !== '' && nameSlug !== slug_from_title(title)) draft = { ...draft, slug: nameSlug, slugEdited: true };
  draft = update_draft(draft, {}, true, now);
  return { ok: true, draft, leftOut };
}

export function import_message(leftOut: number): string {
  if (leftOut === 0) return pickText('Imported. Check the details, then continue.', 'İçe aktarıldı. Ayrıntıları kontrol et, sonra devam et.');
  const count = formatNumber(leftOut);
  return pickText(
    `Imported. ${count} ${leftOut === 1 ? 'file was' : 'files were'} left out (hidden, not text, or a second SKILL.md).`,
    `İçe aktarıldı. ${count} dosya dışarıda bırakıldı (gizli, metin değil ya da ikinci bir SKILL.md).`,
  );
}

/** A chosen file's path: where it sits in the chosen folder, else its name. */
const picked_path = (file: File) => file.webkitRelativePath || file.name;

const in_dot_folder = (path: string) => path.split('/').slice(0, -1).some((segment) => segment.startsWith('.'));

/** Reads the first 200 chosen files; files in dot folders are skipped; large or unreadable ones read as not text. */
export async function read_picked(chosen: readonly File[]): Promise<PickedFile[]> {
  const files = chosen.slice(0, IMPORT_FILES_MAX).filter((file) => !in_dot_folder(picked_path(file).replace(/\\/g, '/')));
  return Promise.all(
    files.map(async (file) => {
      if (file.size > IMPORT_FILE_BYTES_MAX) return { path: picked_path(file), content: NOT_TEXT };
      try {
        return { path: picked_path(file), content: await file.text() };
      } catch {
        return { path: picked_path(file), content: NOT_TEXT };
      }
    }),
  );
}
