// The readiness list of a draft: eleven items in a fixed order, each with the field the portal
// focuses for it. Items only inform; the program's checks decide what the site receives.
import { localeTag, pickText } from '../../../i18n';
import { check_extra_file_path } from './file-path';
import { read_frontmatter, split_skill } from './frontmatter';
import { repo_from_text } from './repository';
import { scan_draft_secrets, type ScannedFile } from './secret-scan';
import { DRAFT_LIMITS, is_paid_draft, one_line, type SkillDraft } from './skill-draft';
import { is_valid_slug } from './slug';

export type ReadinessId =
  | 'title' | 'slug' | 'summary' | 'agents' | 'frontmatter' | 'fm-match' | 'body' | 'files' | 'secrets' | 'price' | 'repo';
export type ReadinessSection = 'details' | 'instructions' | 'files' | 'pricing';
export type DraftFieldId =
  | 'dv-title' | 'dv-slug' | 'dv-summary' | 'dv-category' | 'dv-tags' | 'dv-agents' | 'dv-skill' | 'dv-skill-raw'
  | 'dv-files' | 'dv-price' | 'dv-repo' | 'dv-note';

export interface ReadinessItem {
  id: ReadinessId;
  section: ReadinessSection;
  field: DraftFieldId;
  label: string;
  ok: boolean;
  /** A warning never blocks publishing. */
  warning: boolean;
  text: string;
}

const BODY_MIN = 40;
const SHOWN_FINDINGS = 3;
const BYTES_PER_KB = 1000;
const encoder = new TextEncoder();

const byte_size = (text: string) => encoder.encode(text).length;

/** A size as kilobytes of 1,000 bytes with at most one decimal: "12.3 KB". */
export function kb_text(bytes: number): string {
  const number = new Intl.NumberFormat(localeTag(), { maximumFractionDigits: 1 }).format(bytes / BYTES_PER_KB);
  return `${number} KB`;
}

/** SKILL.md followed by the extra files, as the checks and the upload see them. */
export function draft_files(draft: Pick<SkillDraft, 'skill' | 'files'>): ScannedFile[] {
  return [{ path: 'SKILL.md', content: draft.skill }, ...draft.files.map((file) => ({ path: file.path, content: file.content }))];
}

function files_text(draft: SkillDraft, files: readonly ScannedFile[]): { ok: boolean; text: string } {
  const extra = draft.files.map((file) => file.path.trim());
  const bad = extra.find((path) => check_extra_file_path(path) !== '');
  if (bad !== undefined) return { ok: false, text: `${bad || '?'}: ${check_extra_file_path(bad)}` };
  const seen = new Set<string>();
  const twice = extra.find((path) => (seen.has(path) ? true : (seen.add(path), false)));
  if (twice !== undefined) return { ok: false, text: pickText(`“${twice}” appears twice.`, `“${twice}” iki kez var.`) };
  const sizes = files.map((file) => byte_size(file.content));
  const big = files.find((_, at) => (sizes[at] ?? 0) > DRAFT_LIMITS.fileBytesMax);
  if (big) return { ok: false, text: pickText(`${big.path} is over 100 KB.`, `${big.path} 100 KB’ı aşıyor.`) };
  const total = sizes.reduce((sum, size) => sum + size, 0);
  const n = files.length;
  const max = DRAFT_LIMITS.filesMax;
  const size = kb_text(total);
  return {
    ok: n <= max && total <= DRAFT_LIMITS.totalBytesMax,
    text: pickText(`${n}/${max} files, ${size} of 400 KB.`, `${n}/${max} dosya, 400 KB’ın ${size}’ı.`),
  };
}

export function draft_readiness(draft: SkillDraft): ReadinessItem[] {
  const L = DRAFT_LIMITS;
  const title = draft.title.trim().length;
  const summary = draft.summary.trim().length;
  const header = read_frontmatter(draft.skill);
  const files = draft_files(draft);
  const findings = scan_draft_secrets(files);
  const filesCheck = files_text(draft, files);
  const item = (
    id: ReadinessId,
    section: ReadinessSection,
    field: DraftFieldId,
    label: [string, string],
    ok: boolean,
    text: string,
    warning = false,
  ): ReadinessItem => ({ id, section, field, label: pickText(...label), ok, warning, text });

  const items = [
    item('title', 'details', 'dv-title', ['Name', 'Ad'], title >= L.titleMin && title <= L.titleMax,
      pickText(`${L.titleMin}–${L.titleMax} characters (now ${title}).`, `${L.titleMin}–${L.titleMax} karakter (şu an ${title}).`)),
    item('slug', 'details', 'dv-slug', ['Slug', 'Kısa ad'], is_valid_slug(draft.slug),
      pickText(`Lowercase letters, digits and single dashes, 3–${L.slugMax} characters.`, `Küçük harf, rakam ve tek tire; 3–${L.slugMax} karakter.`)),
    item('summary', 'details', 'dv-summary', ['Short description', 'Kısa açıklama'], summary >= L.summaryMin && summary <= L.summaryMax,
      pickText(`${L.summaryMin}–${L.summaryMax} characters, one sentence (now ${summary}).`, `${L.summaryMin}–${L.summaryMax} karakter, tek cümle (şu an ${summary}).`)),
    item('agents', 'details', 'dv-agents', ['Target agents', 'Hedef ajanlar'], draft.agents.length > 0,
      pickText('Pick at least one agent.', 'En az bir ajan seç.')),
    item('frontmatter', 'instructions', 'dv-skill', ['SKILL.md frontmatter', 'SKILL.md ön bilgisi'], header.name !== '' && header.description !== '',
      pickText('Starts with a --- block that has name and description.', 'name ve description içeren --- bloğuyla başlar.')),
    item('fm-match', 'instructions', 'dv-skill', ['Frontmatter matches the fields', 'Ön bilgi alanlarla aynı'],
      header.name === draft.slug && header.description === one_line(draft.summary),
      pickText('Use “Sync from fields” if you edited the block by hand.', 'Bloğu elle değiştirdiysen “Alanlardan eşitle”yi kullan.'), true),
    item('body', 'instructions', 'dv-skill', ['Instructions', 'Talimatlar'], split_skill(draft.skill).body.trim().length >= BODY_MIN,
      pickText('SKILL.md has real instructions below the frontmatter (40+ characters).', 'Ön bilginin altında gerçek talimatlar var (40+ karakter).')),
    item('files', 'files', 'dv-files', ['Files', 'Dosyalar'], filesCheck.ok, filesCheck.text),
    item('secrets', 'instructions', 'dv-skill', ['No keys or hidden characters', 'Anahtar ya da gizli karakter yok'], findings.length === 0,
      findings.length > 0 ? findings.slice(0, SHOWN_FINDINGS).join(', ')
        : pickText('Same blocking scan the site runs on upload.', 'Sitenin yüklemede yaptığı engelleyici taramanın aynısı.')),
  ];
  if (is_paid_draft(draft)) {
    const price = draft.price;
    items.push(item('price', 'pricing', 'dv-price', ['Price', 'Fiyat'],
      Number.isInteger(price) && price >= L.priceMin && price <= L.priceMax && price % L.priceStep === 0,
      pickText(`${L.priceMin}–${L.priceMax} credits in steps of ${L.priceStep}.`, `${L.priceMin}–${L.priceMax} kredi, ${L.priceStep}’ar artar.`)));
  } else {
    items.push(item('repo', 'pricing', 'dv-repo', ['GitHub repo', 'GitHub reposu'], repo_from_text(draft.repo) !== null,
      pickText('A free skill goes live from a public GitHub repository: give it as owner/repo or as its GitHub link.',
        'Ücretsiz skill herkese açık bir GitHub reposundan yayına çıkar: owner/repo ya da GitHub bağlantısı olarak yaz.')));
  }
  return items;
}
