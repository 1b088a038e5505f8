// The connection lists of the people section in Chromium against the fake desktop: "Connected",
// "Requests to you" and "Sent" with their paging, accepting and declining a request, cancelling
// one, removing a connection after the question, a row's failed step, and a row opening the
// profile, in both themes.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { closePagesAfterEach, setUpBrowser } from './harness';
import { calls, shoot } from './page-records';
import type { Plans } from './fake-desktop';
import { openFromAccountMenu, openSignedInDesktop } from './signed-in-desktop';

setUpBrowser();
const track = closePagesAfterEach();

type Theme = 'light' | 'dark';

const ADA = { id: 'u-ada-0001', name: 'Ada', email: 'ada@example.test', joined: 1767225600, emailVerified: true, locale: 'en' };
const NAMES = ['Bea Novak', 'Cem Aydın', 'Dora Lind', 'Emre Kaya', 'Fay Okafor', 'Gus Ferreira', 'Hana Sato'];
const person = (n: number) => ({ id: `u-person-${String(n).padStart(3, '0')}`, name: NAMES[n % NAMES.length], handle: n % 2 === 0 ? `handle_${n}` : null, mate: null, staff: n === 1, at: null });

// "on" in two pages (the second repeats one person), "in" and "out" one page each.
const CONNECTIONS = `(args) => {
  const person = ${person.toString().replace(/NAMES/g, JSON.stringify(NAMES))};
  if (args.list === 'on' && args.before === null) return { items: [1, 2, 3].map(person), next: '120' };
  if (args.list === 'on') return { items: [3, 4].map(person), next: null };
  if (args.list === 'in') return { items: [5, 6].map(person), next: null };
  return { items: [0].map(person), next: null };
}`;

async function openConnections({ theme = 'light', plans = {}, held = [] }: { theme?: Theme; plans?: Plans; held?: string[] } = {}): Promise<Page> {
  const { page } = track(
    await openSignedInDesktop({
      user: ADA,
      theme,
      defaults: { site_people_directory: { items: [], next: null } },
      responders: {
        site_people_connections: CONNECTIONS,
        site_people_connect: `(args) => ({ state: { request: 'out', cancel: 'none', accept: 'on', decline: 'none', remove: 'none' }[args.action] })`,
      },
      plans,
      held,
    }),
  );
  await openFromAccountMenu(page, 'People', '.pp-page');
  await page.getByRole('tab', { name: 'Connections' }).click();
  await page.locator('.pp-connections').waitFor();
  return page;
}

const names = (page: Page) => page.locator('.pp-connection-name-text').allTextContents();
const list = (page: Page, name: string) => page.getByRole('group', { name: 'Connection lists' }).getByRole('button', { name, exact: true });
const notificationReads = async (page: Page) => (await calls(page, 'site_notifications')).length;

describe('the connection lists', () => {
  it.each<Theme>(['light', 'dark'])('shows the three lists with paging (%s)', async (theme) => {
    const page = await openConnections({ theme });
    await expect.poll(() => names(page)).toEqual(['Cem Aydın', 'Dora Lind', 'Emre Kaya']);
    expect(await page.locator('.pp-connection').first().textContent()).toContain('ZUV team');
    expect(await page.locator('.pp-connection-handle').allTextContents()).toEqual(['@handle_2']);
    await shoot(page, `people-connections-${theme}`);
    await page.getByRole('button', { name: 'Show more' }).click();
    await expect.poll(() => page.locator('.pp-connection').count()).toBe(4);
    expect(await page.getByRole('button', { name: 'Show more' }).count()).toBe(0);
    expect(await calls(page, 'site_people_connections')).toEqual([{ list: 'on', before: null }, { list: 'on', before: '120' }]);

    await list(page, 'Requests to you').click();
    await expect.poll(() => names(page)).toEqual(['Gus Ferreira', 'Hana Sato']);
    expect(await page.locator('.pp-connection').first().locator('.pp-connection-actions button').allTextContents()).toEqual(['Accept', 'Decline']);
    await shoot(page, `people-connections-requests-${theme}`);
    await list(page, 'Sent').click();
    await expect.poll(() => names(page)).toEqual(['Bea Novak']);
    expect(await page.locator('.pp-connection').first().locator('.pp-connection-actions button').allTextContents()).toEqual(['Cancel request']);
    expect((await calls(page, 'site_people_connections')).slice(2)).toEqual([{ list: 'in', before: null }, { list: 'out', before: null }]);
  });

  it('accepts and declines requests: each row leaves, and the notifications are read again', async () => {
    const page = await openConnections();
    await list(page, 'Requests to you').click();
    await expect.poll(() => names(page)).toEqual(['Gus Ferreira', 'Hana Sato']);
    const before = await notificationReads(page);
    await page.getByRole('button', { name: 'Accept: Gus Ferreira' }).click();
    await expect.poll(() => names(page)).toEqual(['Hana Sato']);
    await page.getByRole('button', { name: 'Decline: Hana Sato' }).click();
    await expect.poll(() => page.locator('.pp-empty').textContent()).toBe('Nobody has asked to connect with you.');
    expect(await calls(page, 'site_people_connect')).toEqual([
      { user: 'u-person-005', action: 'accept' },
      { user: 'u-person-006', action: 'decline' },
    ]);
    await expect.poll(() => notificationReads(page)).toBeGreaterThan(before);
  });

  it('removes a connection only after the question, and cancels a sent request', async () => {
    const page = await openConnections();
    await expect.poll(() => page.locator('.pp-connection').count()).toBe(3);
    await page.getByRole('button', { name: 'Remove: Cem Aydın' }).click();
    const dialog = page.getByRole('dialog', { name: 'Remove this connection?' });
    await dialog.waitFor();
    await dialog.getByRole('button', { name: 'Cancel' }).click();
    expect(await calls(page, 'site_people_connect')).toEqual([]);
    await page.getByRole('button', { name: 'Remove: Cem Aydın' }).click();
    await dialog.getByRole('button', { name: 'Remove' }).click();
    await expect.poll(() => page.locator('.pp-connection').count()).toBe(2);
    expect(await dialog.count()).toBe(0);
    expect(await calls(page, 'site_people_connect')).toEqual([{ user: 'u-person-001', action: 'remove' }]);

    await list(page, 'Sent').click();
    await page.getByRole('button', { name: 'Cancel request: Bea Novak' }).click();
    await expect.poll(() => page.locator('.pp-empty').textContent()).toBe('You have no requests waiting.');
  });

  it('keeps a row whose step failed, with the error on that row', async () => {
    const page = await openConnections({ plans: { site_people_connect: [{ error: { kind: 'offline' } }] } });
    await list(page, 'Sent').click();
    await page.getByRole('button', { name: 'Cancel request: Bea Novak' }).click();
    await expect.poll(() => page.locator('.pp-connection').getByRole('alert').textContent()).toContain('No connection to');
    expect(await names(page)).toEqual(['Bea Novak']);
  });

  it('opens the profile of a row by its handle, else its id', async () => {
    const page = await openConnections({ held: ['site_people_profile'] });
    await page.getByRole('button', { name: 'Dora Lind, open profile' }).click();
    await expect.poll(() => calls(page, 'site_people_profile')).toEqual([{ key: 'handle_2' }]);
    await list(page, 'Sent').waitFor({ state: 'detached' });
  });
});
