// The community chat panel in Chromium, mounted on its own from the review gallery over the fake
// desktop, whose chat commands keep a small chat in the page: sending with a failure, Retry and
// Remove; the own delete; mentions picked by keyboard and shown as buttons; earlier messages that
// keep the reader's place and the jump button for new ones; the gate that replaces the composer
// after a refused send; the read-only composer; the slow-mode countdown; both languages and
// both themes.
import { afterEach, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { openGallery, setUpBrowser, type OpenedPage } from './harness';
import { calls, shoot } from './page-records';
import { desktopShellScript, type Plans } from './fake-desktop';

setUpBrowser();

const opened: OpenedPage[] = [];
const pageErrors: string[][] = [];
afterEach(async () => {
  await Promise.all(opened.splice(0).map((each) => each.close()));
  expect(pageErrors.splice(0).flat()).toEqual([]);
});

const person = (id: string, name: string, handle: string | null, staff = false) => ({ id, name, handle, mate: null, avatar: null, staff });
const ME = person('u-me', 'Mia Kaya', 'mia');
const BEA = person('u-bea', 'Bea Novak', 'bea');
const CEM = person('u-cem', 'Cem Aydın', 'cem', true);
const BORA = person('u-bora', 'Bora Tan', 'bora');

interface SeedMessage {
  id: number;
  text: string;
  /** Seconds before the page opened. */
  ago: number;
  mine?: boolean;
  sender: ReturnType<typeof person> | null;
}

interface Seed {
  messages: SeedMessage[];
  lastRead?: number | null;
  slow?: number | null;
  moderator?: boolean;
}

interface Setup {
  canWrite?: boolean;
  slow?: number | null;
  isOwner?: boolean;
  gate?: 'signin' | 'verify' | null;
  moderate?: boolean;
}

// The chat the fake desktop keeps: pages of at most 30, sends, deletes and the members.
const CHAT_FAKE = `(() => {
  const seed = window.__chatSeed;
  const opened = Date.now();
  const state = {
    messages: seed.messages.map((m) => ({ id: m.id, text: m.text, at: new Date(opened - m.ago * 1000).toISOString(), mine: !!m.mine, sender: m.sender })),
    next: 1000,
  };
  window.__chatFake = {
    state,
    page(args) {
      let items;
      let more = false;
      if (args.after !== null) {
        items = state.messages.filter((m) => m.id > args.after);
      } else {
        const older = state.messages.filter((m) => args.before === null || m.id < args.before);
        items = older.slice(-30);
        more = older.length > 30;
      }
      return { items, more, lastRead: seed.lastRead ?? null, slow: seed.slow ?? null, moderator: !!seed.moderator };
    },
    send(args) {
      const message = { id: state.next++, text: args.text, at: new Date().toISOString(), mine: true, sender: ${JSON.stringify(ME)} };
      state.messages.push(message);
      return message;
    },
    remove(args) {
      state.messages = state.messages.filter((m) => m.id !== args.message);
      return null;
    },
    arrive(text, sender) {
      state.messages.push({ id: state.next++, text, at: new Date().toISOString(), mine: false, sender });
    },
  };
})();`;

interface OpenOptions {
  seed: Seed;
  setup?: Setup;
  plans?: Plans;
  held?: string[];
  theme?: 'light' | 'dark';
  language?: 'en' | 'tr';
}

async function openChat({ seed, setup = {}, plans = {}, held = [], theme = 'light', language = 'en' }: OpenOptions): Promise<Page> {
  const shell = desktopShellScript({
    defaults: {
      site_community_chat_read: null,
      site_community_members: { items: [BORA].map((p) => ({ ...p, role: null, state: 'uye', joinedAt: null, badges: [] })), next: null },
    },
    responders: {
      site_community_chat: '(args) => window.__chatFake.page(args)',
      site_community_chat_send: '(args) => window.__chatFake.send(args)',
      site_community_chat_delete: '(args) => window.__chatFake.remove(args)',
    },
    plans,
    held,
  });
  const initScript = `window.__chatSeed = ${JSON.stringify(seed)}; window.__galleryChat = ${JSON.stringify(setup)};\n${CHAT_FAKE}\n${shell}`;
  const openedPage = await openGallery('community-chat', { theme, language, viewport: { width: 1500, height: 980 }, initScript });
  opened.push(openedPage);
  pageErrors.push(openedPage.errors);
  const { page } = openedPage;
  await page.locator('.cc-list[role="region"]').waitFor();
  return page;
}

const texts = (page: Page) => page.locator('.cc-messages .cc-text').allTextContents();
const box = (page: Page) => page.locator('.cc-box');
/** The page's visibility event, on which the panel polls at once. */
const pollNow = (page: Page) => page.evaluate(() => document.dispatchEvent(new Event('visibilitychange')));

const CONVERSATION: Seed = {
  lastRead: 2,
  messages: [
    { id: 1, text: 'Morning! Did anyone try the new lint rules?', ago: 86_400 + 600, sender: BEA },
    { id: 2, text: 'Yes, on two repos.\nThey caught a lot.', ago: 86_400 + 540, mine: true, sender: ME },
    { id: 3, text: 'Nice. @mia can you share the config?', ago: 900, sender: CEM },
    { id: 4, text: 'Also see mail bea@example.com for the list', ago: 840, sender: BEA },
  ],
};

describe('the community chat panel', () => {
  it.each(['light', 'dark'] as const)('shows the divider, day lines, groups, mentions and a pending message (%s)', async (theme) => {
    const page = await openChat({ seed: CONVERSATION, theme, held: ['site_community_chat_send'] });
    expect(await texts(page)).toEqual([
      'Morning! Did anyone try the new lint rules?',
      'Yes, on two repos.\nThey caught a lot.',
      'Nice. @mia can you share the config?',
      'Also see mail bea@example.com for the list',
    ]);
    expect(await page.locator('.cc-day').allTextContents()).toEqual(['Yesterday', 'Today']);
    // The divider stands before the first message of others above the read mark.
    expect(await page.locator('.cc-messages > li').evaluateAll((items) => items.map((item) => item.className))).toEqual([
      'cc-day',
      'cc-message',
      'cc-message',
      'cc-day',
      'cc-divider',
      'cc-message',
      'cc-message',
    ]);
    expect(await page.locator('.cc-divider').textContent()).toBe('New messages');
    // Mentions are buttons; an e-mail address is no mention; the message naming the user is marked.
    expect(await page.locator('.cc-mention').allTextContents()).toEqual(['@mia']);
    expect(await page.locator('.cc-message[data-mentioned]').count()).toBe(1);
    expect(await page.locator('.cc-message[data-mentioned] .cc-name').textContent()).toBe('Cem Aydın');
    expect(await page.locator('.cc-message[data-mentioned] .sk-staff').count()).toBe(1);
    expect(await page.locator('.cc-message[data-mine] .cc-name').textContent()).toBe('You');
    await expect.poll(() => calls(page, 'site_community_chat_read')).toEqual([{ id: 'lint-circle', last: 4 }]);

    await box(page).fill('On my way, @cem!');
    await box(page).press('Enter');
    await page.locator('.cc-message[data-pending]').waitFor();
    expect(await page.locator('.cc-message[data-pending] .cc-status').textContent()).toBe('Sending…');
    expect(await page.locator('.cc-message[data-pending] .cc-bubble').evaluate((bubble) => getComputedStyle(bubble).opacity)).toBe('0.7');
    expect(await box(page).inputValue()).toBe('');
    await shoot(page, `community-chat-divider-mentions-pending-${theme}`);
  });

  it('sends, keeps a failed message with Retry and Remove, and retries it as the same entry', async () => {
    const page = await openChat({
      seed: { messages: [{ id: 1, text: 'Hello <b>@bea</b>', ago: 60, sender: BEA }] },
      plans: { site_community_chat_send: [{ error: { kind: 'offline' } }] },
    });
    // A text is text: its markup shows as written, and only the mention is a button.
    expect(await page.locator('.cc-text b').count()).toBe(0);
    expect(await page.locator('.cc-mention').allTextContents()).toEqual(['@bea']);
    await box(page).fill('  first try  ');
    await page.getByRole('button', { name: 'Send', exact: true }).click();
    const failed = page.locator('.cc-message[data-failed]');
    await failed.waitFor();
    expect(await failed.locator('.cc-text').textContent()).toBe('first try');
    expect(await failed.locator('.cc-failure > span').textContent()).toContain('connection');
    await failed.getByRole('button', { name: 'Retry' }).click();
    await expect.poll(() => page.locator('.cc-message[data-failed]').count()).toBe(0);
    await expect.poll(() => texts(page)).toEqual(['Hello <b>@bea</b>', 'first try']);
    expect(await calls(page, 'site_community_chat_send')).toEqual([
      { id: 'lint-circle', text: 'first try' },
      { id: 'lint-circle', text: 'first try' },
    ]);

    await page.evaluate(() => {
      const fake = (window as unknown as { __fakeDesktop: { plans: Record<string, unknown[]> } }).__fakeDesktop;
      fake.plans.site_community_chat_send = [{ error: { kind: 'validation', code: 'icerik', field: 'text' } }];
    });
    await box(page).fill('buy cheap pills');
    await box(page).press('Enter');
    await failed.waitFor();
    expect(await failed.locator('.cc-failure > span').textContent()).toBe(
      'The message was not sent: it is empty, too long, has more than three links or words that are not allowed.',
    );
    await failed.getByRole('button', { name: 'Remove' }).click();
    await expect.poll(() => texts(page)).toEqual(['Hello <b>@bea</b>', 'first try']);
    expect(await calls(page, 'site_community_chat_send')).toHaveLength(3);
  });

  it('deletes an own fresh message after the question and gives the composer the focus back', async () => {
    const page = await openChat({
      seed: {
        messages: [
          { id: 1, text: 'old one', ago: 600, mine: true, sender: ME },
          { id: 2, text: 'typo here', ago: 30, mine: true, sender: ME },
        ],
      },
    });
    // Only the fresh one may be deleted.
    expect(await page.getByRole('button', { name: 'Delete your message' }).count()).toBe(1);
    await page.locator('.cc-message').nth(1).hover();
    await page.getByRole('button', { name: 'Delete your message' }).click();
    const question = page.getByRole('group', { name: 'Delete this message for everyone?' });
    await question.getByRole('button', { name: 'Keep' }).click();
    expect(await question.count()).toBe(0);
    await page.getByRole('button', { name: 'Delete your message' }).click();
    await expect.poll(() => page.evaluate(() => document.activeElement?.textContent)).toBe('Delete');
    await page.keyboard.press('Enter');
    await expect.poll(() => texts(page)).toEqual(['old one']);
    expect(await calls(page, 'site_community_chat_delete')).toEqual([{ id: 'lint-circle', message: 2 }]);
    await expect.poll(() => page.evaluate(() => document.activeElement?.className)).toBe('cc-box');
    await expect.poll(() => page.locator('[aria-live="polite"]').textContent()).toBe('Message deleted.');
  });

  it('keeps the keys typed right after a picked mention where they were typed', async () => {
    const page = await openChat({ seed: CONVERSATION });
    const options = page.getByRole('listbox', { name: 'People to mention' }).getByRole('option');
    await box(page).click();
    await page.keyboard.type('hi @b');
    await expect.poll(() => options.count()).toBe(2);
    // Frames held back, as on a busy machine: the next key comes before the next frame.
    await page.evaluate(() => {
      const held: FrameRequestCallback[] = [];
      const real = window.requestAnimationFrame;
      window.requestAnimationFrame = (callback) => held.push(callback);
      (window as unknown as { releaseFrames: () => void }).releaseFrames = () => {
        window.requestAnimationFrame = real;
        for (const callback of held.splice(0)) callback(performance.now());
      };
    });
    await page.keyboard.press('Enter');
    await page.keyboard.type('x');
    await page.evaluate(() => (window as unknown as { releaseFrames: () => void }).releaseFrames());
    await page.keyboard.type('y');
    expect(await box(page).inputValue()).toBe('hi @bea xy');
  });

  it('suggests people for a mention and picks one by keyboard, loading the members once', async () => {
    const page = await openChat({ seed: CONVERSATION, setup: { moderate: true } });
    await box(page).click();
    await page.keyboard.type('thanks @b');
    const options = page.getByRole('listbox', { name: 'People to mention' }).getByRole('option');
    // Bea (a sender) and Bora (a member), never the user's own handle.
    await expect.poll(() => options.allTextContents()).toEqual(['Bea Novak@bea', 'Bora Tan@bora']);
    expect(await options.first().getAttribute('aria-selected')).toBe('true');
    await page.keyboard.press('ArrowDown');
    expect(await options.nth(1).getAttribute('aria-selected')).toBe('true');
    await page.keyboard.press('ArrowDown');
    expect(await options.first().getAttribute('aria-selected')).toBe('true');
    await page.keyboard.press('ArrowUp');
    await page.keyboard.press('Enter');
    expect(await box(page).inputValue()).toBe('thanks @bora ');
    expect(await options.count()).toBe(0);
    await page.keyboard.type('and @');
    await expect.poll(() => options.count()).toBe(4);
    await page.keyboard.press('Escape');
    expect(await options.count()).toBe(0);
    await page.keyboard.type('ad');
    await page.keyboard.press('Tab');
    expect(await box(page).inputValue()).toBe('thanks @bora and @ada ');
    expect(await calls(page, 'site_community_members')).toEqual([{ id: 'lint-circle', before: null }]);

    // A moderator's action beside another's message drops it once done.
    await page.getByRole('button', { name: 'Moderate 4' }).click();
    await expect.poll(() => texts(page)).toHaveLength(3);
    // A report goes to the page's opener.
    await page.locator('.cc-message').first().hover();
    await page.getByRole('button', { name: 'Report the message from Bea Novak' }).click();
    expect(await page.evaluate(() => (window as unknown as { __galleryChatReports: unknown }).__galleryChatReports)).toEqual([
      { kind: 'sohbet', id: 1, community: 'lint-circle', label: 'the message from Bea Novak' },
    ]);
  });

  it('loads earlier messages keeping the place, and shows the jump button for new ones while scrolled up', async () => {
    const many: SeedMessage[] = Array.from({ length: 40 }, (_, index) => ({ id: index + 1, text: `line ${index + 1}`, ago: 3000 - index * 60, sender: index % 2 ? BEA : CEM }));
    const page = await openChat({ seed: { messages: many, lastRead: 40 } });
    const list = page.locator('.cc-list');
    const distance = () => list.evaluate((element) => element.scrollHeight - element.scrollTop - element.clientHeight);
    // At the end: within the tolerance that counts as the bottom (the text's last layout may
    // still move it by a few pixels).
    const atEnd = 80;
    // No divider (all read): the list starts at the end.
    await expect.poll(distance).toBeLessThan(atEnd);
    expect(await texts(page)).toHaveLength(30);
    await list.evaluate((element) => (element.scrollTop = 0));
    const before = await list.evaluate((element) => element.scrollHeight - element.scrollTop);
    await page.getByRole('button', { name: 'Load earlier messages' }).click();
    await expect.poll(() => texts(page).then((all) => all.length)).toBe(40);
    expect(await list.evaluate((element) => element.scrollHeight - element.scrollTop)).toBe(before);
    expect(await page.getByRole('button', { name: 'Load earlier messages' }).count()).toBe(0);

    await page.evaluate((sender) => (window as unknown as { __chatFake: { arrive: (text: string, who: unknown) => void } }).__chatFake.arrive('anyone here?', sender), BEA);
    await pollNow(page);
    const jump = page.locator('.cc-jump');
    await jump.waitFor();
    await expect.poll(() => page.locator('[aria-live="polite"]').textContent()).toBe('New message from Bea Novak.');
    await jump.click();
    await expect.poll(distance).toBeLessThan(atEnd);
    expect(await jump.count()).toBe(0);
    await expect.poll(() => page.evaluate(() => document.activeElement?.className)).toBe('cc-box');

    // At the bottom a new message scrolls into view without the button.
    await page.evaluate((sender) => (window as unknown as { __chatFake: { arrive: (text: string, who: unknown) => void } }).__chatFake.arrive('still here', sender), CEM);
    await pollNow(page);
    await expect.poll(() => texts(page).then((all) => all.at(-1))).toBe('still here');
    await expect.poll(distance).toBeLessThan(atEnd);
    expect(await jump.count()).toBe(0);
  });

  it('replaces the composer with the sign-in gate after a send the site refused for the session', async () => {
    const page = await openChat({ seed: { messages: [] }, plans: { site_community_chat_send: [{ error: { kind: 'unauthenticated' } }] } });
    expect(await page.locator('.cc-empty').textContent()).toBe('Nobody has written here yet. Say hello first.');
    await box(page).fill('hello?');
    await box(page).press('Enter');
    await page.getByRole('region', { name: 'Account needed' }).waitFor();
    expect(await page.locator('.sk-gate-text').textContent()).toBe('Sign in to write in the chat.');
    expect(await box(page).count()).toBe(0);
    expect(await page.locator('.cc-message[data-failed] .cc-text').textContent()).toBe('hello?');
  });

  it.each(['light', 'dark'] as const)('shows the read-only composer, and the verify gate (%s)', async (theme) => {
    const page = await openChat({ seed: CONVERSATION, setup: { canWrite: false }, theme });
    expect(await page.locator('.cc-read-only').textContent()).toBe('This community is read-only for now.');
    expect(await box(page).count()).toBe(0);
    expect(await page.getByRole('button', { name: 'Delete your message' }).count()).toBe(0);
    await shoot(page, `community-chat-read-only-${theme}`);
    const verify = await openChat({ seed: CONVERSATION, setup: { gate: 'verify' }, theme });
    expect(await verify.locator('.sk-gate-text').textContent()).toBe('Verify your email to write in the chat. It takes one link from your inbox.');
  });

  it.each(['light', 'dark'] as const)('counts down slow mode after the own last message, Send disabled (%s)', async (theme) => {
    const page = await openChat({
      seed: { slow: 30, messages: [{ id: 1, text: 'quick one', ago: 10, mine: true, sender: ME }] },
      setup: { slow: 30 },
      theme,
    });
    const hint = page.locator('.cc-hint');
    await expect.poll(() => hint.textContent()).toMatch(/^Slow mode is on\. Your next message can go in 0:(19|20)$/);
    await box(page).fill('another');
    expect(await page.getByRole('button', { name: 'Send', exact: true }).isDisabled()).toBe(true);
    await box(page).press('Enter');
    expect(await calls(page, 'site_community_chat_send')).toEqual([]);
    await shoot(page, `community-chat-slow-mode-countdown-${theme}`);
  });

  it('lets the owner write twice under slow mode', async () => {
    const page = await openChat({
      seed: { slow: 30, messages: [{ id: 1, text: 'quick one', ago: 10, mine: true, sender: ME }] },
      setup: { slow: 30, isOwner: true },
    });
    expect(await page.locator('.cc-hint').textContent()).toBe('Enter sends, Shift+Enter starts a new line. Type @ to mention someone.');
    // The count from 900 characters; the box stops at 1000.
    await box(page).fill('x'.repeat(899));
    expect(await page.locator('.cc-hint').textContent()).toBe('Enter sends, Shift+Enter starts a new line. Type @ to mention someone.');
    await box(page).fill('x'.repeat(900));
    expect(await page.locator('.cc-hint').textContent()).toBe('900 / 1000');
    await box(page).fill('x'.repeat(1200));
    expect(await page.locator('.cc-hint').textContent()).toBe('1000 / 1000');
    await box(page).fill('second');
    await box(page).press('Enter');
    await expect.poll(() => texts(page)).toEqual(['quick one', 'second']);
    await box(page).fill('third');
    await box(page).press('Enter');
    await expect.poll(() => texts(page)).toEqual(['quick one', 'second', 'third']);
  });

  it('speaks Turkish', async () => {
    const page = await openChat({ seed: { ...CONVERSATION, slow: 15 }, setup: { slow: 15 }, language: 'tr' });
    expect(await page.locator('.cc-list').getAttribute('aria-label')).toBe('Lint Circle sohbeti');
    expect(await page.locator('.cc-day').allTextContents()).toEqual(['Dün', 'Bugün']);
    expect(await page.locator('.cc-divider').textContent()).toBe('Yeni mesajlar');
    expect(await page.locator('.cc-message[data-mine] .cc-name').textContent()).toBe('Sen');
    expect(await box(page).getAttribute('placeholder')).toBe('Bir mesaj yaz');
    expect(await page.locator('.cc-hint').textContent()).toBe('Yavaş mod: 15 sn’de bir mesaj. Enter gönderir, Shift+Enter yeni satır açar.');
    expect(await page.getByRole('button', { name: 'Bea Novak mesajını şikâyet et' }).count()).toBe(2);
  });
});
