// What still has to be fixed before a draft can be published: one problem per failing check, with
// the step and the field it is fixed in. Problems the site reported for a field replace the local
// one of that field.
import { countLabel, pickText } from '../../../i18n';
import { GITHUB_WEB_URL } from '../../../config/build-settings';
import {
  DRAFT_LIMITS,
  check_extra_file_path,
  draft_files,
  draft_readiness,
  kb_text,
  scan_draft_secrets,
  slug_problem,
  split_skill,
  template_of,
  type DraftFieldId,
  type SkillDraft,
} from '../drafts';

export type FlowStep = 1 | 2 | 3;

export interface FlowProblem {
  /** The check's id, or "site-…" for what the site reported. */
  id: string;
  step: FlowStep;
  field: DraftFieldId;
  message: string;
  /** The field sits inside its step's "Advanced" part. */
  advanced: boolean;
}

const encoder = new TextEncoder();

/** The size of a text as UTF-8 bytes, as the limits count it. */
export const byte_size = (text: string) => encoder.encode(text).length;

/** GitHub's web host as people type it: "github.com". */
export function github_host(): string {
  try {
    return new URL(GITHUB_WEB_URL).host;
  } catch {
    return 'github.com';
  }
}

function title_message(length: number): string {
  const L = DRAFT_LIMITS;
  if (length === 0) return pickText('Give your skill a name.', 'Skill’ine bir ad ver.');
  if (length < L.titleMin) return pickText(`Make the name at least ${L.titleMin} characters long.`, `Ad en az ${L.titleMin} karakter olsun.`);
  return pickText(
    `Shorten the name to ${L.titleMax} characters or fewer (it has ${length}).`,
    `Adı en fazla ${L.titleMax} karaktere kısalt (şu an ${length}).`,
  );
}

function summary_message(length: number): string {
  const L = DRAFT_LIMITS;
  if (length === 0) return pickText('Say what it does in one sentence.', 'Ne yaptığını tek cümleyle anlat.');
  if (length < L.summaryMin) {
    return pickText(
      `Add a little more to the description (at least ${L.summaryMin} characters).`,
      `Açıklamaya biraz daha ekle (en az ${L.summaryMin} karakter).`,
    );
  }
  return pickText(
    `Shorten the description to ${L.summaryMax} characters or fewer (it has ${length}).`,
    `Açıklamayı en fazla ${L.summaryMax} karaktere kısalt (şu an ${length}).`,
  );
}

/** The first files rule the draft breaks, or null. */
function files_message(draft: SkillDraft): string | null {
  const L = DRAFT_LIMITS;
  const paths = draft.files.map((file) => file.path.trim());
  const bad = paths.find((path) => check_extra_file_path(path) !== '');
  if (bad === '') return pickText('One of your files has no name.', 'Dosyalarından birinin adı yok.');
  if (bad !== undefined) {
    return pickText(
      `The file name “${bad}” can’t be used. Use letters, numbers, dots, dashes and “/” for folders.`,
      `“${bad}” dosya adı kullanılamaz. Harf, rakam, nokta, tire ve klasörler için “/” kullan.`,
    );
  }
  const seen = new Set<string>();
  const twice = paths.find((path) => (seen.has(path) ? true : (seen.add(path), false)));
  if (twice !== undefined) {
    return pickText(`Two files are called “${twice}”. Rename one of them.`, `İki dosyanın adı “${twice}”. Birinin adını değiştir.`);
  }
  const files = draft_files(draft);
  const sizes = files.map((file) => byte_size(file.content));
  const big = files.find((_, at) => (sizes[at] ?? 0) > L.fileBytesMax);
  if (big) {
    return pickText(
      `“${big.path}” is larger than 100 KB. Shorten it or split it into two files.`,
      `“${big.path}” 100 KB’tan büyük. Kısalt ya da iki dosyaya böl.`,
    );
  }
  if (files.length > L.filesMax) {
    const extra = files.length - L.filesMax;
    return pickText(
      `A skill can have up to ${L.filesMax} files. Remove ${countLabel(extra, ['file', 'files'], 'dosya')}.`,
      `Bir skill en fazla ${L.filesMax} dosya içerebilir. ${countLabel(extra, ['file', 'files'], 'dosya')} kaldır.`,
    );
  }
  const total = sizes.reduce((sum, size) => sum + size, 0);
  if (total > L.totalBytesMax) {
    return pickText(
      `All files together must stay under 400 KB (now ${kb_text(total)}).`,
      `Tüm dosyalar birlikte 400 KB’ın altında kalmalı (şu an ${kb_text(total)}).`,
    );
  }
  return null;
}

const FINDINGS_SHOWN = 2;

/** The local problems of the draft, in the order of its checks (not yet by step). */
function local_problems(draft: SkillDraft): FlowProblem[] {
  const failing = new Set(draft_readiness(draft).filter((item) => !item.ok && !item.warning).map((item) => item.id));
  const problems: FlowProblem[] = [];
  const add = (id: string, step: FlowStep, field: DraftFieldId, message: string, advanced = false) =>
    problems.push({ id, step, field, message, advanced });
  const written = draft.source !== 'github';
  const title = draft.title.trim().length;
  const summary = draft.summary.trim().length;

  if (failing.has('title')) add('title', 1, 'dv-title', title_message(title));
  if (failing.has('summary')) add('summary', 1, 'dv-summary', summary_message(summary));
  if (failing.has('agents')) add('agents', 1, 'dv-agents', pickText('Choose at least one agent it works with.', 'Çalıştığı en az bir ajanı seç.'));
  if (written) {
    if (failing.has('slug') && !failing.has('title')) {
      if (draft.slugEdited) {
        add('slug', 1, 'dv-slug', pickText(
          `The short name under Advanced needs fixing: ${slug_problem(draft.slug)}`,
          `Gelişmiş altındaki kısa adın düzeltilmesi gerekiyor: ${slug_problem(draft.slug)}`,
        ), true);
      } else {
        add('slug', 1, 'dv-title', pickText('Use at least 3 letters or numbers in the name.', 'Adda en az 3 harf ya da rakam kullan.'));
      }
    }
    const body = split_skill(draft.skill).body;
    if (failing.has('body')) {
      add('body', 2, 'dv-skill', pickText('Write a few lines of instructions (at least 40 characters).', 'Birkaç satır talimat yaz (en az 40 karakter).'));
    } else if (template_of(body, draft.title) !== null) {
      add('template', 2, 'dv-skill', pickText('Replace the example text with your own instructions.', 'Örnek metnin yerine kendi talimatlarını yaz.'));
    }
    if (failing.has('frontmatter') && !failing.has('title') && !failing.has('summary')) {
      add('frontmatter', 2, 'dv-skill-raw', pickText(
        'The file’s header is missing. Open Advanced and choose “Rebuild header”.',
        'Dosyanın başlığı eksik. Gelişmiş’i aç ve “Başlığı yeniden oluştur”u seç.',
      ), true);
    }
    const files = failing.has('files') ? files_message(draft) : null;
    if (files !== null) add('files', 2, 'dv-files', files);
    if (failing.has('secrets')) {
      const findings = scan_draft_secrets(draft_files(draft));
      const onSkill = (findings[0] ?? '').endsWith(' · SKILL.md');
      const shown = findings.slice(0, FINDINGS_SHOWN).join(', ');
      add('secrets', 2, onSkill ? 'dv-skill' : 'dv-files', pickText(
        `Remove what looks like a private key or password before publishing (${shown}).`,
        `Yayınlamadan önce özel anahtar ya da parolaya benzeyen şeyi kaldır (${shown}).`,
      ));
    }
  }
  if (failing.has('repo')) {
    const typed = draft.repo.trim() !== '';
    add('repo', written ? 3 : 2, 'dv-repo', typed
      ? pickText(
        `That doesn’t look like a GitHub repository. It should look like ${github_host()}/owner/name.`,
        `Bu bir GitHub deposuna benzemiyor. ${github_host()}/sahip/ad gibi görünmeli.`,
      )
      : pickText('Paste the link to your public GitHub repository.', 'Herkese açık GitHub deponun bağlantısını yapıştır.'));
  }
  if (failing.has('price')) {
    const L = DRAFT_LIMITS;
    add('price', 3, 'dv-price', pickText(
      `Choose a price from ${L.priceMin} to ${L.priceMax} credits, in steps of ${L.priceStep}.`,
      `${L.priceMin} ile ${L.priceMax} kredi arasında, ${L.priceStep}’ar artan bir fiyat seç.`,
    ));
  }
  return problems;
}

const by_step = (problems: readonly FlowProblem[]) => [...problems].sort((a, b) => a.step - b.step);

/**
 * The fix list: the site's problems of the last publish plus the local problems of fields the
 * site said nothing about, ordered by step, the site's first within a step.
 */
export function fix_list(draft: SkillDraft, siteProblems: readonly FlowProblem[] = []): FlowProblem[] {
  const siteFields = new Set(siteProblems.map((problem) => problem.field));
  const local = local_problems(draft).filter((problem) => !siteFields.has(problem.field));
  return by_step([...siteProblems, ...local]);
}

/** The problem a field shows: the site's, or its local one once its step was attempted. */
export function field_problem(
  problems: readonly FlowProblem[],
  field: DraftFieldId,
  attempted: ReadonlySet<FlowStep>,
): FlowProblem | null {
  const own = problems.filter((problem) => problem.field === field);
  return own.find((problem) => problem.id.startsWith('site-')) ?? own.find((problem) => attempted.has(problem.step)) ?? null;
}
