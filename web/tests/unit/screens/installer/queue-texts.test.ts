// The install screens' words in both languages: the readiness line, the submit button, the
// download line, the job summaries and the friendly texts of install errors.
import { afterEach, describe, expect, it } from 'vitest';
import { setLanguage, type Language } from '../../../../src/i18n';
import { newJob, planCart, type CartPlan, type InstallJob } from '../../../../src/shell/workspace/queue-model';
import {
  downloadLineText,
  localSkillsText,
  percentValueText,
  readinessText,
  runningText,
  submitText,
  summaryTexts,
} from '../../../../src/screens/installer/queue-texts';
import { installErrorText } from '../../../../src/ui/install-error-text';
import type { Agent, InstalledRecord } from '../../../../src/ipc/types';
import { makeItem } from '../../support/items';

const ALPHA = makeItem({ id: 'skill:a', name: 'Alpha', install: { kind: 'skill' } });
const BETA = makeItem({ id: 'skill:b', name: 'Beta', install: { kind: 'skill' } });

function agent(id: string, detected = true): Agent {
  return { id, name: id, command: id, detected, evidence: '', skillCount: 0, root: '', skills: '', config: '', binary: null };
}

const AGENTS = [agent('codex'), agent('claude'), agent('cursor', false)];

function record(itemId: string, agentId: string): InstalledRecord {
  return { id: `${itemId}@${agentId}`, itemId, agentId, name: itemId, type: 'skill', at: '', path: '', createdMap: false, disabled: false };
}

function plan(entries: Parameters<typeof planCart>[0], shared: string[], installed: InstalledRecord[] = []): CartPlan {
  return planCart(entries, { shared, agents: AGENTS, installed, jobs: [] });
}

function inLanguage(language: Language, make: () => string): string {
  setLanguage(language);
  return make();
}

afterEach(() => setLanguage('en'));

describe('readiness line', () => {
  it.each<[string, () => string, string, string]>([
    ['outside the desktop app', () => readinessText(plan([{ item: ALPHA }], ['codex']), false, 2), 'Installs run in the desktop app.', 'Kurulum masaüstü uygulamasında yapılır.'],
    ['no detected agent', () => readinessText(plan([{ item: ALPHA }], []), true, 0), 'Connect an agent to install.', 'Kurulum için bir ajan bağla.'],
    [
      'an unavailable row before rows without agents',
      () => readinessText(plan([{ item: ALPHA, agentIds: ['cursor'] }, { item: BETA }], []), true, 2),
      'An agent is no longer detected. Update the selection.',
      'Bir hedef ajan artık algılanmıyor. Seçimi güncelle.',
    ],
    ['one row without agents', () => readinessText(plan([{ item: ALPHA }], []), true, 2), '1 tool has no destination.', '1 aracın hedefi yok.'],
    ['several rows without agents', () => readinessText(plan([{ item: ALPHA }, { item: BETA }], []), true, 2), '2 tools have no destination.', '2 aracın hedefi yok.'],
    ['one install', () => readinessText(plan([{ item: ALPHA }], ['codex']), true, 2), '1 install · 1 agent', '1 kurulum · 1 ajan'],
    ['installs to agents', () => readinessText(plan([{ item: ALPHA }, { item: BETA }], ['codex', 'claude']), true, 2), '4 installs · 2 agents', '4 kurulum · 2 ajan'],
    [
      'nothing left to do',
      () => readinessText(plan([{ item: ALPHA }], ['codex'], [record(ALPHA.id, 'codex')]), true, 2),
      'Already installed or queued for these agents.',
      'Bu ajanlarda zaten kurulu veya sırada.',
    ],
  ])('%s', (_name, make, english, turkish) => {
    expect(inLanguage('en', make)).toBe(english);
    expect(inLanguage('tr', make)).toBe(turkish);
  });
});

describe('submit button', () => {
  it.each<[string, CartPlan, string, string]>([
    ['one tool to two agents', plan([{ item: ALPHA }], ['codex', 'claude']), 'Install 1 tool', '1 aracı kur'],
    ['two tools', plan([{ item: ALPHA }, { item: BETA }], ['codex']), 'Install 2 tools', '2 aracı kur'],
    ['no request: the rows count', plan([{ item: ALPHA }, { item: BETA }], []), 'Install 2 tools', '2 aracı kur'],
    ['one covered row and one ready row', plan([{ item: ALPHA }, { item: BETA }], ['codex'], [record(ALPHA.id, 'codex')]), 'Install 1 tool', '1 aracı kur'],
  ])('%s', (_name, given, english, turkish) => {
    expect(inLanguage('en', () => submitText(given))).toBe(english);
    expect(inLanguage('tr', () => submitText(given))).toBe(turkish);
  });
});

describe('download line and value', () => {
  it.each<[string, () => string, string, string]>([
    ['known size', () => downloadLineText({ kind: 'sized', mb: 1.25, totalMb: 12 }), '1.3 / 12.0 MB', '1,3 / 12,0 MB'],
    ['bytes only', () => downloadLineText({ kind: 'bytes', mb: 0.04 }), '0.0 MB', '0,0 MB'],
    ['before the first byte', () => downloadLineText({ kind: 'waiting' }), 'Preparing download…', 'İndirme hazırlanıyor…'],
    ['a percent', () => percentValueText(42), '42%', '42%'],
    ['no percent', () => percentValueText(null), 'Size unknown', 'Boyut bekleniyor'],
    ['one local skill', () => localSkillsText(1), '1 local skill', '1 yerel skill'],
    ['local skills', () => localSkillsText(1200), '1,200 local skills', '1.200 yerel skill'],
    ['a stage without a label', () => runningText('unpack'), 'Working…', 'İşlem sürüyor…'],
    ['the extract stage', () => runningText('extract'), 'Verifying files', 'Dosyalar doğrulanıyor'],
  ])('%s', (_name, make, english, turkish) => {
    expect(inLanguage('en', make)).toBe(english);
    expect(inLanguage('tr', make)).toBe(turkish);
  });
});

describe('job summary of the sheet', () => {
  const job = (status: InstallJob['status'], id: string): InstallJob => ({ ...newJob(ALPHA, 'codex', id), status });
  it.each<[InstallJob[], string[], string[]]>([
    [[], [], []],
    [[job('running', 'a'), job('waiting', 'b'), job('done', 'c')], ['2 installing'], ['2 kuruluyor']],
    [[job('error', 'a'), job('waiting', 'b')], ['1 installing', '1 failed'], ['1 kuruluyor', '1 hatalı']],
  ])('%#', (jobs, english, turkish) => {
    setLanguage('en');
    expect(summaryTexts(jobs)).toEqual(english);
    setLanguage('tr');
    expect(summaryTexts(jobs)).toEqual(turkish);
  });
});

describe('friendly install error texts', () => {
  const TEXTS: Record<string, [string, string]> = {
    'pin-unreachable': [
      'This version is not on the repository’s main branch or in its releases (it may come from a fork), so nothing was installed.',
      'Bu sürüm deponun ana dalında ya da sürümlerinde yok (bir çataldan gelmiş olabilir), bu yüzden hiçbir şey kurulmadı.',
    ],
    'clawhub-no-version': [
      'clawhub.ai did not say which version this is, so nothing was installed. Try again later.',
      'clawhub.ai bunun hangi sürüm olduğunu bildirmedi, bu yüzden hiçbir şey kurulmadı. Biraz sonra tekrar dene.',
    ],
    'clawhub-hash-changed': [
      'The download differs from the copy of this version installed before, so nothing was installed.',
      'İndirilen dosya bu sürümün daha önce kurulan kopyasından farklı, bu yüzden hiçbir şey kurulmadı.',
    ],
    'no-recipe': [
      'The catalog page of this tool gives no install command the app can run, so nothing was installed. Open its source to install it by hand.',
      'Bu aracın katalog sayfasında uygulamanın çalıştırabileceği bir kurulum komutu yok, bu yüzden hiçbir şey kurulmadı. Elle kurmak için kaynağını aç.',
    ],
  };

  it.each(Object.keys(TEXTS))('the code %s in both languages', (code) => {
    const [english, turkish] = TEXTS[code] ?? ['', ''];
    const text = `[${code}] Kurulum durduruldu.`;
    expect(inLanguage('en', () => installErrorText(text))).toBe(english);
    expect(inLanguage('tr', () => installErrorText(text))).toBe(turkish);
  });

  it.each([
    ['blanks before the code', '   [no-recipe] x', 'no-recipe'],
    ['"Error:" before the code', 'Error: [no-recipe] x', 'no-recipe'],
    ['blanks and "Error:" without a space', ' \tError:[pin-unreachable]', 'pin-unreachable'],
  ])('recognises %s', (_name, text, code) => {
    expect(installErrorText(text)).toBe(TEXTS[code]?.[0]);
  });

  it.each([
    ['an unknown code', '[disk-full] Disk dolu.'],
    ['an upper-case code', '[NO-RECIPE] x'],
    ['a code after other words', 'Kurulum başarısız: [no-recipe]'],
    ['"error:" in lower case', 'error: [no-recipe] x'],
    ['a plain text', 'Catalog entry was not found.'],
    ['an empty text', ''],
  ])('shows %s as it came', (_name, text) => {
    expect(inLanguage('tr', () => installErrorText(text))).toBe(text);
  });
});
