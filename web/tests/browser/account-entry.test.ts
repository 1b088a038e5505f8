// The entry screen in Chromium against the fake desktop: signing in with its own checks and the
// site's refusals, creating an account and confirming it, the reset path, the rate-limit
// countdown, both languages; and in a plain browser the preview entry and the desktop-only text.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { closePagesAfterEach, openPage, setUpBrowser } from './harness';
import { answerHeld, calls, shoot } from './page-records';
import { desktopShellScript, type Plans } from './fake-desktop';

setUpBrowser();

const track = closePagesAfterEach();

type Language = 'en' | 'tr';
const ADA = { id: 'u1', name: 'Ada', email: 'ada@example.test', joined: 1767225600, emailVerified: true, locale: 'en' };
const UNVERIFIED = { ...ADA, emailVerified: false };
const OVERVIEW = {
  total: 0, skills: 0, mcp: 0, installable: 0, generatedAt: '', source: 'test', agents: [], installed: [], history: [],
  favorites: [], preferences: { theme: 'light', layout: 'grid', target: '' }, featured: [], authors: [], categories: [],
};
const SIGNED_OUT = { signedIn: false, user: null, protected: false };
const PASSWORD = 'a quiet harbour at dawn';
const TOKEN = 'ab'.repeat(32);

interface EntryOptions {
  language?: Language;
  theme?: 'light' | 'dark';
  plans?: Plans;
  /** Commands whose calls wait for the test's answer (answerHeld). */
  held?: string[];
  desktop?: boolean;
}

async function openEntry({ language = 'en', theme = 'light', plans = {}, held, desktop = true }: EntryOptions = {}): Promise<Page> {
  const { page } = track(await openPage({
    viewport: { width: 1500, height: 980 },
    colorScheme: theme,
    reducedMotion: 'reduce',
    storage: { 'zuv.desktop.language': language, 'zuv-theme': theme, 'zuv-preview-preferences': JSON.stringify({ theme }) },
    initScript: desktop
      ? desktopShellScript({ defaults: { site_session: SIGNED_OUT, overview: { ...OVERVIEW, preferences: { ...OVERVIEW.preferences, theme } } }, plans, held })
      : undefined,
  }));
  await page.locator('.en-card form').waitFor();
  return page;
}

const card = (page: Page) => page.locator('.en-card');
const fieldError = (page: Page, label: string) =>
  card(page).locator('.ui-form-field', { has: page.getByLabel(label, { exact: true }) }).locator('.ui-form-field-error');
const focusedName = (page: Page) => page.evaluate(() => document.activeElement?.getAttribute('name') ?? null);

describe('signing in', () => {
  it('checks its own fields first, then shows a wrong password under it, selected, then enters', async () => {
    const page = await openEntry({
      plans: { site_login: [{ error: { kind: 'wrongCredentials' } }, { value: { user: ADA } }] },
    });
    await shoot(page, 'entry-light');
    await card(page).getByRole('button', { name: 'Sign in', exact: true }).last().click();
    expect(await fieldError(page, 'Email').textContent()).toBe('Enter your email address.');
    expect(await fieldError(page, 'Password').textContent()).toBe('Enter your password.');
    expect(await focusedName(page)).toBe('email');
    expect(await calls(page, 'site_login')).toEqual([]);

    await page.keyboard.type('  Ada@Example.test ');
    expect(await fieldError(page, 'Email').count()).toBe(0);
    await page.keyboard.press('Tab');
    await page.keyboard.type('wrong');
    await page.keyboard.press('Enter');
    await expect.poll(() => fieldError(page, 'Password').textContent()).toBe('Email or password is wrong.');
    expect(await focusedName(page)).toBe('password');
    expect(await page.evaluate(() => (document.activeElement as HTMLInputElement).selectionEnd)).toBe(5);
    expect(await calls(page, 'site_login')).toEqual([{ email: 'Ada@Example.test', password: 'wrong', locale: 'en' }]);

    await page.keyboard.type(PASSWORD);
    await page.keyboard.press('Enter');
    await page.locator('.dk-chrome').waitFor();
  });

  it('counts down a rate limit on the submit button and keeps its banner until the end', async () => {
    const page = await openEntry({ plans: { site_login: [{ error: { kind: 'rateLimited', retryAfter: 2 } }] } });
    await card(page).getByLabel('Email', { exact: true }).fill('ada@example.test');
    await card(page).getByLabel('Password', { exact: true }).fill(PASSWORD);
    await card(page).getByLabel('Password', { exact: true }).press('Enter');
    const submit = card(page).locator('button[type=submit]');
    await expect.poll(() => submit.textContent()).toMatch(/^Try again in 0:0[12]$/);
    expect(await submit.isDisabled()).toBe(true);
    expect(await card(page).locator('.ac-banner').textContent()).toContain('about 1 minute');
    await expect.poll(() => submit.textContent(), { timeout: 5000 }).toBe('Sign in');
    expect(await card(page).locator('.ac-banner').count()).toBe(0);
  });

  it('shows an unconfirmed account the banner of its kind, and an offline site its own', async () => {
    const page = await openEntry({ plans: { site_login: [{ error: { kind: 'emailUnverified' } }, { error: { kind: 'offline' } }] } });
    await card(page).getByLabel('Email', { exact: true }).fill('ada@example.test');
    await card(page).getByLabel('Password', { exact: true }).fill(PASSWORD);
    await card(page).locator('button[type=submit]').click();
    await expect.poll(() => card(page).locator('.ac-banner').textContent()).toBe('Verify your email first: open the link we sent, or paste it here.');
    await card(page).locator('button[type=submit]').click();
    await expect.poll(() => card(page).locator('.ac-banner').textContent()).toContain('could not be reached');
  });
});

describe('creating an account', () => {
  it('checks the name, shows the checklist live, then confirms the e-mail and enters', async () => {
    const page = await openEntry({
      theme: 'dark',
      plans: {
        site_register: [{ error: { kind: 'conflict', code: 'kayitli', field: 'email' } }, { value: { user: UNVERIFIED } }],
        site_verify_email: [{ value: { user: UNVERIFIED } }, { value: { user: ADA } }],
      },
    });
    await card(page).getByRole('tab', { name: 'Create account' }).click();
    const rules = card(page).locator('.ac-checklist li');
    // Nothing typed yet: no rule has anything to judge, so none shows as met.
    await rules.first().waitFor();
    await shoot(page, 'entry-create-empty-dark');
    expect(await rules.evaluateAll((rows) => rows.map((row) => [row.getAttribute('data-rule'), row.hasAttribute('data-met')]))).toEqual([
      ['length', false],
      ['guess', false],
      ['email', false],
    ]);
    expect(await rules.nth(2).locator('.ui-sr-only').textContent()).toBe(' (not met)');
    await card(page).getByLabel('Display name').fill('A');
    await card(page).getByLabel('Email', { exact: true }).fill('ada@example');
    await card(page).getByLabel('Password', { exact: true }).fill('ada@example.test');
    expect(await rules.evaluateAll((rows) => rows.map((row) => [row.getAttribute('data-rule'), row.hasAttribute('data-met')]))).toEqual([
      ['length', true],
      ['guess', true],
      ['email', true],
    ]);
    await card(page).locator('button[type=submit]').click();
    expect(await fieldError(page, 'Display name').textContent()).toBe('Use at least 2 characters.');
    expect(await fieldError(page, 'Email').textContent()).toBe('Enter an email address, like name@example.com.');
    expect(await focusedName(page)).toBe('name');
    await card(page).getByLabel('Display name').fill('Ada');
    await card(page).getByLabel('Email', { exact: true }).fill('ada@example.test');
    await expect.poll(() => rules.nth(2).getAttribute('data-met')).toBeNull();
    expect(await fieldError(page, 'Password').textContent()).toBe('Do not use your email address as the password.');
    await card(page).getByLabel('Password', { exact: true }).fill(PASSWORD);
    expect(await rules.nth(0).textContent()).toContain('At least 15 characters (15/15)');
    await card(page).locator('button[type=submit]').click();
    await expect.poll(() => fieldError(page, 'Email').textContent()).toBe('This email is already registered. Sign in instead.');
    expect(await focusedName(page)).toBe('email');

    await card(page).locator('button[type=submit]').click();
    await page.locator('.ac-form[data-step=verify]').waitFor();
    expect(await card(page).locator('.ac-banner').textContent()).toBe('Account created. One more step: verify your email.');
    expect(await calls(page, 'site_register')).toContainEqual({ name: 'Ada', email: 'ada@example.test', password: PASSWORD, locale: 'en' });
    await shoot(page, 'entry-verify-dark');

    await card(page).locator('button[type=submit]').click();
    expect(await fieldError(page, 'Link from the email').textContent()).toBe('Paste the link from the email.');
    await card(page).getByLabel('Link from the email').fill(`  https://site.test/?verify=${TOKEN}  `);
    await card(page).getByLabel('Link from the email').press('Enter');
    await expect.poll(() => card(page).locator('.ac-banner').textContent()).toBe('Not verified yet. Open the link in the email, then check again.');
    await card(page).locator('button[type=submit]').click();
    await page.locator('.dk-chrome').waitFor();
    expect(await calls(page, 'site_verify_email')).toEqual([{ link: `https://site.test/?verify=${TOKEN}` }, { link: `https://site.test/?verify=${TOKEN}` }]);
  });

  it('resends the mail in Turkish and lets the user go on without confirming', async () => {
    const page = await openEntry({
      language: 'tr',
      plans: { site_login: [{ value: { user: UNVERIFIED } }], site_resend_verification: [{ value: null }] },
    });
    await card(page).getByLabel('E-posta', { exact: true }).fill('ada@example.test');
    await card(page).getByLabel('Şifre', { exact: true }).fill(PASSWORD);
    await card(page).locator('button[type=submit]').click();
    await page.locator('.ac-form[data-step=verify]').waitFor();
    await card(page).getByRole('button', { name: 'E-postayı yeniden gönder' }).click();
    await expect.poll(() => card(page).locator('.ac-banner').textContent()).toBe('ada@example.test adresine yeniden gönderildi. Spam klasörüne de bak.');
    expect(await calls(page, 'site_resend_verification')).toEqual([{ locale: 'tr' }]);
    await card(page).getByRole('button', { name: 'Doğrulamadan devam et' }).click();
    await page.locator('.dk-chrome').waitFor();
  });
});

describe('resetting the password', () => {
  it('asks for the link, then sets the new password and returns to sign-in', async () => {
    const page = await openEntry({ plans: { site_forgot_password: [{ value: null }], site_reset_password: [{ value: null }] } });
    await card(page).getByRole('button', { name: 'Forgot password?' }).click();
    await card(page).getByLabel('Email', { exact: true }).fill(' ada@example.test ');
    await card(page).getByLabel('Email', { exact: true }).press('Enter');
    await page.locator('.ac-form[data-step=reset]').waitFor();
    expect(await card(page).locator('.ac-banner').textContent()).toBe(
      'If an account exists for ada@example.test, a reset link is on its way. It works for 30 minutes.',
    );
    await card(page).getByLabel('Link from the email').fill(TOKEN);
    await card(page).getByLabel('New password').fill('aaaaaaaaaaaaaaaa');
    await card(page).locator('button[type=submit]').click();
    expect(await fieldError(page, 'New password').textContent()).toBe('This password is easy to guess. Pick one of your own.');
    await card(page).getByLabel('New password').fill(PASSWORD);
    await card(page).locator('button[type=submit]').click();
    await page.locator('.ac-form[data-step=form]').waitFor();
    expect(await card(page).locator('.ac-banner').textContent()).toContain('Password changed.');
    expect(await calls(page, 'site_forgot_password')).toEqual([{ email: 'ada@example.test', locale: 'en' }]);
    expect(await calls(page, 'site_reset_password')).toEqual([{ link: TOKEN, password: PASSWORD }]);
  });
});

describe('in a plain browser', () => {
  it.each<[Language, 'light' | 'dark']>([
    ['en', 'light'],
    ['tr', 'dark'],
  ])('offers the preview and says sign-in needs the program (%s, %s)', async (language, theme) => {
    const page = await openEntry({ desktop: false, language, theme });
    expect(await page.locator('.en-copy .en-key').textContent()).toBe(language === 'en' ? 'a new skill.' : 'yeni bir yetenek.');
    const links = await card(page).locator('.ac-legal a').evaluateAll((all) => all.map((link) => [link.getAttribute('href'), link.getAttribute('target')]));
    expect(links.map(([href]) => href?.replace(/^.*\/yasal\//, ''))).toEqual(['kosullar', 'gizlilik']);
    expect(links.every(([, target]) => target === '_blank')).toBe(true);
    await card(page).getByLabel(language === 'en' ? 'Email' : 'E-posta', { exact: true }).fill('ada@example.test');
    await card(page).getByLabel(language === 'en' ? 'Password' : 'Şifre', { exact: true }).fill(PASSWORD);
    await card(page).locator('button[type=submit]').click();
    await expect.poll(() => card(page).locator('.ac-banner').textContent()).toBe(
      language === 'en' ? 'Available in the desktop app.' : 'Masaüstü uygulamasında kullanılabilir.',
    );
    await card(page).getByRole('button', { name: language === 'en' ? 'Open the local preview' : 'Yerel önizlemeyi aç' }).click();
    await page.locator('.dk-view:not([hidden])').waitFor();
  });
});

describe('continuing with GitHub', () => {
  const emitFlow = (page: Page, payload: object) =>
    page.evaluate((given) => (window as unknown as { __fakeDesktop: { emit: (event: string, payload: unknown) => void } }).__fakeDesktop.emit('site-flow', given), payload);
  const github = (page: Page, language: Language = 'en') =>
    card(page).getByRole('button', { name: language === 'en' ? 'Continue with GitHub' : 'GitHub ile devam et' });

  it('keeps a refused page reported before the flow id, then completes and enters', async () => {
    const page = await openEntry({
      plans: {
        site_session: [{ value: SIGNED_OUT }, { value: { signedIn: true, user: ADA, protected: true } }],
        site_me: [{ value: { user: ADA } }],
      },
      held: ['site_flow_open'],
    });
    await github(page).click();
    // The page listens to "site-flow" before it opens the flow, and the program reports a flow
    // only once asked to open it: the events go out while the open still waits for its id.
    await expect.poll(() => calls(page, 'site_flow_open')).toEqual([{ request: { kind: 'signIn', provider: 'github' } }]);
    await emitFlow(page, { id: 'flow-1', flow: 'signIn', status: 'blocked', host: 'tracker.test' });
    await emitFlow(page, { id: 'flow-0', flow: 'signIn', status: 'failed', code: 'giris' });
    expect(await card(page).locator('.ac-banner').count()).toBe(0);
    await answerHeld(page, 'site_flow_open', { value: 'flow-1' });
    await expect.poll(() => card(page).locator('.ac-banner').textContent()).toBe('The sign-in window blocked a page outside GitHub (tracker.test).');
    await emitFlow(page, { id: 'flow-1', flow: 'signIn', status: 'completed' });
    await page.locator('.dk-chrome').waitFor();
  });

  it.each<[string, Language, object, string]>([
    ['an existing account', 'en', { status: 'failed', code: 'hesap-var' }, 'An account with this email already exists. Sign in with email and password.'],
    ['another failure', 'tr', { status: 'failed', code: 'giris' }, 'GitHub girişi tamamlanmadı. Tekrar dene.'],
    ['a closed window', 'en', { status: 'cancelled' }, 'GitHub sign-in was cancelled.'],
    ['a session the site did not confirm', 'en', { status: 'completed' }, 'GitHub sign-in finished, but zuvskills.example did not confirm the session. Try again.'],
  ])('says so after %s', async (_name, language, outcome, text) => {
    const page = await openEntry({ language, plans: { site_flow_open: [{ value: 'flow-2' }], site_session: [{ value: SIGNED_OUT }, { value: SIGNED_OUT }] } });
    await github(page, language).click();
    await expect.poll(() => calls(page, 'site_flow_open')).toHaveLength(1);
    await emitFlow(page, { id: 'flow-2', flow: 'signIn', ...outcome });
    await expect.poll(() => card(page).locator('.ac-banner').textContent()).toBe(text);
    expect(await github(page, language).isDisabled()).toBe(false);
  });

  it('cancels from the form: the window is closed and the wait ends as cancelled', async () => {
    const page = await openEntry({ plans: { site_flow_open: [{ value: 'flow-3' }], site_flow_close: [{ value: null }] } });
    await github(page).click();
    await card(page).getByRole('button', { name: 'Cancel' }).click();
    await expect.poll(() => card(page).locator('.ac-banner').textContent()).toBe('GitHub sign-in was cancelled.');
    expect(await calls(page, 'site_flow_close')).toHaveLength(1);
    expect(await card(page).getByRole('button', { name: 'Cancel' }).count()).toBe(0);
  });

  it('shows the site error when the window cannot open', async () => {
    const page = await openEntry({ plans: { site_flow_open: [{ error: { kind: 'offline' } }] } });
    await github(page).click();
    await expect.poll(() => card(page).locator('.ac-banner').textContent()).toBe('No connection to zuvskills.example. Check your network.');
    expect(await card(page).locator('.ac-banner').getAttribute('data-tone')).toBe('error');
  });
});
