// The words of the install queue sheet, the pick-agent dialog and the island, in both languages.
// The messages the queue itself puts into a job stay as the model keeps them.
import { formatFixed, formatNumber } from '../../i18n/format';
import { pickText } from '../../i18n/text';
import { getLanguage } from '../../i18n/language';
import type { CartPlan, DownloadLine, InstallJob, InstallStage, JobStatus } from '../../shell/workspace/queue-model';

const count = (value: number) => formatNumber(value);

export function readinessText(plan: CartPlan, native: boolean, detectedCount: number): string {
  if (!native) return pickText('Installs run in the desktop app.', 'Kurulum masaüstü uygulamasında yapılır.');
  if (detectedCount === 0) return pickText('Connect an agent to install.', 'Kurulum için bir ajan bağla.');
  if (plan.rows.some((row) => row.state === 'unavailable')) {
    return pickText('An agent is no longer detected. Update the selection.', 'Bir hedef ajan artık algılanmıyor. Seçimi güncelle.');
  }
  const choosing = plan.rows.filter((row) => row.state === 'choose').length;
  if (choosing === 1) return pickText('1 tool has no destination.', '1 aracın hedefi yok.');
  if (choosing > 1) return pickText(`${count(choosing)} tools have no destination.`, `${count(choosing)} aracın hedefi yok.`);
  if (plan.requests.length > 0) {
    const installs = plan.requests.length;
    const agents = new Set(plan.requests.map((request) => request.agentId)).size;
    return pickText(
      `${count(installs)} ${installs === 1 ? 'install' : 'installs'} · ${count(agents)} ${agents === 1 ? 'agent' : 'agents'}`,
      `${count(installs)} kurulum · ${count(agents)} ajan`,
    );
  }
  return pickText('Already installed or queued for these agents.', 'Bu ajanlarda zaten kurulu veya sırada.');
}

/** The submit button: the distinct items among the requests, or the cart's rows without any. */
export function submitText(plan: CartPlan): string {
  const tools = plan.requests.length > 0 ? new Set(plan.requests.map((request) => request.item.id)).size : plan.rows.length;
  return tools === 1 ? pickText('Install 1 tool', '1 aracı kur') : pickText(`Install ${count(tools)} tools`, `${count(tools)} aracı kur`);
}

export function summaryTexts(jobs: readonly InstallJob[]): string[] {
  const active = jobs.filter((job) => job.status === 'running' || job.status === 'waiting').length;
  const failed = jobs.filter((job) => job.status === 'error').length;
  const texts: string[] = [];
  if (active > 0) texts.push(pickText(`${count(active)} installing`, `${count(active)} kuruluyor`));
  if (failed > 0) texts.push(pickText(`${count(failed)} failed`, `${count(failed)} hatalı`));
  return texts;
}

const STATUS_WORDS: Readonly<Record<JobStatus, readonly [string, string]>> = {
  running: ['Running', 'Çalışıyor'],
  done: ['Complete', 'Tamamlandı'],
  error: ['Failed', 'Hata'],
  waiting: ['Waiting', 'Bekliyor'],
};

export function statusText(status: JobStatus): string {
  const [en, tr] = STATUS_WORDS[status];
  return pickText(en, tr);
}

export function jobTypeText(type: string): string {
  return type === 'mcp' ? pickText('MCP server', 'MCP sunucusu') : pickText('Agent skill', 'Ajan skill’i');
}

const RUNNING_WORDS: Readonly<Record<string, readonly [string, string]>> = {
  prepare: ['Preparing', 'Hazırlanıyor'],
  download: ['Downloading', 'İndiriliyor'],
  extract: ['Verifying files', 'Dosyalar doğrulanıyor'],
  write: ['Installing', 'Kuruluyor'],
};

/** The running job's label by its stage. */
export function runningText(stage: string): string {
  const [en, tr] = RUNNING_WORDS[stage] ?? ['Working…', 'İşlem sürüyor…'];
  return pickText(en, tr);
}

const STEP_WORDS: Readonly<Record<InstallStage, readonly [string, string]>> = {
  prepare: ['Prepare', 'Hazırlık'],
  download: ['Download', 'İndirme'],
  extract: ['Verify', 'Kontrol'],
  write: ['Write', 'Yazma'],
  done: ['Done', 'Bitti'],
};

export function stepText(stage: InstallStage): string {
  const [en, tr] = STEP_WORDS[stage];
  return pickText(en, tr);
}

const megabytes = (value: number) => formatFixed(value, 1);

export function downloadLineText(line: DownloadLine): string {
  switch (line.kind) {
    case 'sized':
      return `${megabytes(line.mb)} / ${megabytes(line.totalMb)} MB`;
    case 'bytes':
      return `${megabytes(line.mb)} MB`;
    case 'waiting':
      return pickText('Preparing download…', 'İndirme hazırlanıyor…');
  }
}

/** The value text of the download bar. */
export function percentValueText(percent: number | null): string {
  return percent === null ? pickText('Size unknown', 'Boyut bekleniyor') : `${formatNumber(percent)}%`;
}

/** "1 local skill", "{count} local skills"; one Turkish form. */
export function localSkillsText(skills: number): string {
  if (getLanguage() === 'tr') return `${count(skills)} yerel skill`;
  return `${count(skills)} ${skills === 1 ? 'local skill' : 'local skills'}`;
}
