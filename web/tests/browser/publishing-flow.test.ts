// The publishing flow in Chromium against the fake desktop, in both languages and themes: a new
// written draft taken from step 1 to step 2 with the keyboard, its header following the fields,
// the preview beside or instead of the editor, a file added and refused for its name, "Continue"
// leading to the first problem; a shared GitHub draft without the write-only fields; and a stored
// draft opening at the step of its first problem; step 3 of a draft ready to publish, free with its
// repository and export, then paid with its price and earnings.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import type { Plans } from './fake-desktop';
import { closePagesAfterEach, setUpBrowser } from './harness';
import { calls, shoot } from './page-records';
import { openSignedInDesktop } from './signed-in-desktop';

setUpBrowser();

const track = closePagesAfterEach();

const STORED_SHORT_BODY = {
  id: 'd-short', title: 'Tidy notes', slug: 'tidy-notes', slugEdited: false, summary: 'Keeps meeting notes tidy.', category: 'diger', tags: [], agents: ['claude'],
  skill: '---\nname: tidy-notes\ndescription: "Keeps meeting notes tidy."\n---\n\n# Tidy notes\n\nSort them.\n', files: [], pricing: 'free', price: 30,
  repo: '', note: '', createdAt: 1_767_225_600_000, updatedAt: 1_767_225_600_000, submittedAt: null, source: 'write', productId: null,
};

const STORED_READY = {
  ...STORED_SHORT_BODY, id: 'd-ready', title: 'Ready notes', slug: 'ready-notes', summary: 'Keeps meeting notes tidy and short.', agents: ['claude', 'codex'],
  skill: '---\nname: ready-notes\ndescription: "Keeps meeting notes tidy and short."\n---\n\n# Ready notes\n\nSort the notes by topic, then cut every line that repeats an earlier one.\n',
  repo: 'ada/ready-notes', updatedAt: 1_767_225_700_000,
};

const FLOW_USER = { id: 'u-ada-0001', name: 'Ada', email: 'ada@example.test', joined: 1767225600, emailVerified: true, locale: 'en' };

async function openFlowPage(theme: 'light' | 'dark', language: 'en' | 'tr'): Promise<Page> {
  const { page } = track(
    await openSignedInDesktop({
      user: FLOW_USER,
      theme,
      language,
      storage: { 'zuv-dev-drafts-v1': JSON.stringify([STORED_SHORT_BODY, STORED_READY]) },
      defaults: {
        site_me: { user: FLOW_USER, credits: { total: 0 }, plan: null },
        site_my_products: { submissions: [], products: [], productsNeedVerification: false },
        get_item: null,
      },
    }),
  );
  return page;
}

const WORDS = {
  en: {
    portal: 'Developer portal', write: /Write a new skill/, share: /Share a skill from GitHub/, advanced: 'Advanced', step2: 'Instructions',
    repository: 'Repository', preview: 'Preview', hide: 'Hide preview', backToWriting: 'Back to writing', newFile: 'New empty file',
    pathHint: 'Use letters, numbers, dots, dashes and “/” for folders.', continue: 'Continue', template: 'Replace the example text with your own instructions.',
    nameMissing: 'Give your skill a name.', looksRight: /Looks right\./, notYet: /doesn’t look like a GitHub repository yet/, open: 'Continue: Tidy notes',
    shortBody: 'Write a few lines of instructions (at least 40 characters).', step1: 'Step 1: What is it?',
    openReady: 'Continue: Ready notes', ready: 'Ready to publish', paid: /^Paid/, free: /^Free/, download: 'Download your skill files',
    earn30: 'You earn about $0.60 per sale estimate', earn70: 'You earn about $1.38 per sale estimate', credits70: '70 credits',
    freeRows: ['Ready notes', 'Keeps meeting notes tidy and short.', 'Other', 'Claude Code, Codex', 'github.com/ada/ready-notes', 'Free'],
    paidTail: ['SKILL.md, 0.2 KB', '70 credits'],
  },
  tr: {
    portal: 'Geliştirici portalı', write: /Yeni skill yaz/, share: /GitHub’dan skill paylaş/, advanced: 'Gelişmiş', step2: 'Talimatlar',
    repository: 'Depo', preview: 'Önizle', hide: 'Önizlemeyi gizle', backToWriting: 'Yazmaya dön', newFile: 'Yeni boş dosya',
    pathHint: 'Harf, rakam, nokta, tire ve klasörler için “/” kullan.', continue: 'Devam et', template: 'Örnek metnin yerine kendi talimatlarını yaz.',
    nameMissing: 'Skill’ine bir ad ver.', looksRight: /Doğru görünüyor\./, notYet: /henüz bir GitHub deposuna benzemiyor/, open: 'Devam et: Tidy notes',
    shortBody: 'Birkaç satır talimat yaz (en az 40 karakter).', step1: 'Adım 1: Ne işe yarıyor?',
    openReady: 'Devam et: Ready notes', ready: 'Yayınlamaya hazır', paid: /^Ücretli/, free: /^Ücretsiz/, download: 'Skill dosyalarını indir',
    earn30: 'Satış başına yaklaşık $0,60 kazanırsın tahmini', earn70: 'Satış başına yaklaşık $1,38 kazanırsın tahmini', credits70: '70 kredi',
    freeRows: ['Ready notes', 'Keeps meeting notes tidy and short.', 'Diğer', 'Claude Code, Codex', 'github.com/ada/ready-notes', 'Ücretsiz'],
    paidTail: ['SKILL.md, 0,2 KB', '70 kredi'],
  },
};

async function goToPortal(page: Page, words: (typeof WORDS)['en']): Promise<void> {
  await page.locator('.dk-account-trigger').click();
  await page.getByRole('menuitem', { name: words.portal }).click();
  await page.locator('.dv-page[data-screen="home"]').waitFor();
}

const pressedAgents = (page: Page) => page.locator('.dv-agents .ui-chip[aria-pressed="true"]').allTextContents();
const focusedId = (page: Page) => page.evaluate(() => document.activeElement?.id ?? '');
const storedSkill = (page: Page) =>
  page.evaluate(() => (JSON.parse(localStorage.getItem('zuv-dev-drafts-v1') ?? '[]') as { title: string; skill: string; slug: string }[])[0]);

describe.each([
  ['light', 'en'],
  ['dark', 'tr'],
] as const)('publishing flow (%s, %s)', (theme, language) => {
  const words = WORDS[language];

  it('takes a written draft through steps 1 and 2 and leads to its first problem', async () => {
    const page = await openFlowPage(theme, language);
    await goToPortal(page, words);
    await page.getByRole('button', { name: words.write }).click();
    await page.locator('.dv-flow[data-step="1"]').waitFor();
    // A new draft starts at step 1 with the focus in the name.
    await expect.poll(() => focusedId(page)).toBe('dv-title');

    await page.keyboard.type('Çalışma Günlüğü');
    await page.getByRole('group', { name: /agents|ajanlar/ }).waitFor();
    await page.getByText(words.advanced, { exact: true }).click();
    await expect.poll(() => page.locator('#dv-slug').inputValue()).toBe('calisma-gunlugu');
    await page.locator('#dv-tags').fill('Notes, work');
    await page.locator('#dv-tags').press('Enter');
    await page.locator('.dv-tags .ui-chip').nth(1).waitFor();
    await page.locator('#dv-summary').click();
    await page.keyboard.type('Keeps a short log of the day');
    await page.keyboard.press('Shift+Enter');
    await page.keyboard.type('and what is left.');
    expect(await page.locator('#dv-summary').inputValue()).toBe('Keeps a short log of the day and what is left.');
    await expect.poll(async () => (await storedSkill(page))?.skill ?? '').toContain('name: calisma-gunlugu\ndescription: "Keeps a short log of the day and what is left."');
    expect((await storedSkill(page))?.skill).toContain('tags: "notes, work"');
    await shoot(page, `publishing-flow-step1-advanced-${theme}-${language}`);

    // Enter in the description continues to step 2.
    await page.keyboard.press('Enter');
    await page.locator('.dv-flow[data-step="2"]').waitFor();
    expect(await page.locator('.dv-step-head h2').textContent()).toBe(words.step2);
    await page.locator('#dv-template').waitFor();
    expect(await page.locator('#dv-skill').inputValue()).toMatch(/^# Çalışma Günlüğü\n/);
    await page.locator('#dv-skill').press('End');
    await page.keyboard.type('!');
    await expect.poll(async () => (await storedSkill(page))?.skill ?? '').toContain('---\n\n# Çalışma Günlüğü!\n');
    await page.keyboard.press('Backspace');
    expect(await page.getByRole('button', { name: words.step1 }).locator('svg').count()).toBe(1);

    await page.getByRole('button', { name: words.preview, exact: true }).click();
    await page.getByRole('button', { name: words.hide }).waitFor();
    await page.locator('#dv-skill').waitFor();
    expect(await page.locator('.dv-preview h2').first().textContent()).toBe('Çalışma Günlüğü');
    await shoot(page, `publishing-flow-step2-preview-${theme}-${language}`);
    await page.setViewportSize({ width: 1000, height: 980 });
    await page.getByRole('button', { name: words.backToWriting }).waitFor();
    expect(await page.locator('#dv-skill').count()).toBe(0);
    await page.getByRole('button', { name: words.backToWriting }).click();
    await page.locator('#dv-skill').waitFor();
    await page.setViewportSize({ width: 1500, height: 980 });

    await page.getByText(/^(Add files|Dosya ekle)/).click();
    await page.getByRole('button', { name: words.newFile }).click();
    const path = page.locator('.dv-file-row input').first();
    await expect.poll(() => path.evaluate((input: HTMLInputElement) => [document.activeElement === input, input.value.slice(input.selectionStart ?? 0, input.selectionEnd ?? 0)])).toEqual([true, 'examples.md']);
    await page.keyboard.type('my notes.md');
    await page.getByText(words.pathHint).waitFor();

    // The first problem of step 2 is the untouched example: Continue puts the focus on the editor.
    await page.getByRole('button', { name: words.continue }).click();
    await expect.poll(() => focusedId(page)).toBe('dv-skill');
    await page.locator('.dv-field-problem', { hasText: words.template }).waitFor();
    expect(await page.locator('.dv-flow').getAttribute('data-step')).toBe('2');
  });

  it('shares from GitHub without the write-only fields and checks the repository as it is typed', async () => {
    const page = await openFlowPage(theme, language);
    await goToPortal(page, words);
    await page.getByRole('button', { name: words.share }).click();
    await page.locator('.dv-flow[data-step="1"]').waitFor();
    expect(await page.locator('#dv-category, #dv-slug, #dv-tags').count()).toBe(0);
    expect(await page.getByText(words.advanced, { exact: true }).count()).toBe(0);

    await page.getByRole('button', { name: words.continue }).click();
    await page.getByText(words.nameMissing).waitFor();
    await expect.poll(() => focusedId(page)).toBe('dv-title');
    await page.keyboard.type('Shared notes');
    await page.locator('#dv-summary').fill('Keeps meeting notes tidy.');

    // A chosen few agents are kept aside while all are chosen, also across a change of step.
    const modes = page.locator('input[name="dv-agents-mode"]');
    await modes.nth(1).check();
    await expect.poll(() => pressedAgents(page)).toEqual(['Claude Code']);
    await page.locator('.dv-agents .ui-chip', { hasText: 'Codex' }).click();
    await expect.poll(() => pressedAgents(page)).toEqual(['Claude Code', 'Codex']);
    await modes.nth(0).check();
    await page.getByRole('button', { name: words.continue }).click();
    await page.locator('.dv-flow[data-step="2"]').waitFor();
    await page.getByRole('button', { name: words.step1 }).click();
    await page.locator('.dv-flow[data-step="1"]').waitFor();
    await modes.nth(1).check();
    await expect.poll(() => pressedAgents(page)).toEqual(['Claude Code', 'Codex']);

    await page.getByRole('button', { name: words.continue }).click();
    await page.locator('.dv-flow[data-step="2"]').waitFor();
    expect(await page.locator('.dv-step-head h2').textContent()).toBe(words.repository);
    expect(await page.locator('#dv-skill, #dv-files, #dv-skill-raw').count()).toBe(0);
    await expect.poll(() => focusedId(page)).toBe('dv-repo');

    await page.keyboard.type('github.com');
    expect(await page.getByText(words.notYet).count()).toBe(0);
    await page.locator('#dv-repo').fill('https://github.com/ada');
    await page.getByText(words.notYet).waitFor();
    await page.locator('#dv-repo').fill('https://github.com/Ada/Shared-Notes');
    await page.getByText(words.looksRight).waitFor();
    expect(await page.locator('.dv-repo-note .dv-mono').textContent()).toBe('github.com/ada/shared-notes');
    await page.getByRole('button', { name: words.continue }).click();
    await page.locator('.dv-flow[data-step="3"]').waitFor();
  });

  it('opens a stored draft at the step of its first problem', async () => {
    const page = await openFlowPage(theme, language);
    await goToPortal(page, words);
    await page.getByRole('button', { name: words.open }).click();
    await page.locator('.dv-flow[data-step="2"]').waitFor();
    // Not attempted yet: the problem waits until Continue, and step 3 cannot be chosen past it.
    expect(await page.getByText(words.shortBody).count()).toBe(0);
    expect(await page.locator('.dv-step').evaluateAll((steps) => steps.map((step) => (step as HTMLButtonElement).disabled))).toEqual([false, false, true]);
    await page.getByRole('button', { name: words.continue }).click();
    await page.getByText(words.shortBody).waitFor();
    await expect.poll(() => focusedId(page)).toBe('dv-skill');
  });

  it('shows step 3 of a free draft ready to publish and the price of a paid one in its place', async () => {
    const page = await openFlowPage(theme, language);
    await goToPortal(page, words);
    await page.getByRole('button', { name: words.openReady }).click();
    await page.locator('.dv-flow[data-step="3"]').waitFor();
    const summary = () => page.locator('.dv-summary dd').allTextContents();
    expect(await summary()).toEqual(words.freeRows);
    await page.getByText(words.ready, { exact: true }).waitFor();
    expect(await page.locator('#dv-repo').inputValue()).toBe('ada/ready-notes');
    await page.getByRole('button', { name: words.download }).waitFor();
    expect(await page.locator('#dv-price').count()).toBe(0);
    await shoot(page, `publishing-flow-step3-free-ready-${theme}-${language}`);

    await page.getByRole('radio', { name: words.paid }).check();
    await page.locator('#dv-price').waitFor();
    expect(await page.locator('#dv-repo').count()).toBe(0);
    expect(await page.getByRole('button', { name: words.download }).count()).toBe(0);
    await expect.poll(() => page.locator('.dv-earnings').textContent()).toBe(words.earn30);

    await page.locator('#dv-price').click();
    await page.getByRole('option', { name: words.credits70 }).click();
    await expect.poll(() => page.locator('.dv-earnings').textContent()).toBe(words.earn70);
    expect((await summary()).slice(-2)).toEqual(words.paidTail);
    await expect
      .poll(() => page.evaluate(() => (JSON.parse(localStorage.getItem('zuv-dev-drafts-v1') ?? '[]') as { id: string; pricing: string; price: number }[]).find((each) => each.id === 'd-ready')))
      .toMatchObject({ pricing: 'paid', price: 70 });
    await shoot(page, `publishing-flow-step3-paid-${theme}-${language}`);

    await page.getByRole('radio', { name: words.free }).check();
    await page.locator('#dv-repo').waitFor();
    expect((await summary()).slice(-2)).toEqual(words.freeRows.slice(-2));
  });
});

const PUBLISH_WORDS = {
  en: {
    publish: 'Publish', sent: 'Sent for review', listed: 'This repository is already listed on ZUV skills.', seller: 'Become a seller',
    sendApplication: 'Send application', review: 'Your seller application is being reviewed', email: 'Confirm your e-mail to sell',
    pitch: 'I write skills that keep meeting notes short and tidy.', signInGate: 'Sign in to publish', signIn: 'Sign in', signInDialog: 'Sign in to ZUV skills',
  },
  tr: {
    publish: 'Yayınla', sent: 'İncelemeye gönderildi', listed: 'Bu depo ZUV skills’te zaten listeleniyor.', seller: 'Satıcı ol',
    sendApplication: 'Başvuruyu gönder', review: 'Satıcı başvurun inceleniyor', email: 'Satış için e-postanı doğrula',
    pitch: 'Toplantı notlarını kısa ve düzenli tutan skill’ler yazıyorum.', signInGate: 'Yayınlamak için giriş yap', signIn: 'Giriş yap', signInDialog: 'ZUV skills’e giriş yap',
  },
};

/** Step 3 of the ready draft, free or paid, with the site's answers planned per command (or answered by `responders`). */
async function openPublishStep(theme: 'light' | 'dark', language: 'en' | 'tr', pricing: 'free' | 'paid', plans: Plans, responders: Record<string, string> = {}): Promise<Page> {
  const { page } = track(
    await openSignedInDesktop({
      user: FLOW_USER,
      theme,
      language,
      plans,
      responders,
      storage: { 'zuv-dev-drafts-v1': JSON.stringify([{ ...STORED_READY, pricing }]) },
      defaults: {
        site_me: { user: FLOW_USER, credits: { total: 0 }, plan: null },
        site_my_products: { submissions: [], products: [], productsNeedVerification: false },
        get_item: null,
      },
    }),
  );
  await goToPortal(page, WORDS[language]);
  await page.getByRole('button', { name: WORDS[language].openReady }).click();
  await page.locator('.dv-flow[data-step="3"]').waitFor();
  return page;
}

describe.each([
  ['light', 'en'],
  ['dark', 'tr'],
] as const)('publishing a draft (%s, %s)', (theme, language) => {
  const words = { ...WORDS[language], ...PUBLISH_WORDS[language] };
  const publish = (page: Page) => page.getByRole('button', { name: words.publish, exact: true }).click();

  it('sends nothing while a problem is left, shows a taken repository on its field until it is edited, then sends', async () => {
    const page = await openPublishStep(theme, language, 'free', {
      site_submit_free: [{ error: { kind: 'conflict', code: 'var', message: 'taken' } }, { value: { id: 's-1' } }],
    });
    await page.locator('#dv-repo').fill('');
    await publish(page);
    await expect.poll(() => focusedId(page)).toBe('dv-fix-0');
    expect(await calls(page, 'site_submit_free')).toEqual([]);

    await page.locator('#dv-repo').fill('ada/ready-notes');
    await publish(page);
    await page.locator('.dv-fix', { hasText: words.listed }).waitFor();
    await expect.poll(() => focusedId(page)).toBe('dv-fix-0');
    await page.locator('#dv-fix-0').click();
    await expect.poll(() => page.locator('#dv-repo-hint').textContent()).toContain(words.listed);
    await page.locator('#dv-repo').fill('ada/ready-notes-2');
    expect(await page.getByText(words.listed).count()).toBe(0);

    const reloadsBefore = (await calls(page, 'site_my_products')).length;
    await publish(page);
    await page.getByRole('heading', { name: words.sent }).waitFor();
    await expect.poll(() => page.evaluate(() => document.activeElement?.textContent)).toBe(words.sent);
    expect(await calls(page, 'site_submit_free')).toEqual([
      { repo: 'ada/ready-notes', note: 'Ready notes: Keeps meeting notes tidy and short.', agents: ['claude', 'codex'] },
      { repo: 'ada/ready-notes-2', note: 'Ready notes: Keeps meeting notes tidy and short.', agents: ['claude', 'codex'] },
    ]);
    await expect.poll(async () => (await calls(page, 'site_my_products')).length).toBeGreaterThan(reloadsBefore);
    await shoot(page, `publishing-flow-sent-for-review-${theme}-${language}`);
  });

  it('asks an account that must sign in again to sign in: "Publish" sends nothing and the gate’s button opens the sign-in dialog', async () => {
    // The site no longer answers for the session: the frame stays, the account is not usable.
    const page = await openPublishStep(theme, language, 'free', {}, { site_me: `() => { throw { kind: 'server', status: 500 }; }` });
    const gate = page.locator('.dv-gate[data-gate="signin"]');
    await gate.getByRole('heading', { name: words.signInGate }).waitFor();
    await gate.scrollIntoViewIfNeeded();
    await shoot(page, `publishing-flow-step3-sign-in-gate-${theme}-${language}`);
    await publish(page);
    await expect.poll(() => page.evaluate(() => document.activeElement?.textContent)).toBe(words.signIn);
    await gate.getByRole('button', { name: words.signIn, exact: true }).click();
    await page.getByRole('dialog', { name: words.signInDialog }).waitFor();
    expect(await calls(page, 'site_submit_free')).toEqual([]);
    expect(await calls(page, 'site_submit_paid')).toEqual([]);
  });

  it('holds a paid draft at the seller form, then at the review, until Free is chosen', async () => {
    const page = await openPublishStep(theme, language, 'paid', {
      site_developer: [{ value: { status: 'yok' } }],
      site_developer_apply: [{ value: {} }],
    });
    await page.getByRole('heading', { name: words.seller }).waitFor();
    await page.locator('.dv-gate').scrollIntoViewIfNeeded();
    await shoot(page, `publishing-flow-step3-paid-seller-form-${theme}-${language}`);
    await publish(page);
    await expect.poll(() => focusedId(page)).toBe('dv-pitch');
    await page.locator('#dv-pitch').fill(words.pitch);
    await page.locator('#dv-links').fill('https://github.com/ada');
    await page.getByRole('button', { name: words.sendApplication }).click();
    await page.getByRole('heading', { name: words.review }).waitFor();
    expect(await calls(page, 'site_developer_apply')).toEqual([{ pitch: words.pitch, links: ['https://github.com/ada'] }]);
    await publish(page);
    expect(await calls(page, 'site_submit_paid')).toEqual([]);

    await page.getByRole('radio', { name: words.free }).check();
    expect(await page.locator('.dv-gate').count()).toBe(0);
  });

  it('shows the e-mail gate when the site says the e-mail is not confirmed, though the account says it is', async () => {
    const page = await openPublishStep(theme, language, 'paid', {
      site_developer: [{ value: { status: 'onayli' } }],
      site_submit_paid: [{ error: { kind: 'emailUnverified', message: 'verify' } }],
    });
    await expect.poll(async () => (await calls(page, 'site_developer')).length).toBe(1);
    await publish(page);
    await page.getByRole('heading', { name: words.email }).waitFor();
    await publish(page);
    expect((await calls(page, 'site_submit_paid')).length).toBe(1);
  });
});
