// What a refused publish turns into: a banner (some offering "Try again"), the e-mail gate, a new
// look at the seller account, or problems on the fields the site named.
import { SITE_HOST } from '../../../config/build-settings';
import { pickText } from '../../../i18n';
import { siteCodeText, siteErrorText, type SiteErrorRecord } from '../../../ipc/site-errors';
import type { DraftFieldId, SkillDraft } from '../drafts';
import type { FlowProblem, FlowStep } from './fix-list';

export type PublishFailure =
  | { kind: 'banner'; text: string; retry: boolean }
  | { kind: 'email' }
  | { kind: 'seller' }
  | { kind: 'problems'; problems: FlowProblem[] };

interface FieldPlace {
  step: FlowStep;
  field: DraftFieldId;
  advanced: boolean;
}

const SECONDS_PER_MINUTE = 60;
const SCAN_PROBLEMS_MAX = 3;
const REACH_KINDS = new Set(['offline', 'timeout', 'unavailable']);
const FILE_CODES = new Set(['too-many-files', 'bad-path', 'binary', 'missing-skill-md']);

const repo_place = (draft: Pick<SkillDraft, 'source'>): FieldPlace => ({ step: draft.source === 'github' ? 2 : 3, field: 'dv-repo', advanced: false });

/** Where a site field name is fixed: by its part before the first ".", or null for no place. */
export function field_place(name: string, draft: Pick<SkillDraft, 'source'>): FieldPlace | null {
  const head = name.split('.')[0];
  const at = (step: FlowStep, field: DraftFieldId, advanced = false): FieldPlace => ({ step, field, advanced });
  switch (head) {
    case 'title': return at(1, 'dv-title');
    case 'summary': return at(1, 'dv-summary');
    case 'agents': return at(1, 'dv-agents');
    case 'category': return at(1, 'dv-category');
    case 'repo': return repo_place(draft);
    case 'note': return at(3, 'dv-note', true);
    case 'price': return at(3, 'dv-price');
    case 'files': return at(2, 'dv-files');
    default: return null;
  }
}

function field_label(name: string): string {
  const labels: Record<string, [string, string]> = {
    title: ['Name', 'Ad'],
    summary: ['Description', 'Açıklama'],
    agents: ['Agents', 'Ajanlar'],
    category: ['Category', 'Kategori'],
    repo: ['Repository', 'Depo'],
    note: ['Note for the reviewers', 'İnceleyenlere not'],
    price: ['Price', 'Fiyat'],
    files: ['Files', 'Dosyalar'],
  };
  return pickText(...(labels[name.split('.')[0] ?? ''] ?? ['Details', 'Ayrıntılar']));
}

/** The field of a validation error: its own, else one told by its code. */
function validation_field(error: SiteErrorRecord): string | null {
  if (error.field) return error.field;
  const code = error.code ?? '';
  if (code === 'price') return 'price';
  if (code.startsWith('file') || FILE_CODES.has(code)) return 'files';
  return null;
}

interface ScanFinding {
  label: string;
  path: string;
  line: number;
}

function scan_findings(detail: unknown): ScanFinding[] {
  const findings = (detail as { findings?: unknown } | null | undefined)?.findings;
  if (!Array.isArray(findings)) return [];
  return findings.flatMap((each: unknown) => {
    const { label, path, line } = (each ?? {}) as Record<string, unknown>;
    return typeof label === 'string' && typeof path === 'string' && typeof line === 'number' ? [{ label, path, line }] : [];
  });
}

const banner = (text: string, retry = false): PublishFailure => ({ kind: 'banner', text, retry });
const problem = (id: string, place: FieldPlace, message: string): PublishFailure => ({ kind: 'problems', problems: [{ id, ...place, message }] });

export function map_publish_failure(error: SiteErrorRecord, draft: Pick<SkillDraft, 'source'>): PublishFailure {
  const code = error.code;
  switch (error.kind) {
    case 'unauthenticated':
      return banner(pickText('Your session ended. Sign in again to publish; your skill is saved here.', 'Oturumun sona erdi. Yayınlamak için yeniden giriş yap; skill’in burada kayıtlı.'));
    case 'emailUnverified':
      return { kind: 'email' };
    case 'forbidden':
      return code === 'gelistirici' ? { kind: 'seller' } : banner(siteErrorText(error));
    case 'rateLimited': {
      const minutes = Math.max(1, Math.ceil((error.retryAfter ?? 0) / SECONDS_PER_MINUTE));
      return banner(
        pickText(`You’ve sent a lot today. Try again in ${minutes} min; your skill is saved here.`, `Bugün çok gönderdin. ${minutes} dk sonra tekrar dene; skill’in burada kayıtlı.`),
        true,
      );
    }
    case 'tooLarge':
      return problem('site-size', { step: 2, field: 'dv-files', advanced: false }, pickText(
        'Your files are too large to send. Keep them under 400 KB in total.',
        'Dosyaların gönderilemeyecek kadar büyük. Toplamda 400 KB’ın altında tut.',
      ));
    case 'notFound':
      if (code !== 'repo-yok') return banner(siteErrorText(error));
      return problem('site-repo', repo_place(draft), pickText(
        'We couldn’t find that repository on GitHub. Check the link and make sure the repository is public.',
        'Bu depoyu GitHub’da bulamadık. Bağlantıyı kontrol et ve deponun herkese açık olduğundan emin ol.',
      ));
    case 'conflict':
      if (code !== 'var') return banner(siteErrorText(error));
      return problem('site-repo', repo_place(draft), pickText('This repository is already listed on ZUV skills.', 'Bu depo ZUV skills’te zaten listeleniyor.'));
    case 'validation':
      return validation_failure(error, draft);
    default:
      if (REACH_KINDS.has(error.kind)) {
        return banner(
          pickText(
            `We couldn’t reach ${SITE_HOST}. Your skill is saved here. Check your connection and try again.`,
            `${SITE_HOST} adresine ulaşamadık. Skill’in burada kayıtlı. Bağlantını kontrol et ve tekrar dene.`,
          ),
          true,
        );
      }
      return banner(siteErrorText(error));
  }
}

function validation_failure(error: SiteErrorRecord, draft: Pick<SkillDraft, 'source'>): PublishFailure {
  const findings = error.code === 'tarama' ? scan_findings(error.detail) : [];
  if (findings.length > 0) {
    return {
      kind: 'problems',
      problems: findings.slice(0, SCAN_PROBLEMS_MAX).map((finding, index) => ({
        id: `site-scan-${index}`,
        step: 2,
        field: finding.path === 'SKILL.md' ? 'dv-skill' : 'dv-files',
        advanced: false,
        message: pickText(
          `The safety check found something that looks like a secret (${finding.label}) in ${finding.path}, line ${finding.line}. Remove it and publish again.`,
          `Güvenlik taraması ${finding.path} dosyasının ${finding.line}. satırında gizli bilgiye benzeyen bir şey buldu (${finding.label}). Kaldır ve yeniden yayınla.`,
        ),
      })),
    };
  }
  const field = validation_field(error);
  if (field === null) {
    return banner(pickText(`${SITE_HOST} didn’t accept it. Check the details and try again.`, `${SITE_HOST} bunu kabul etmedi. Ayrıntıları kontrol et ve tekrar dene.`));
  }
  const message = `${field_label(field)}: ${siteCodeText(error.code)}`;
  const place = field_place(field, draft);
  if (place === null) return banner(message);
  return problem(`site-${field.split('.')[0] ?? field}`, place, message);
}
