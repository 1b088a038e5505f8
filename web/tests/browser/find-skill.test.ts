// The Find Skill dialog in Chromium on its gallery page, against the fake desktop: opening and
// the agent probe, the scan and an agent run with each notice, the term editor, the automatic
// retry after a first rate limit on Playwright's clock, the suggestion groups and the install
// button's four states, an install into the queue, "Open on site" through the opener, closing
// while the agent runs, the trust note, keyboard paths, both languages and both themes; in a
// plain browser there is no button.
import { describe, expect, it, vi } from 'vitest';
import type { Page } from 'playwright-core';
import { closePagesAfterEach, type GalleryOptions, openGallery, setUpBrowser } from './harness';
import { type PlannedAnswer, desktopShellScript } from './fake-desktop';
import { answerHeld, calls, shoot as shootNow } from './page-records';

setUpBrowser();
// Each test walks several steps of the dialog on a shared, busy machine.
vi.setConfig({ testTimeout: 120_000 });

const track = closePagesAfterEach();

const agent = (id: string, name: string, ready: boolean, installed = ready, resume = false) => ({ id, name, ready, resume, installed });

const FIND_AGENTS = [
  agent('claude', 'Claude Code', true, true, true),
  agent('codex', 'Codex', true),
  agent('gemini', 'Gemini CLI', false, true),
  agent('cursor', 'Cursor Agent', false),
  agent('qwen', 'Qwen Code', false),
  agent('droid', 'Droid', false),
  agent('cline', 'Cline', false),
  agent('opencode', 'OpenCode', false, true),
];
const NONE_READY = FIND_AGENTS.map((entry) => ({ ...entry, ready: false, resume: false }));

const FOLDER = '/home/ada/projects/shop';
const NEEDS = [
  { q: 'stripe payments', why: 'Checkout charges cards through Stripe.', type: 'mcp' },
  { q: 'nextjs seo', why: 'Landing pages need search metadata.', type: 'skill' },
];

function item(id: string, change: Record<string, unknown> = {}) {
  return {
    id, name: id, description: '', type: 'skill', author: 'acme', repo: `acme/${id}`, source: `https://github.com/acme/${id}`, tags: [],
    install: { kind: 'skill', repo: `acme/${id}`, revision: 'a'.repeat(40) }, featured: false, license: null, category: '', ...change,
  };
}

const SETUP_PICK = {
  id: 'figma-pick', label: { en: 'Figma', tr: 'Figma' }, skills: null, agents: ['codex'], summary: { en: '', tr: '' }, pitch: { en: '', tr: '' },
  about: { en: { what: '', use: '', does: [], ask: '' }, tr: { what: '', use: '', does: [], ask: '' } },
  setup: [{ agent: 'codex', name: 'Add the server', command: 'codex mcp add figma -- npx figma-mcp', note: { en: 'Restart Codex after.', tr: 'Sonra Codex’i yeniden başlat.' } }],
};

const LONG = 'An exceptionally long suggestion title that keeps going well past what one card line can hold without wrapping';
const SEARCH = {
  needs: [
    { q: 'stripe', type: 'mcp', count: 3, partial: true, why: '' },
    { q: 'nextjs seo', type: 'skill', count: 2, partial: false, why: '' },
    { q: 'figma', type: 'mcp', count: 1, partial: false, why: '' },
    { q: 'postgres', type: 'any', count: 0, partial: false, why: '' },
  ],
  items: [
    { slug: 'stripe-agent', title: 'Stripe agent toolkit', description: 'Charges, refunds and webhooks.', repo: 'acme/stripe-agent', type: 'mcp', power: 87, stats: { downloads: 15300, installs: 420, liked: 12 }, fits: [0], item: item('skill-stripe', { type: 'mcp' }) },
    { slug: 'seo-audit', title: 'SEO audit', summary: 'Audits metadata.', repo: 'acme/seo-audit', type: 'skill', power: 0, fits: [1, 0], item: item('skill-seo') },
    { slug: 'figma-mcp', title: 'Figma MCP', repo: 'figma/mcp', type: 'mcp', setup: ['codex mcp add figma', 'Needs a Figma token.'], fits: [2], item: item('figma-mcp', { install: null, pick: SETUP_PICK }) },
    { source: 'product', id: '77', title: 'Stripe pro kit', type: 'skill', price: 900, power: 65535, fits: [0], item: item('prod-77') },
    { slug: 'webhooks', title: LONG, description: `${'Very long description text. '.repeat(40)}`, type: 'skill', setup: ['x', 'Runs the webhook checker.'], fits: [0], item: item('skill-hooks', { install: null }) },
    { slug: 'lost', title: 'Out of range', type: 'skill', fits: [9], item: item('lost') },
    { slug: 'stripe-agent', title: 'Stripe agent toolkit', repo: 'acme/stripe-agent', type: 'mcp', fits: [0], item: item('skill-stripe', { type: 'mcp' }) },
  ],
};

interface OpenOptions {
  theme?: 'light' | 'dark';
  language?: 'en' | 'tr';
  desktop?: boolean;
  storage?: Record<string, string>;
  plans?: Record<string, PlannedAnswer[]>;
  /** Commands whose calls wait until the test answers them (answerHeld). */
  held?: string[];
}

async function openFindSkill({ theme = 'light', language = 'en', desktop = true, storage, plans = {}, held }: OpenOptions = {}): Promise<Page> {
  const options: GalleryOptions = {
    theme,
    language,
    colorScheme: theme,
    reducedMotion: 'reduce',
    viewport: { width: 1500, height: 980 },
    storage,
    initScript: desktop
      ? desktopShellScript({ plans: { find_agents: [{ value: FIND_AGENTS }], find_pick_folder: [{ value: FOLDER }], ...plans }, held })
      : undefined,
  };
  const { page } = track(await openGallery('find-skill', options));
  return page;
}

/**
 * A picture once the page's running transitions have ended: a spinner's endless turn never does,
 * and one that is cancelled on the way counts as ended.
 */
async function shoot(page: Page, name: string): Promise<void> {
  await page.evaluate(() =>
    Promise.all(
      document
        .getAnimations()
        .filter((animation) => Number.isFinite(animation.effect?.getComputedTiming().endTime))
        .map((animation) => animation.finished.catch(() => null)),
    ),
  );
  await shootNow(page, name);
}

const dialog = (page: Page) => page.locator('dialog.fk-dialog');
const agentSelect = (page: Page) => dialog(page).locator('.ui-form-field').filter({ hasText: 'Agent' }).getByRole('combobox');
const chips = (page: Page) => dialog(page).locator('.fk-chip .ui-chip').allTextContents();
const editor = (page: Page) => dialog(page).locator('.fk-editor input');
const alertText = (page: Page) => dialog(page).locator('.fk-alert').textContent();

async function openDialog(page: Page): Promise<void> {
  await page.getByRole('button', { name: 'Find Skill' }).click();
  await dialog(page).locator('.fk-step[data-step="project"]').waitFor();
}

async function toReview(page: Page, answer: unknown = { needs: NEEDS, notice: 'scan' }): Promise<void> {
  await openDialog(page);
  await dialog(page).getByRole('button', { name: 'Choose folder' }).click();
  await expect.poll(() => dialog(page).getByLabel('Selected project folder').textContent()).toBe(FOLDER);
  await page.evaluate((value) => {
    (window as unknown as { __fakeDesktop: { plans: Record<string, unknown[]> } }).__fakeDesktop.plans.find_inspect = [{ value }];
  }, answer);
  await dialog(page).locator('.fk-actions button').click();
  await dialog(page).locator('.fk-step[data-step="review"]').waitFor();
}

async function search(page: Page): Promise<void> {
  await dialog(page).getByRole('button', { name: 'Search catalog' }).click();
}

describe('the project step', () => {
  it('probes the agents while saying so, then preselects the stored ready agent with its notes', async () => {
    const page = await openFindSkill({ storage: { 'zuv.desktop.find-agent': 'codex' }, held: ['find_agents'] });
    await page.getByRole('button', { name: 'Find Skill' }).click();
    await dialog(page).getByText('Checking local agent commands…').waitFor();
    expect(await agentSelect(page).isDisabled()).toBe(true);
    await answerHeld(page, 'find_agents', { value: FIND_AGENTS });
    await dialog(page).getByText('Checking local agent commands…').waitFor({ state: 'detached' });
    expect(await agentSelect(page).textContent()).toBe('Codex');
    expect(await agentSelect(page).isDisabled()).toBe(false);
    expect(await dialog(page).locator('.fk-options .fk-note').textContent()).toContain('ZUV receives only the terms you approve');
    expect(await dialog(page).locator('.fk-trust').textContent()).toBe(
      "Codex can run commands from the project's own settings and MCP servers. Choose a project you trust.",
    );
    expect(await dialog(page).getByText('Continue the last session').count()).toBe(0);
    expect(await dialog(page).getByLabel('Use the ZUV find skill').isChecked()).toBe(true);

    await agentSelect(page).click();
    const options = await page.getByRole('option').allTextContents();
    expect(options).toEqual([
      'Scan project files', 'Claude Code', 'Codex', 'Gemini CLI · Headless mode unavailable', 'Cursor Agent · CLI missing',
      'Qwen Code · CLI missing', 'Droid · CLI missing', 'Cline · CLI missing', 'OpenCode · Headless mode unavailable',
    ]);
    expect(await page.getByRole('option', { name: 'Gemini CLI · Headless mode unavailable' }).getAttribute('aria-disabled')).toBe('true');
    await page.getByRole('option', { name: 'Claude Code' }).click();
    expect(await dialog(page).locator('.fk-trust').textContent()).toBe(
      'Claude Code can start the project’s hooks and MCP servers. Choose a project you trust.',
    );
    await dialog(page).getByLabel('Continue the last session').check();
    expect(await dialog(page).getByRole('button', { name: 'Ask agent' }).isDisabled()).toBe(true);
    expect(await calls(page, 'find_agents')).toEqual([{}]);
  });

  it('keeps the scan for a stored agent that is not ready, and says when no agent is ready', async () => {
    const page = await openFindSkill({ storage: { 'zuv.desktop.find-agent': 'gemini' } });
    await openDialog(page);
    await expect.poll(() => agentSelect(page).textContent()).toBe('Scan project files');
    expect(await dialog(page).locator('.fk-options').count()).toBe(0);

    const none = await openFindSkill({ plans: { find_agents: [{ value: NONE_READY }] } });
    await openDialog(none);
    await dialog(none).getByText('No compatible local agent command was found. You can scan project files.').waitFor();
    expect(await agentSelect(none).textContent()).toBe('Scan project files');

    const failed = await openFindSkill({ plans: { find_agents: [{ error: 'agents' }] } });
    await openDialog(failed);
    await dialog(failed).getByText('No compatible local agent command was found. You can scan project files.').waitFor();
  });

  it('scans the chosen folder and enters the review step with its heading focused', async () => {
    const page = await openFindSkill({ plans: { find_agents: [{ value: NONE_READY }] } });
    await toReview(page);
    expect(await calls(page, 'find_inspect')).toEqual([{ folder: FOLDER, agent: null, resume: false, useSkill: false }]);
    expect(await chips(page)).toEqual(['MCPstripe payments', 'Skillnextjs seo']);
    expect(await dialog(page).locator('.fk-chip-why').allTextContents()).toEqual([NEEDS[0]!.why, NEEDS[1]!.why]);
    expect(await dialog(page).locator('.fk-notice').textContent()).toBe('Suggestions came from known dependencies in your project files.');
    expect(await page.evaluate(() => document.activeElement?.textContent)).toBe('Search terms');
    expect(await dialog(page).locator('.fk-site-note').textContent()).toBe('Only these search terms and the selected agent are sent to zuvskills.example.');
  });

  it('leaves the folder as it was when the picker is cancelled and says when it failed', async () => {
    const page = await openFindSkill({ plans: { find_pick_folder: [{ value: FOLDER }, { value: null }, { error: 'no dialog' }] } });
    await openDialog(page);
    const chooser = dialog(page).getByRole('button', { name: 'Choose folder' });
    await chooser.click();
    await expect.poll(() => dialog(page).getByLabel('Selected project folder').textContent()).toBe(FOLDER);
    await chooser.click();
    await expect.poll(() => calls(page, 'find_pick_folder').then((list) => list.length)).toBe(2);
    await chooser.click();
    await expect.poll(() => alertText(page)).toBe('Could not open the folder picker.');
    expect(await dialog(page).getByLabel('Selected project folder').textContent()).toBe(FOLDER);
  });

  it('stays on the project step with the project sentence when the inspection fails', async () => {
    const page = await openFindSkill({ plans: { find_inspect: [{ error: 'project' }] } });
    await openDialog(page);
    await dialog(page).getByRole('button', { name: 'Choose folder' }).click();
    await expect.poll(() => dialog(page).getByLabel('Selected project folder').textContent()).toBe(FOLDER);
    await dialog(page).getByRole('button', { name: 'Ask agent' }).click();
    await dialog(page).getByText('Could not read the project folder. Choose it again.').waitFor();
    expect(await dialog(page).locator('.fk-step').getAttribute('data-step')).toBe('project');
    expect(await page.evaluate(() => localStorage.getItem('zuv.desktop.find-agent'))).toBe('codex');
  });
});

describe('an agent run', () => {
  const SENTENCES: [string, string | null, boolean][] = [
    ['agent', null, false],
    ['missing', 'The agent command is unavailable. Scanned the project files instead.', false],
    ['unsupported', 'The agent is missing required command options. Scanned the project files instead.', false],
    ['invalid', 'The agent reply could not be read. Scanned the project files instead.', false],
    ['empty', 'No tool suggested for this work.', true],
    ['timeout', 'The agent did not answer.', true],
    ['auth', 'The agent needs sign-in or an active subscription.', true],
    ['resume', 'This agent could not resume its last session.', true],
    ['failed', 'The agent could not finish its request.', true],
  ];

  it('shows each notice on the review step and offers the scan after the ones that need it', async () => {
    const page = await openFindSkill({ plans: { find_inspect: SENTENCES.map(([notice]) => ({ value: { needs: notice === 'agent' ? NEEDS : [], notice } })) } });
    await openDialog(page);
    await dialog(page).getByRole('button', { name: 'Choose folder' }).click();
    await expect.poll(() => dialog(page).getByLabel('Selected project folder').textContent()).toBe(FOLDER);
    for (const [notice, sentence, offer] of SENTENCES) {
      await dialog(page).getByRole('button', { name: 'Ask agent' }).click();
      await dialog(page).locator('.fk-step[data-step="review"]').waitFor();
      const shown = await dialog(page).locator('.fk-notice').allTextContents();
      expect(shown, notice).toEqual(sentence === null ? [] : [sentence]);
      expect(await dialog(page).getByRole('button', { name: 'Scan project files' }).count(), notice).toBe(offer ? 1 : 0);
      await dialog(page).getByRole('button', { name: 'Change project or agent' }).click();
      // The project step shows the notice too, except for "agent".
      expect(await dialog(page).locator('.fk-notice').allTextContents(), notice).toEqual(sentence === null ? [] : [sentence]);
    }
    const asked = (await calls(page, 'find_inspect')) as { agent: string; resume: boolean; useSkill: boolean }[];
    expect(asked.every((args) => args.agent === 'codex' && args.resume === false && args.useSkill === true)).toBe(true);
  });

  it('scans after a time-out from the review step and replaces the terms', async () => {
    const page = await openFindSkill();
    await toReview(page, { needs: [], notice: 'timeout' });
    await page.evaluate((value) => {
      (window as unknown as { __fakeDesktop: { plans: Record<string, unknown[]> } }).__fakeDesktop.plans.find_inspect = [{ value, delayMs: 200 }];
    }, { needs: NEEDS, notice: 'scan' });
    await dialog(page).getByRole('button', { name: 'Scan project files' }).click();
    await expect.poll(() => chips(page)).toEqual(['MCPstripe payments', 'Skillnextjs seo']);
    expect((await calls(page, 'find_inspect'))[1]).toEqual({ folder: FOLDER, agent: null, resume: false, useSkill: false });
  });

  it('drops the answer of an agent still running when the dialog closes, and starts afresh when reopened', async () => {
    const page = await openFindSkill({ plans: { find_agents: [{ value: FIND_AGENTS }, { value: FIND_AGENTS }] }, held: ['find_inspect'] });
    await openDialog(page);
    await dialog(page).getByRole('button', { name: 'Choose folder' }).click();
    await expect.poll(() => dialog(page).getByLabel('Selected project folder').textContent()).toBe(FOLDER);
    await dialog(page).getByRole('button', { name: 'Ask agent' }).click();
    await dialog(page).getByText('Waiting for the agent…').waitFor();
    await page.keyboard.press('Escape');
    await expect.poll(() => dialog(page).evaluate((element) => (element as HTMLDialogElement).open)).toBe(false);
    // The agent answers once the dialog is closed; a task and two frames later the page has
    // taken the answer in.
    await answerHeld(page, 'find_inspect', { value: { needs: NEEDS, notice: 'agent' } });
    await page.evaluate(() => new Promise((resolve) => setTimeout(() => requestAnimationFrame(() => requestAnimationFrame(resolve)), 0)));
    await openDialog(page);
    expect(await dialog(page).getByLabel('Selected project folder').textContent()).toBe('—');
    expect(await calls(page, 'find_agents')).toEqual([{}, {}]);
    expect(await dialog(page).locator('.fk-step[data-step="review"]').count()).toBe(0);
  });
});

describe('the search terms', () => {
  it('refuses short, path-like and repeated terms, cuts long input and caps the list at five', async () => {
    const page = await openFindSkill();
    await toReview(page);
    const add = dialog(page).getByRole('button', { name: 'Add', exact: true });
    await editor(page).fill(' a ');
    expect(await add.isDisabled()).toBe(true);
    for (const refused of ['a/b', 'Stripe Payments', 'key=value']) {
      await editor(page).fill(refused);
      await add.click();
      await expect.poll(() => alertText(page)).toBe('Use distinct search terms of 2–40 characters, such as “stripe payments”.');
      expect(await chips(page)).toHaveLength(2);
    }
    await editor(page).fill('');
    await editor(page).pressSequentially('x'.repeat(41));
    expect(await editor(page).inputValue()).toBe('x'.repeat(40));
    await editor(page).press('Enter');
    await expect.poll(() => chips(page).then((list) => list.length)).toBe(3);
    expect(await dialog(page).locator('.fk-alert').count()).toBe(0);
    expect(await page.evaluate(() => document.activeElement?.tagName)).toBe('INPUT');
    for (const term of ['figma', 'postgres']) {
      await editor(page).fill(term);
      await editor(page).press('Enter');
    }
    await expect.poll(() => chips(page).then((list) => list.length)).toBe(5);
    await editor(page).fill('redis');
    expect(await add.isDisabled()).toBe(true);

    // Editing still works with five terms, and keeps the reason.
    await dialog(page).getByRole('button', { name: 'Edit stripe payments' }).click();
    expect(await editor(page).inputValue()).toBe('stripe payments');
    expect(await dialog(page).getByText('Edit search term').count()).toBe(1);
    expect(await dialog(page).getByRole('button', { name: 'Search catalog' }).isDisabled()).toBe(true);
    await editor(page).fill('stripe billing');
    await dialog(page).getByRole('button', { name: 'Save' }).click();
    await expect.poll(() => chips(page).then((list) => list[0])).toBe('MCPstripe billing');
    expect(await dialog(page).locator('.fk-chip-why').first().textContent()).toBe(NEEDS[0]!.why);

    await dialog(page).getByRole('button', { name: 'Remove figma' }).click();
    expect(await chips(page)).toHaveLength(4);
    await dialog(page).getByRole('button', { name: 'Edit nextjs seo' }).click();
    await dialog(page).getByRole('button', { name: 'Cancel edit' }).click();
    expect(await editor(page).inputValue()).toBe('');
    expect(await page.locator('.gl-find-skill').getAttribute('data-browse-keys')).toBe('0');
  });
});

describe('the catalogue search', () => {
  it('counts a first rate limit down on the clock, retries once, then shows the suggestions with the reasons kept', async () => {
    const start = Date.parse('2026-12-17T12:00:00Z');
    const page = await openFindSkill({
      plans: { find_lookup: [{ value: { status: 'rate_limited', seconds: 3 } }, { value: { status: 'ok', result: SEARCH } }] },
    });
    await page.clock.setFixedTime(start);
    await toReview(page);
    await search(page);
    const retry = dialog(page).locator('.fk-retry');
    await expect.poll(() => retry.textContent()).toBe('The catalog is rate limited. Retrying in 3s.');
    expect(await editor(page).isDisabled()).toBe(true);
    expect(await dialog(page).getByRole('button', { name: 'Search catalog' }).isDisabled()).toBe(true);
    await shoot(page, 'find-skill-rate-limit-light');
    await page.clock.setFixedTime(start + 1000);
    await expect.poll(() => retry.textContent()).toBe('The catalog is rate limited. Retrying in 2s.');
    await page.clock.setFixedTime(start + 2100);
    await expect.poll(() => retry.textContent()).toBe('The catalog is rate limited. Retrying in 1s.');
    expect(await calls(page, 'find_lookup')).toHaveLength(1);
    await page.clock.setFixedTime(start + 3000);
    await dialog(page).locator('.fk-results').waitFor();
    expect(await retry.count()).toBe(0);
    const sent = { folder: FOLDER, agent: 'codex', needs: NEEDS.map(({ q, type }) => ({ q, type })) };
    expect(await calls(page, 'find_lookup')).toEqual([sent, sent]);
    // The site's four terms replace the two: reasons come back by the lower-cased term.
    expect(await chips(page)).toEqual(['MCPstripe', 'Skillnextjs seo', 'MCPfigma', 'Any typepostgres']);
    expect(await dialog(page).locator('.fk-chip-why').allTextContents()).toEqual([NEEDS[1]!.why]);
  });

  it('gives up after a second rate limit, and offers Try again when the catalogue is unavailable', async () => {
    const page = await openFindSkill({
      plans: {
        find_lookup: [
          { value: { status: 'rate_limited', seconds: 0 } },
          { value: { status: 'rate_limited', seconds: 5 } },
          { error: 'network' },
          { value: { status: 'invalid' } },
        ],
      },
    });
    await toReview(page);
    await search(page);
    await expect.poll(() => alertText(page)).toBe('The catalog is still rate limited. Try back later.');
    expect(await dialog(page).locator('.fk-retry').count()).toBe(0);
    expect(await calls(page, 'find_lookup')).toHaveLength(2);
    await search(page);
    await expect.poll(() => alertText(page)).toBe('The catalog is temporarily unavailable. Your search terms were kept.');
    await dialog(page).getByRole('button', { name: 'Try again' }).click();
    await expect.poll(() => alertText(page)).toBe('Use distinct search terms of 2–40 characters, such as “stripe payments”.');
    expect(await chips(page)).toEqual(['MCPstripe payments', 'Skillnextjs seo']);
  });

  it('says No match for an answer without items', async () => {
    const page = await openFindSkill({ plans: { find_lookup: [{ value: { status: 'ok', result: { needs: SEARCH.needs.slice(0, 2), items: [] } } }] } });
    await toReview(page);
    await search(page);
    await dialog(page).getByText('No match').waitFor();
    await dialog(page).getByText('Edit the search terms and try again.').waitFor();
  });
});

describe('the suggestions', () => {
  const resultPlans = (more: Record<string, PlannedAnswer[]> = {}) => ({
    find_lookup: [{ value: { status: 'ok', result: SEARCH } }],
    ...more,
  });

  async function toResults(page: Page): Promise<void> {
    await toReview(page);
    await search(page);
    await dialog(page).locator('.fk-results').waitFor();
  }

  const card = (page: Page, title: string) => dialog(page).locator('.fk-card').filter({ has: page.getByRole('heading', { name: title, exact: true }) });

  it.each(['light', 'dark'] as const)('groups the cards by their first term with the four button states (%s)', async (theme) => {
    const page = await openFindSkill({ theme, plans: resultPlans({ install_item: [{ value: null, delayMs: 60_000 }] }) });
    await toResults(page);
    const groups = dialog(page).locator('.fk-group');
    expect(await groups.locator('.fk-group-title').allTextContents()).toEqual(['stripe', 'nextjs seo', 'figma', 'postgres']);
    expect(await groups.nth(0).locator('.fk-group-note').allTextContents()).toEqual(['Some words were omitted to find matches.']);
    expect(await groups.nth(3).locator('.fk-group-note').allTextContents()).toEqual(['No additional matches for this term.']);
    expect(await groups.nth(0).locator('.fk-card-title').allTextContents()).toEqual(['Stripe agent toolkit', 'Stripe pro kit', LONG, 'Stripe agent toolkit']);
    expect(await dialog(page).getByText('Out of range').count()).toBe(0);

    const stripe = card(page, 'Stripe agent toolkit').first();
    expect(await stripe.locator('.fk-card-score').textContent()).toBe('87/100');
    expect(await stripe.locator('.fk-card-score').getAttribute('title')).toBe('ZUV score');
    expect(await stripe.locator('.fk-card-actions button').allTextContents()).toEqual(['Install', 'Open on site']);
    expect(await card(page, 'SEO audit').locator('.fk-card-score').textContent()).toBe('0/100');
    expect(await card(page, 'SEO audit').getByRole('button', { name: 'Installed' }).isDisabled()).toBe(true);
    expect(await card(page, 'Figma MCP').locator('.fk-card-actions button').allTextContents()).toEqual(['How to install', 'Open on site']);
    expect(await card(page, 'Stripe pro kit').locator('.fk-card-actions button').allTextContents()).toEqual(['Open on site']);
    expect(await card(page, 'Stripe pro kit').locator('.fk-card-score').textContent()).toBe('65,535/100');
    // The long card stays within its column.
    const box = await card(page, LONG).boundingBox();
    const column = await groups.nth(0).boundingBox();
    expect(box && column && box.x + box.width <= column.x + column.width + 1).toBe(true);
    await shoot(page, `find-skill-review-${theme}`);
    await dialog(page).locator('.fk-results').evaluate((element) => element.scrollIntoView({ block: 'start' }));
    await shoot(page, `find-skill-suggestions-${theme}`);

    await stripe.getByRole('button', { name: 'Install' }).click();
    const confirm = page.locator('dialog.fk-confirm-dialog');
    await confirm.getByText('Install to Codex.').waitFor();
    expect(await confirm.locator('.ui-dialog-title').textContent()).toBe('Install Stripe agent toolkit');
    expect(await confirm.locator('.fk-confirm-source').textContent()).toBe('acme/skill-stripe');
    await shoot(page, `find-skill-confirm-${theme}`);
    await confirm.getByRole('button', { name: 'Confirm install' }).click();
    await page.locator('[data-job="skill-stripe:codex"]').waitFor({ state: 'attached' });
    // The queue shows the job as soon as it is asked for; the call reaches the shell after.
    await expect.poll(() => calls(page, 'install_item')).toEqual([{ id: 'skill-stripe', agentId: 'codex' }]);
    await expect.poll(() => stripe.locator('.fk-card-actions button').first().textContent()).toBe('View install');
    await stripe.getByRole('button', { name: 'View install' }).click();
    await expect.poll(() => page.locator('.gl-find-skill').getAttribute('data-queue-shown')).toBe('1');
    expect(await dialog(page).evaluate((element) => (element as HTMLDialogElement).open)).toBe(false);
  });

  it('resolves a recipe before confirming and offers the site when there is none', async () => {
    const hooks = item('skill-hooks');
    const page = await openFindSkill({
      plans: resultPlans(),
      held: ['resolve_catalog_item'],
    });
    await toResults(page);
    const hooksCard = card(page, LONG);
    await hooksCard.getByRole('button', { name: 'Install' }).click();
    const confirm = page.locator('dialog.fk-confirm-dialog');
    await confirm.getByText('Checking the install source…').waitFor();
    await answerHeld(page, 'resolve_catalog_item', { value: hooks });
    await confirm.getByRole('button', { name: 'Confirm install' }).waitFor();
    expect(await confirm.locator('.fk-confirm-line').textContent()).toBe('Runs the webhook checker.');
    await confirm.getByRole('button', { name: 'Cancel' }).click();
    await hooksCard.getByRole('button', { name: 'Install' }).click();
    await answerHeld(page, 'resolve_catalog_item', { error: 'Catalog entry was not found.' });
    await confirm.getByText('Desktop installation is unavailable for this item.').waitFor();
    expect(await confirm.getByRole('button', { name: 'Confirm install' }).count()).toBe(0);
    expect(await calls(page, 'resolve_catalog_item')).toEqual([{ id: 'skill-hooks' }, { id: 'skill-hooks' }]);
    await confirm.getByRole('button', { name: 'Open on site' }).click();
    await expect.poll(() => calls(page, 'open_document_link')).toEqual([{ url: 'https://zuvskills.example/k/webhooks' }]);
  });

  it('shows the setup steps of an item installed through the agent', async () => {
    const page = await openFindSkill({ plans: resultPlans() });
    await toResults(page);
    await card(page, 'Figma MCP').getByRole('button', { name: 'How to install' }).click();
    const setup = page.locator('dialog.fk-setup-dialog');
    await setup.getByText('Installed through your agent with the publisher’s official command.').waitFor();
    await setup.getByText('codex mcp add figma -- npx figma-mcp').waitFor();
    expect(await setup.locator('.ui-dialog-footer button').allTextContents()).toEqual(['Close', 'Open on site']);
    await setup.locator('.ui-dialog-footer').getByRole('button', { name: 'Close' }).click();
    await expect.poll(() => page.locator('dialog[open]').count()).toBe(1);
  });

  it('opens a card on the site through the opener and says when that failed', async () => {
    const page = await openFindSkill({ plans: resultPlans({ open_document_link: [{ value: null }, { error: 'Geçersiz bağlantı.' }] }) });
    await toResults(page);
    await card(page, 'Stripe pro kit').getByRole('button', { name: 'Open on site' }).click();
    await expect.poll(() => calls(page, 'open_document_link')).toEqual([{ url: 'https://zuvskills.example/product?id=77' }]);
    await card(page, 'SEO audit').getByRole('button', { name: 'Open on site' }).click();
    await expect.poll(() => alertText(page)).toBe('Could not open the page in your browser.');
  });
});

describe('languages, themes and the preview', () => {
  it.each(['light', 'dark'] as const)('shows the project step in Turkish with the trust note (%s)', async (theme) => {
    const page = await openFindSkill({ theme, language: 'tr', storage: { 'zuv.desktop.find-agent': 'codex' } });
    await page.getByRole('button', { name: 'Skill Bul' }).click();
    await expect.poll(() => dialog(page).locator('.fk-trust').textContent()).toBe(
      'Codex projenin kendi ayarlarındaki komutları ve MCP sunucularını çalıştırabilir. Güvendiğin bir proje seç.',
    );
    expect(await dialog(page).locator('.ui-dialog-description').textContent()).toBe('Projendeki işe uygun skill ve MCP sunucularını bul.');
    await dialog(page).getByRole('button', { name: 'Klasör seç' }).click();
    await expect.poll(() => dialog(page).getByLabel('Seçili proje klasörü').textContent()).toBe(FOLDER);
    expect(await dialog(page).getByRole('button', { name: 'Ajana sor' }).isDisabled()).toBe(false);
    await shoot(page, `find-skill-project-tr-${theme}`);
  });

  it.each(['light', 'dark'] as const)('shows the project step in English (%s)', async (theme) => {
    const page = await openFindSkill({ theme, storage: { 'zuv.desktop.find-agent': 'claude' } });
    await openDialog(page);
    await dialog(page).getByRole('button', { name: 'Choose folder' }).click();
    await expect.poll(() => dialog(page).getByLabel('Selected project folder').textContent()).toBe(FOLDER);
    expect(await dialog(page).getByRole('button', { name: 'Ask agent' }).isEnabled()).toBe(true);
    await shoot(page, `find-skill-project-${theme}`);
  });

  it('shows the review step and the countdown in Turkish', async () => {
    const start = Date.parse('2026-12-17T12:00:00Z');
    const page = await openFindSkill({ language: 'tr', theme: 'dark', plans: { find_lookup: [{ value: { status: 'rate_limited', seconds: 4 } }] } });
    await page.clock.setFixedTime(start);
    await page.getByRole('button', { name: 'Skill Bul' }).click();
    await dialog(page).getByRole('button', { name: 'Klasör seç' }).click();
    await expect.poll(() => dialog(page).getByLabel('Seçili proje klasörü').textContent()).toBe(FOLDER);
    await page.evaluate((value) => {
      (window as unknown as { __fakeDesktop: { plans: Record<string, unknown[]> } }).__fakeDesktop.plans.find_inspect = [{ value }];
    }, { needs: NEEDS, notice: 'timeout' });
    await dialog(page).getByRole('button', { name: 'Ajana sor' }).click();
    await dialog(page).getByText('Ajan yanıt vermedi.').waitFor();
    expect(await dialog(page).getByRole('button', { name: 'Proje dosyalarını tara' }).count()).toBe(1);
    expect(await dialog(page).locator('.fk-site-note').textContent()).toBe('zuvskills.example adresine yalnızca bu arama terimleri ve seçili ajan gönderilir.');
    await dialog(page).getByRole('button', { name: 'Katalogda ara' }).click();
    await expect.poll(() => dialog(page).locator('.fk-retry').textContent()).toBe('Katalog istek sınırında. 4 sn içinde tekrar denenecek.');
    await shoot(page, 'find-skill-rate-limit-tr-dark');
  });

  it('has no Find Skill button in the plain browser preview', async () => {
    const page = await openFindSkill({ desktop: false });
    await page.locator('.gl-find-skill-head h1').waitFor();
    expect(await page.getByRole('button', { name: 'Find Skill' }).count()).toBe(0);
  });
});
