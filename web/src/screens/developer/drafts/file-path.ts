// Whether an extra file's path can sit next to SKILL.md.
import { pickText } from '../../../i18n';
import { DRAFT_LIMITS } from './skill-draft';

const PATH_SHAPE = /^[A-Za-z0-9_.-]+(?:\/[A-Za-z0-9_.-]+)*$/;
const DEVICE_NAME = /^(?:con|prn|aux|nul|com[1-9]|lpt[1-9])(?:\.|$)/i;

const is_bad_piece = (piece: string) => piece === '.' || piece === '..' || piece.endsWith('.') || DEVICE_NAME.test(piece);

/** What is wrong with the path, or the empty text. */
export function check_extra_file_path(path: string): string {
  const trimmed = path.trim();
  if (trimmed === '') return pickText('Path is empty.', 'Yol boş.');
  if (trimmed.length > DRAFT_LIMITS.pathMax || !PATH_SHAPE.test(trimmed)) {
    return pickText('Use letters, digits, “.”, “-”, “_” and “/” only.', 'Yalnız harf, rakam, “.”, “-”, “_” ve “/” kullan.');
  }
  if (trimmed.split('/').some(is_bad_piece)) return pickText('Reserved or dotted name.', 'Ayrılmış ya da noktayla biten ad.');
  if (trimmed.toLowerCase() === 'skill.md') return pickText('SKILL.md is the Instructions editor.', 'SKILL.md, Talimatlar düzenleyicisidir.');
  return '';
}
