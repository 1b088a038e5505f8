// The scan for private keys, vendor tokens and invisible characters that the site also runs on
// upload: one finding per form and file, the forms in a fixed order.
import { pickText } from '../../../i18n';

export interface ScannedFile {
  path: string;
  content: string;
}

interface SecretForm {
  pattern: RegExp;
  english: string;
  turkish: string;
}

// Prefixes as the vendors publish them: AWS access key ids (AKIA long-term, ASIA temporary),
// GitHub's classic tokens (ghp, gho, ghu, ghs, ghr) and fine-grained "github_pat_", the AI
// providers' "sk-" keys with their project, service-account, admin or provider infixes, and
// Slack's bot, user, app-level and refresh tokens.
const SECRET_FORMS: readonly SecretForm[] = [
  {
    pattern: /-----BEGIN (?:(?:RSA|EC|OPENSSH|DSA) )?PRIVATE KEY-----|-----BEGIN PGP PRIVATE KEY BLOCK-----/,
    english: 'Private key',
    turkish: 'Özel anahtar',
  },
  { pattern: /\b(?:AKIA|ASIA)[A-Z0-9]{16}\b/, english: 'AWS access key', turkish: 'AWS erişim anahtarı' },
  {
    pattern: /\bgh[pousr]_[A-Za-z0-9]{36}|\bgithub_pat_[A-Za-z0-9_]{60,}/,
    english: 'GitHub token',
    turkish: 'GitHub belirteci',
  },
  {
    pattern: /\bsk-(?:proj-|svcacct-|admin-|ant-(?:api\d\d-|admin\d\d-)?|or-v1-)?[A-Za-z0-9_-]{32,}/,
    english: 'AI API key',
    turkish: 'Yapay zekâ API anahtarı',
  },
  { pattern: /\b(?:xox[bpar]|xoxe(?:\.xox[bp])?|xapp)-[A-Za-z0-9-]{20,}/, english: 'Slack token', turkish: 'Slack belirteci' },
  {
    pattern: /[\u202A-\u202E\u2066-\u2069\u{E0000}-\u{E007F}]/u,
    english: 'Invisible direction or tag character',
    turkish: 'Görünmez yön ya da etiket karakteri',
  },
];

/** "{label} · {path}" for each form and each file it matches, SKILL.md first as given. */
export function scan_draft_secrets(files: readonly ScannedFile[]): string[] {
  const findings: string[] = [];
  for (const form of SECRET_FORMS) {
    const label = pickText(form.english, form.turkish);
    for (const file of files) {
      if (form.pattern.test(file.content)) findings.push(`${label} · ${file.path || '?'}`);
    }
  }
  return findings;
}
