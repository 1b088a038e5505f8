// The marketplace on the Collections page in Chromium against the fake desktop: the bundle grid,
// the workflow sets standing in for an empty or a null list, the bundle sheet's pages and its
// unlock with enough and with too few credits, the credit packs' radio group by keyboard, the
// account prompt before an unverified user's checkout or unlock, and a checkout followed to
// "completed" with the balance read again; both languages and themes, with
// screenshots at 1500 × 980 (into ZUV_SCREENSHOT_DIR when set). Site texts stay text.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { closePagesAfterEach, openPage, setUpBrowser } from './harness';
import { calls, shoot } from './page-records';
import { desktopShellScript } from './fake-desktop';
import { emptyOverview } from './empty-overview';

setUpBrowser();

const track = closePagesAfterEach();

type Language = 'en' | 'tr';
type Theme = 'light' | 'dark';

const USER = { id: 'u1', name: 'Ada', email: 'ada@example.test', joined: 1767225600, emailVerified: true, locale: 'en' };
const CONFIG = {
  plans: {
    pro: { name: 'Pro', credits: 100, price: '$9', rank: 2, freeUnlocks: 3 },
    max: { name: 'Max', credits: 300, price: '$19', rank: 3, freeUnlocks: 10 },
    plus: { name: 'Plus', credits: 40, price: '$4', rank: 1, freeUnlocks: 1 },
  },
  packs: { k100: { credits: 100, price: '$10' }, k300: { credits: 300, price: '$27' }, k700: { credits: 700, price: '$59' } },
  payoutPerCredit: 0.05,
  commissionRate: 0.2,
  minPayoutCredits: 500,
  freeViews: 3,
};
const credits = (total: number) => ({ plan: null, monthly: null, wallet: total, freeLeft: 0, total, subscription: null });
const BUNDLES = [
  { id: 'seo-pack', title: '<i>SEO pack</i>', summary: 'Audit, write and check links.', owner: 'acme', items: 3, price: 30, save: 20 },
  { id: 'data-tools', title: 'Data tools', summary: 'Clean and chart data.', owner: 'datafolk', items: 3, price: 80, save: 0 },
];
const skill = (id: string, title: string) => ({ id, title, owned: false, summary: `${title} in one step.`, price: 15, agents: ['Codex', 'Claude Code'] });
// The detail of a bundle by id and page: two skills on page 1, one more on page 2.
const ANSWER_BUNDLE = `(args) => {
  const entry = ${JSON.stringify(BUNDLES)}.find((bundle) => bundle.id === args.id);
  const pages = { 1: [${JSON.stringify(skill('seo-audit', 'SEO audit'))}, ${JSON.stringify(skill('meta-writer', 'Meta writer'))}], 2: [${JSON.stringify(skill('link-check', 'Link check'))}] };
  const owned = (window.__owned || []).includes(args.id);
  return { ...entry, cost: owned ? 0 : entry.price, owned, mine: false, page: args.page, more: args.page === 1, skills: pages[args.page] || [] };
}`;
// The balance the site holds, which an unlock lowers and a checkout's payment raises.
const ANSWER_ME = `() => ({ user: ${JSON.stringify(USER)}, config: ${JSON.stringify(CONFIG)}, credits: window.__credits || ${JSON.stringify(credits(40))} })`;
const ANSWER_UNLOCK = `(args) => {
  const total = (window.__credits || { total: 40 }).total;
  const cost = args.id === 'seo-pack' ? 30 : 80;
  if (total < cost) throw { kind: 'paymentRequired', code: 'kredi' };
  window.__owned = [...(window.__owned || []), args.id];
  window.__credits = { plan: null, monthly: null, wallet: total - cost, freeLeft: 0, total: total - cost, subscription: null };
  return { status: 'acildi', cost, free: false };
}`;

// The catalogue finds every workflow skill key but "copywriting".
const ANSWER_QUERY = `(args) => {
  const key = args.query.search;
  if (key === 'copywriting') return { items: [], total: 0, page: 1, pageSize: 12 };
  const item = { id: 'zuv-live:' + key, name: key, description: key + '.', type: 'skill', author: 'acme', repo: 'acme/' + key, source: '', tags: [], install: null, featured: false, license: null, category: '' };
  return { items: [item], total: 1, page: 1, pageSize: 12 };
}`;

interface MarketOptions {
  language?: Language;
  theme?: Theme;
  bundles?: unknown;
  held?: string[];
  verified?: boolean;
}

async function openMarket({ language = 'en', theme = 'light', bundles = BUNDLES, held = [], verified = true }: MarketOptions = {}): Promise<Page> {
  const { page } = track(
    await openPage({
      viewport: { width: 1500, height: 980 },
      colorScheme: theme,
      reducedMotion: 'reduce',
      storage: { 'zuv.desktop.language': language, 'zuv-theme': theme, 'zuv-preview-preferences': JSON.stringify({ theme }) },
      initScript: desktopShellScript({
        defaults: {
          site_session: { signedIn: true, user: { ...USER, emailVerified: verified }, protected: true },
          overview: emptyOverview(theme),
          site_bundles: bundles,
          site_flow_close: null,
        },
        responders: { site_me: verified ? ANSWER_ME : `() => ({ user: ${JSON.stringify({ ...USER, emailVerified: false })}, config: ${JSON.stringify(CONFIG)}, credits: null })`, site_bundle: ANSWER_BUNDLE, site_bundle_unlock: ANSWER_UNLOCK, query_catalog: ANSWER_QUERY },
        held,
      }),
    }),
  );
  await page.locator('[data-tab="explore"]').click();
  await page.locator('.co-screen').waitFor();
  return page;
}

const pick = <T,>(language: Language, en: T, tr: T): T => (language === 'en' ? en : tr);

async function showSection(page: Page, id: string): Promise<void> {
  await page.locator(`#${id}`).evaluate((element) => element.scrollIntoView({ block: 'start', behavior: 'instant' }));
}

describe('the bundle section', () => {
  it.each<[Language, Theme]>([
    ['en', 'light'],
    ['tr', 'dark'],
  ])('lists the bundles, pages a sheet and unlocks with enough credits (%s, %s)', async (language, theme) => {
    const page = await openMarket({ language, theme });
    const cards = page.locator('#collections-bundles .co-bundle');
    await expect.poll(() => cards.locator('.co-bundle-title').allTextContents()).toEqual(['<i>SEO pack</i>', 'Data tools']);
    expect(await page.locator('#collections-bundles i').count()).toBe(0);
    expect(await cards.first().locator('.co-bundle-meta').textContent()).toContain(pick(language, '3 skills · save 20%', '3 skill · %20 tasarruf'));
    expect(await cards.nth(1).locator('.co-bundle-meta').textContent()).not.toContain('%');
    await showSection(page, 'collections-bundles');
    await shoot(page, `market-bundles-${language}-${theme}`);

    await cards.first().getByRole('button', { name: pick(language, 'See skills', 'Skill’leri gör') }).click();
    const sheet = page.locator('dialog[open].co-sheet');
    const rows = sheet.locator('.co-sheet-skill-title');
    await expect.poll(() => rows.allTextContents()).toEqual(['SEO audit', 'Meta writer']);
    expect(await sheet.locator('.co-sheet-skill-meta').first().textContent()).toBe(pick(language, '15 credits alone · Codex, Claude Code', 'Tek başına 15 kredi · Codex, Claude Code'));
    await sheet.getByRole('button', { name: pick(language, 'Show more skills', 'Daha fazla skill göster') }).click();
    await expect.poll(() => rows.allTextContents()).toEqual(['SEO audit', 'Meta writer', 'Link check']);
    expect(await sheet.getByRole('button', { name: pick(language, 'Show more skills', 'Daha fazla skill göster') }).count()).toBe(0);
    expect(await calls(page, 'site_bundle')).toEqual([
      { id: 'seo-pack', page: 1 },
      { id: 'seo-pack', page: 2 },
    ]);
    expect(await sheet.textContent()).toContain(pick(language, 'Your balance: 40 credits.', 'Bakiyen: 40 kredi.'));
    await shoot(page, `market-bundle-sheet-${language}-${theme}`);

    await sheet.getByRole('button', { name: pick(language, 'Unlock for 30 credits', '30 kredi ile aç') }).click();
    const spend = sheet.getByRole('button', { name: pick(language, 'Spend 30 credits', '30 kredi harca') });
    await expect.poll(() => spend.evaluate((button) => button === document.activeElement)).toBe(true);
    expect(await sheet.getByRole('group').getAttribute('aria-label')).toBe(
      pick(
        language,
        'Unlock “<i>SEO pack</i>” for 30 credits? Your balance goes from 40 credits to 10 credits. Monthly credits are spent first.',
        '“<i>SEO pack</i>” paketini 30 kredi ile açalım mı? Bakiyen 40 kredi değerinden 10 kredi değerine iner. Önce aylık kredi harcanır.',
      ),
    );
    await spend.click();
    await expect
      .poll(() => sheet.locator('.co-unlock-status').textContent())
      .toContain(pick(language, 'Unlocked for 30 credits. Your balance is 10 credits.', '30 kredi ile açıldı. Bakiyen 10 kredi.'));
    expect(await calls(page, 'site_bundle_unlock')).toEqual([{ id: 'seo-pack' }]);
    // The detail is read again after the unlock: the bundle is now the user's.
    await expect.poll(async () => (await calls(page, 'site_bundle')).length).toBe(3);
  });

  it.each<[string, unknown, Language, Theme]>([
    ['an empty list', [], 'en', 'dark'],
    ['a null answer', null, 'tr', 'light'],
  ])('shows the workflow sets for %s', async (_case, bundles, language, theme) => {
    const page = await openMarket({ language, theme, bundles });
    const note = page.locator('#collections-bundles .co-bundles-note');
    await expect
      .poll(() => note.textContent())
      .toMatch(pick(language, /^No paid bundles are listed right now\. Below are the \d+ built-in workflow sets?: /, /^Şu an listelenen ücretli paket yok\. Aşağıda \d+ hazır iş seti var: /));
    expect(await note.getByRole('button').count()).toBe(0);
    expect(await page.locator('#collections-bundles .co-bundle').count()).toBeGreaterThan(0);
    expect(await page.locator('#collections-bundles .co-bundle .ui-badge').first().textContent()).toBe(pick(language, 'Free', 'Ücretsiz'));
    await showSection(page, 'collections-bundles');
    await shoot(page, `market-workflow-sets-${language}-${theme}`);
  });

  it('opens a workflow set, looks its skills up and queues the ones found', async () => {
    const page = await openMarket({ bundles: [] });
    await page.locator('#collections-bundles .co-bundle').first().getByRole('button', { name: 'See steps' }).click();
    const sheet = page.locator('dialog[open].co-sheet');
    await expect.poll(() => sheet.locator('.co-set-line').textContent()).toBe('Free and open source. 14 skills of 15 found in the catalog.');
    expect(await sheet.locator('.co-set-missing').allTextContents()).toEqual(['Not in the catalog']);
    expect(await sheet.getByRole('button', { name: 'Open copywriting' }).count()).toBe(0);
    expect(await sheet.getByRole('button', { name: 'Open social-content' }).count()).toBe(1);
    await sheet.getByRole('button', { name: 'Add 14 skills to install queue' }).click();
    await expect.poll(() => page.locator('dialog[open].co-sheet').count()).toBe(0);
    // The queue holds them, the skill that two steps name once: the top bar's queue button counts
    // them while the queue panel opens.
    await expect.poll(() => page.locator('.dk-utility[title="Install queue"]').getAttribute('aria-label')).toBe('Install queue, 13 tools');
  });

  it('offers "Get credits" for too few credits, which goes to the plans and focuses their title', async () => {
    const page = await openMarket();
    const cards = page.locator('#collections-bundles .co-bundle');
    await cards.nth(1).getByRole('button', { name: 'See skills' }).click();
    const sheet = page.locator('dialog[open].co-sheet');
    await expect.poll(() => sheet.locator('.co-unlock-line').textContent()).toBe('This bundle costs 80 credits; you have 40 credits. You need 40 credits more.');
    await sheet.getByRole('button', { name: 'Get credits' }).click();
    await expect.poll(() => page.locator('dialog[open]').count()).toBe(0);
    await expect.poll(() => page.evaluate(() => document.activeElement?.id)).toBe('co-plans-title');
    expect(await calls(page, 'site_bundle_unlock')).toEqual([]);
  });
});

describe('the pricing section', () => {
  it('asks an unverified user to verify the e-mail before a checkout or an unlock, and starts none', async () => {
    const page = await openMarket({ verified: false, held: ['site_checkout_start'] });
    const pricing = page.locator('#collections-plans .co-pricing');
    await expect.poll(() => pricing.locator('.co-plan-name').allTextContents()).toEqual(['Plus', 'Pro', 'Max']);
    expect(await pricing.locator('.co-balance').count()).toBe(0);
    await pricing.getByRole('button', { name: 'Choose Pro' }).click();
    await expect.poll(() => pricing.locator('.sk-gate-text').textContent()).toBe('Verify your email to buy credits or a plan. It takes one link from your inbox.');
    expect(await pricing.locator('.co-checkout').count()).toBe(0);
    expect(await calls(page, 'site_checkout_start')).toEqual([]);
    // The bundle sheet asks the same for an unlock, in its compact prompt.
    await page.locator('#collections-bundles .co-bundle').first().getByRole('button', { name: 'See skills' }).click();
    const sheet = page.locator('dialog[open].co-sheet');
    await expect
      .poll(() => sheet.locator('.sk-gate-compact .sk-gate-text').textContent())
      .toBe('Verify your email to unlock bundles. It takes one link from your inbox.');
    expect(await sheet.getByRole('button', { name: 'Unlock for 30 credits' }).count()).toBe(0);
  });

  it.each<[Language, Theme]>([
    ['en', 'dark'],
    ['tr', 'light'],
  ])('shows the plans and packs, moves among the packs by the arrow keys and follows a checkout to its end (%s, %s)', async (language, theme) => {
    const page = await openMarket({ language, theme, held: ['site_checkout_start'] });
    const pricing = page.locator('#collections-plans .co-pricing');
    await expect.poll(() => pricing.locator('.co-plan-name').allTextContents()).toEqual(['Plus', 'Pro', 'Max']);
    expect(await pricing.locator('.co-balance').textContent()).toBe(pick(language, 'Your balance 40 credits', 'Bakiyen 40 kredi'));
    expect(await pricing.textContent()).not.toContain(pick(language, 'Prices shown are the last known ones.', 'Gösterilen fiyatlar bilinen son fiyatlar.'));

    const packs = pricing.getByRole('radio');
    const checked = () => pricing.locator('[role=radio][aria-checked=true]').getAttribute('data-pack');
    expect(await checked()).toBe('k300');
    expect(await packs.evaluateAll((radios) => radios.map((radio) => radio.getAttribute('tabindex')))).toEqual(['-1', '0', '-1']);
    await pricing.locator('[data-pack=k300]').focus();
    for (const [key, pack] of [
      ['ArrowRight', 'k700'],
      ['ArrowDown', 'k100'],
      ['ArrowLeft', 'k700'],
      ['ArrowUp', 'k300'],
    ] as const) {
      await page.keyboard.press(key);
      await expect.poll(checked).toBe(pack);
      expect(await page.evaluate(() => document.activeElement?.getAttribute('data-pack'))).toBe(pack);
    }
    await showSection(page, 'collections-plans');
    await shoot(page, `market-plans-${language}-${theme}`);

    await pricing.getByRole('button', { name: pick(language, 'Buy 300 credits for $27', '$27 karşılığında 300 kredi al') }).click();
    const panel = pricing.locator('.co-checkout');
    await expect.poll(() => panel.textContent()).toBe(pick(language, 'Opening checkout for 300 credits pack…', '300 kredi paketi için ödeme açılıyor…'));
    expect(await pricing.getByRole('button', { name: pick(language, 'Choose Max', 'Max planını seç') }).isDisabled()).toBe(true);
    expect(await calls(page, 'site_checkout_start')).toEqual([{ item: { pack: 'k300' } }]);
    await page.evaluate(() => (window as unknown as { __fakeDesktop: { answer: (c: string, p: object) => boolean } }).__fakeDesktop.answer('site_checkout_start', { value: 'flow-1' }));
    await expect.poll(() => panel.textContent()).toContain(pick(language, 'Checkout is open in its own window.', 'Ödeme kendi penceresinde açık.'));
    await shoot(page, `market-checkout-open-${language}-${theme}`);

    // The payment went through: the next balance read shows it.
    await page.evaluate((total) => {
      const win = window as unknown as { __credits: object; __fakeDesktop: { emit: (event: string, payload: object) => void } };
      win.__credits = { plan: null, monthly: null, wallet: total, freeLeft: 0, total, subscription: null };
      win.__fakeDesktop.emit('site-flow', { id: 'other', flow: 'checkout', status: 'cancelled' });
      win.__fakeDesktop.emit('site-flow', { id: 'flow-1', flow: 'checkout', status: 'completed' });
    }, 340);
    await expect
      .poll(() => panel.textContent())
      .toBe(
        pick(
          language,
          'Payment received. Your balance updates in a few seconds. Your balance is now 340 credits.',
          'Ödeme alındı. Bakiyen birkaç saniye içinde güncellenir. Bakiyen şimdi 340 kredi.',
        ),
      );
    expect(await panel.getAttribute('data-tone')).toBe('success');
    await expect.poll(() => pricing.locator('.co-balance').textContent()).toBe(pick(language, 'Your balance 340 credits', 'Bakiyen 340 kredi'));
    await shoot(page, `market-checkout-completed-${language}-${theme}`);
    await panel.getByRole('button', { name: pick(language, 'Dismiss', 'Kapat') }).click();
    await expect.poll(() => panel.count()).toBe(0);
  });
});
