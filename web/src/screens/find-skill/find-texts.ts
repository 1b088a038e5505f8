// Every text of the Find Skill screen, in the interface language at the moment it is read.
import { SITE_HOST } from '../../config/build-settings';
import type { InspectNotice } from '../../ipc';
import { pickText } from '../../i18n/text';

/** A problem shown as an alert: a search, editor, picker or link failure, or a lookup status. */
export type Problem = 'unavailable' | 'rate' | 'invalid' | 'folder' | 'open' | (string & {});

const NOTICES: Record<Exclude<InspectNotice, 'agent'>, readonly [string, string]> = {
  scan: ['Suggestions came from known dependencies in your project files.', 'Öneriler, proje dosyalarındaki bilinen bağımlılıklardan geldi.'],
  missing: ['The agent command is unavailable. Scanned the project files instead.', 'Ajan komutu bulunamadı. Proje dosyaları tarandı.'],
  unsupported: [
    'The agent is missing required command options. Scanned the project files instead.',
    'Ajanın gerekli komut seçenekleri eksik. Proje dosyaları tarandı.',
  ],
  invalid: ['The agent reply could not be read. Scanned the project files instead.', 'Ajanın yanıtı okunamadı. Proje dosyaları tarandı.'],
  empty: ['No tool suggested for this work.', 'Ajan bu iş için araç önermedi.'],
  timeout: ['The agent did not answer.', 'Ajan yanıt vermedi.'],
  auth: ['The agent needs sign-in or an active subscription.', 'Ajan oturum açmanı veya etkin bir abonelik gerektiriyor.'],
  resume: ['This agent could not resume its last session.', 'Bu ajan son oturumu sürdüremedi.'],
  project: ['Could not read the project folder. Choose it again.', 'Proje klasörü okunamadı. Yeniden seç.'],
  failed: ['The agent could not finish its request.', 'Ajan isteği tamamlayamadı.'],
};

/** The sentence of an inspection's notice; "agent" has none. */
export function noticeText(notice: InspectNotice): string | null {
  if (notice === 'agent') return null;
  const pair = NOTICES[notice];
  return pair ? pickText(pair[0], pair[1]) : null;
}

const OFFERS_SCAN: ReadonlySet<string> = new Set(['auth', 'timeout', 'empty', 'failed', 'resume']);

/** Whether the review step offers a scan after this notice. */
export function offersScan(notice: InspectNotice | null): boolean {
  return notice !== null && OFFERS_SCAN.has(notice);
}

const PROBLEMS: Record<string, readonly [string, string]> = {
  unavailable: ['The catalog is temporarily unavailable. Your search terms were kept.', 'Kataloğa geçici olarak ulaşılamıyor. Arama terimlerin korundu.'],
  rate: ['The catalog is still rate limited. Try back later.', 'Katalog hâlâ istek sınırında. Daha sonra tekrar dene.'],
  invalid: [
    'Use distinct search terms of 2–40 characters, such as “stripe payments”.',
    '“stripe payments” gibi 2–40 karakterlik farklı arama terimleri kullan.',
  ],
  folder: ['Could not open the folder picker.', 'Klasör seçici açılamadı.'],
  open: ['Could not open the page in your browser.', 'Sayfa tarayıcında açılamadı.'],
};

/** The alert of a problem; a status word without a sentence of its own reads as unavailable. */
export function problemText(problem: Problem): string {
  const pair = PROBLEMS[problem] ?? PROBLEMS.unavailable!;
  return pickText(pair[0], pair[1]);
}

/** The label of a need's kind on chips and in the type select. */
export function typeLabel(type: string): string {
  if (type === 'skill') return 'Skill';
  if (type === 'mcp') return 'MCP';
  return pickText('Any type', 'Her tür');
}

/** The note on what a project of an agent may run: Claude Code's own sentence, else the general one. */
export function trustNote(agentId: string, agentName: string): string {
  if (agentId === 'claude') {
    return pickText(
      'Claude Code can start the project’s hooks and MCP servers. Choose a project you trust.',
      'Claude Code proje kancalarını ve MCP sunucularını başlatabilir. Güvendiğin bir proje seç.',
    );
  }
  return pickText(
    `${agentName} can run commands from the project's own settings and MCP servers. Choose a project you trust.`,
    `${agentName} projenin kendi ayarlarındaki komutları ve MCP sunucularını çalıştırabilir. Güvendiğin bir proje seç.`,
  );
}

export function retryText(seconds: number): string {
  return pickText(`The catalog is rate limited. Retrying in ${seconds}s.`, `Katalog istek sınırında. ${seconds} sn içinde tekrar denenecek.`);
}

/** The review step's note on what leaves for the site, naming its host. */
export function siteNote(host: string = SITE_HOST): string {
  return pickText(
    `Only these search terms and the selected agent are sent to ${host}.`,
    `${host} adresine yalnızca bu arama terimleri ve seçili ajan gönderilir.`,
  );
}

export function installTitle(title: string): string {
  return pickText(`Install ${title}`, `${title} aracını kur`);
}

export function installTo(agentName: string): string {
  return pickText(`Install to ${agentName}.`, `${agentName} için kur.`);
}

export function editTermLabel(term: string): string {
  return pickText(`Edit ${term}`, `${term} terimini düzenle`);
}

/** The option of an agent that cannot be asked now, after its name. */
export function unreadySuffix(installed: boolean): string {
  return installed ? pickText(' · Headless mode unavailable', ' · Arayüzsüz mod yok') : pickText(' · CLI missing', ' · CLI bulunamadı');
}

export const texts = {
  findSkill: () => pickText('Find Skill', 'Skill Bul'),
  description: () => pickText('Find skills and MCP servers for the work in your project.', 'Projendeki işe uygun skill ve MCP sunucularını bul.'),
  agent: () => pickText('Agent', 'Ajan'),
  scanFiles: () => pickText('Scan project files', 'Proje dosyalarını tara'),
  checkingAgents: () => pickText('Checking local agent commands…', 'Yerel ajan komutları denetleniyor…'),
  noReadyAgent: () =>
    pickText(
      'No compatible local agent command was found. You can scan project files.',
      'Uyumlu bir yerel ajan komutu bulunamadı. Proje dosyalarını tarayabilirsin.',
    ),
  folder: () => pickText('Project folder', 'Proje klasörü'),
  chooseFolder: () => pickText('Choose folder', 'Klasör seç'),
  selectedFolder: () => pickText('Selected project folder', 'Seçili proje klasörü'),
  readyNote: () =>
    pickText(
      'The local CLI uses your agent account to read this project. ZUV receives only the terms you approve and the agent name.',
      'Yerel CLI bu projeyi okumak için ajan hesabını kullanır. ZUV yalnızca onayladığın terimleri ve ajan adını alır.',
    ),
  resume: () => pickText('Continue the last session', 'Son oturumu sürdür'),
  resumeHelp: () => pickText('This adds a turn to the agent’s session history.', 'Bu işlem ajanın oturum geçmişine bir mesaj ekler.'),
  useSkill: () => pickText('Use the ZUV find skill', 'ZUV find skill’ini kullan'),
  useSkillHelp: () =>
    pickText('Adds the official skill to this project for future agent sessions.', 'Resmî skill’i gelecekteki ajan oturumları için bu projeye ekler.'),
  scanProject: () => pickText('Scan project', 'Projeyi tara'),
  askAgent: () => pickText('Ask agent', 'Ajana sor'),
  searchTerms: () => pickText('Search terms', 'Arama terimleri'),
  back: () => pickText('Change project or agent', 'Proje veya ajanı değiştir'),
  addTerm: () => pickText('Add a search term', 'Arama terimi ekle'),
  editTerm: () => pickText('Edit search term', 'Arama terimini düzenle'),
  placeholder: () => pickText('e.g. stripe payments', 'Örn. stripe payments'),
  type: () => pickText('Type', 'Tür'),
  add: () => pickText('Add', 'Ekle'),
  save: () => pickText('Save', 'Kaydet'),
  search: () => pickText('Search catalog', 'Katalogda ara'),
  tryAgain: () => pickText('Try again', 'Tekrar dene'),
  cancelEdit: () => pickText('Cancel edit', 'Düzenlemeyi iptal et'),
  suggestions: () => pickText('Suggestions', 'Öneriler'),
  setupDescription: () => pickText('Installed through your agent with the publisher’s official command.', 'Yayıncının resmî komutuyla ajanından kurulur.'),
  close: () => pickText('Close', 'Kapat'),
  cancel: () => pickText('Cancel', 'Vazgeç'),
  confirmInstall: () => pickText('Confirm install', 'Kurulumu onayla'),
  installed: () => pickText('Installed', 'Kurulu'),
  viewInstall: () => pickText('View install', 'Kurulumu gör'),
  howToInstall: () => pickText('How to install', 'Nasıl kurulur'),
  install: () => pickText('Install', 'Kur'),
  openOnSite: () => pickText('Open on site', 'Sitede aç'),
  waitingAgent: () => pickText('Waiting for the agent…', 'Ajan bekleniyor…'),
  scanning: () => pickText('Scanning project manifests…', 'Proje bildirimleri taranıyor…'),
  searching: () => pickText('Searching the catalog…', 'Katalogda aranıyor…'),
  partial: () => pickText('Some words were omitted to find matches.', 'Eşleşme bulmak için bazı kelimeler çıkarıldı.'),
  noGroupMatches: () => pickText('No additional matches for this term.', 'Bu terim için başka eşleşme yok.'),
  noMatch: () => pickText('No match', 'Eşleşme yok'),
  noMatchHelp: () => pickText('Edit the search terms and try again.', 'Arama terimlerini düzenleyip tekrar dene.'),
  score: () => pickText('ZUV score', 'ZUV puanı'),
  checkingSource: () => pickText('Checking the install source…', 'Kurulum kaynağı denetleniyor…'),
  unavailableInstall: () => pickText('Desktop installation is unavailable for this item.', 'Bu öğe için masaüstü kurulumu kullanılamıyor.'),
};
