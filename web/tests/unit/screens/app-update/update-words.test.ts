// The version order, the notes summary, the last-check words and the status line.
import { afterEach, describe, expect, it } from 'vitest';
import { setLanguage } from '../../../../src/i18n/language';
import { summarizeNotes } from '../../../../src/screens/app-update/release-notes';
import { INITIAL_UPDATE_STATE, type UpdateState } from '../../../../src/screens/app-update/update-store';
import { lastCheckedText, statusLine, updatedNotice } from '../../../../src/screens/app-update/update-texts';
import { compareVersions } from '../../../../src/screens/app-update/versions';

afterEach(() => setLanguage('en'));

describe('compareVersions', () => {
  const cases: Array<[string, string, number]> = [
    ['1.2.3', '1.2.3', 0],
    ['v1.2.3', '1.2.3', 0],
    [' V1.2.3 ', '1.2.3', 0],
    ['1.2.3+build.7', '1.2.3', 0],
    ['1.2', '1.2.0', 0],
    ['1.10.0', '1.9.0', 1],
    ['2.0.0', '10.0.0', -1],
    ['1.2.3-beta', '1.2.3', -1],
    ['1.2.3', '1.2.3-beta', 1],
    ['1.2.3-alpha', '1.2.3-beta', -1],
    ['1.2.3-rc.1', '1.2.3-rc.1+x', 0],
    ['1.x.3', '1.0.3', 0],
    ['1.2rc.0', '1.2.0', 0],
    ['', '0.0.0', 0],
  ];
  it.each(cases)('%s against %s', (a, b, expected) => {
    expect(Math.sign(compareVersions(a, b))).toBe(expected);
    expect(Math.sign(compareVersions(b, a))).toBe(expected === 0 ? 0 : -expected);
  });
});

describe('summarizeNotes', () => {
  const cases: Array<[string, string | null | undefined, string | null]> = [
    ['a heading and a list line', '## Fixes\n- Faster start', 'Fixes Faster start'],
    ['no notes', null, null],
    ['empty notes', '', null],
    ['two paragraphs', 'Fixes\n\nMore fixes', null],
    ['a blank line holding spaces', 'Fixes\n  \t\nMore', null],
    ['carriage returns', '## Fixes\r\n* Faster **start**\r\n', 'Fixes Faster start'],
    ['number marks and bullets', '1. One\n2) Two\n• Three', 'One Two Three'],
    ['marks need a space after them', '#hashtag\n-dash', '#hashtag -dash'],
    ['code and emphasis marks go', 'Use `zuv` _now_', 'Use zuv now'],
    ['only marks', '##   \n-  ', null],
    ['trailing blank lines are one paragraph', 'Fixes\n\n\n', 'Fixes'],
    ['140 characters', 'a'.repeat(140), 'a'.repeat(140)],
    ['141 characters', 'a'.repeat(141), null],
  ];
  it.each(cases)('%s', (_name, notes, expected) => {
    expect(summarizeNotes(notes)).toBe(expected);
  });
});

describe('lastCheckedText', () => {
  const MIN = 60_000;
  const NOW = 1_800_000_000_000;
  const cases: Array<[number | null, string, string]> = [
    [null, 'Not yet', 'Henüz değil'],
    [NOW - 29_999, 'Just now', 'Az önce'],
    [NOW + 5 * MIN, 'Just now', 'Az önce'],
    [NOW - 30_000, '1 min ago', '1 dk önce'],
    [NOW - 59 * MIN, '59 min ago', '59 dk önce'],
    [NOW - 60 * MIN, '1 h ago', '1 sa önce'],
    [NOW - 89 * MIN, '1 h ago', '1 sa önce'],
    [NOW - 90 * MIN, '2 h ago', '2 sa önce'],
    [NOW - 23 * 60 * MIN, '23 h ago', '23 sa önce'],
    [NOW - 24 * 60 * MIN, 'Yesterday', 'Dün'],
    [NOW - 36 * 60 * MIN, '2 days ago', '2 gün önce'],
    [NOW - 10 * 24 * 60 * MIN, '10 days ago', '10 gün önce'],
  ];
  it.each(cases)('%s', (lastChecked, english, turkish) => {
    expect(lastCheckedText(lastChecked, NOW)).toBe(english);
    setLanguage('tr');
    expect(lastCheckedText(lastChecked, NOW)).toBe(turkish);
  });
});

describe('statusLine', () => {
  const release = { version: '2.0.0', notes: null, date: null };
  const cases: Array<[Partial<UpdateState>, string, string, string]> = [
    [{ phase: 'off', reason: 'preview' }, 'neutral', 'Updates run in the installed desktop app.', 'Güncellemeler kurulu masaüstü uygulamasında çalışır.'],
    [{ phase: 'off', reason: 'not-installed' }, 'neutral', 'Off: this copy was not installed with the ZUV setup.', 'Kapalı: bu kopya ZUV kurulumuyla yüklenmedi.'],
    [
      { phase: 'off', reason: 'not-writable' },
      'neutral',
      'Off: ZUV skills cannot replace its own program file in this folder. Reinstall it in a folder you own.',
      'Kapalı: ZUV skills bu klasördeki kendi dosyasını değiştiremiyor. Sana ait bir klasöre yeniden kur.',
    ],
    [{ phase: 'off', reason: 'disabled' }, 'neutral', 'Turned off on this computer.', 'Bu bilgisayarda kapatıldı.'],
    [{ phase: 'idle' }, 'neutral', 'Checks automatically.', 'Kendiliğinden denetlenir.'],
    [{ phase: 'checking' }, 'busy', 'Checking for updates…', 'Güncellemeler denetleniyor…'],
    [{ phase: 'current' }, 'success', 'ZUV is up to date.', 'ZUV güncel.'],
    [{ phase: 'available', release }, 'accent', 'Version 2.0.0 is available.', '2.0.0 sürümü hazır.'],
    [{ phase: 'downloading', release, percent: null }, 'busy', 'Downloading 2.0.0…', '2.0.0 indiriliyor…'],
    [{ phase: 'downloading', release, percent: 0 }, 'busy', 'Downloading 2.0.0 · 0%', '2.0.0 indiriliyor · %0'],
    [{ phase: 'downloading', release, percent: 42 }, 'busy', 'Downloading 2.0.0 · 42%', '2.0.0 indiriliyor · %42'],
    [{ phase: 'ready', release, failedStep: 'install' }, 'danger', 'Version 2.0.0 could not install. Try again.', '2.0.0 sürümü kurulamadı. Yeniden dene.'],
    [{ phase: 'ready', release, failedStep: 'check' }, 'accent', 'Version 2.0.0 is ready. Restart to update.', '2.0.0 sürümü hazır. Güncellemek için yeniden başlat.'],
    [{ phase: 'installing', release }, 'busy', 'Updating to 2.0.0…', '2.0.0 sürümüne güncelleniyor…'],
    [{ phase: 'failed', failedStep: 'download' }, 'danger', 'The update could not download. ZUV tries again later.', 'Güncelleme indirilemedi. ZUV daha sonra yeniden dener.'],
    [{ phase: 'failed', failedStep: 'check' }, 'danger', 'Could not reach site.example. ZUV tries again later.', 'site.example’a ulaşılamadı. ZUV daha sonra yeniden dener.'],
  ];
  it.each(cases)('%o', (fields, tone, english, turkish) => {
    const state: UpdateState = { ...INITIAL_UPDATE_STATE, ...fields };
    expect(statusLine(state, 'site.example')).toEqual({ tone, text: english });
    setLanguage('tr');
    expect(statusLine(state, 'site.example')).toEqual({ tone, text: turkish });
  });

  it('names the configured site host by default', () => {
    expect(statusLine({ ...INITIAL_UPDATE_STATE, phase: 'failed', failedStep: 'check' }).text).toBe('Could not reach zuvskills.example. ZUV tries again later.');
  });
});

describe('updatedNotice', () => {
  it('carries the notes summary as its detail, and none without one', () => {
    expect(updatedNotice({ version: '2.0.0', notes: '## Fixes\n- Faster start', date: null })).toEqual({ text: 'Updated to 2.0.0', error: false, detail: 'Fixes Faster start' });
    setLanguage('tr');
    expect(updatedNotice({ version: '2.0.0', notes: 'One\n\nTwo', date: null })).toEqual({ text: '2.0.0 sürümüne güncellendi', error: false });
  });
});
