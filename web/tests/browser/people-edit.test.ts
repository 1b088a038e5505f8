// Editing the own profile in Chromium against the fake desktop: the texts with their counters,
// local limits and the site's field errors, the handle with its refusals, the pictures chosen
// through the file input (checked before they are read, scaled and compressed to their size)
// and removed after a question, the showcase's pins with a full showcase, and the keyboard path
// through the form, in both themes.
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
// One transparent pixel.
const PIXEL_PNG = 'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==';

const OWN = {
  id: 'u-ada-0001', name: 'Ada', handle: 'ada', since: Date.UTC(2025, 0, 1), motto: 'Small tools, well kept.', bio: 'I write agents.',
  links: ['https://ada.example/'], agents: ['codex'], avatar: null, cover: '/m/u/u-ada-0001/cover-1.png', mate: null, chosenMate: false, open: true,
  publisher: false, verified: true, staff: false, me: true, feats: [], products: [], repos: [],
  picks: [{ skill: 'tidy', localId: 'zuv-live:tidy', title: 'Tidy', kind: 'skill', description: 'Keeps a repository tidy.', stars: 4, price: null, agents: [] }],
  activity: null, communities: [], connections: 3, rel: null, can: null,
};

// The edit answers the profile with what was sent, as the program does after the site kept it.
const SAVE = `(args) => ({ ...${JSON.stringify(OWN)}, motto: args.edit.motto.trim(), bio: args.edit.bio.trim(), links: args.edit.links, agents: args.edit.agents, mate: args.edit.mate })`;

interface Options {
  theme?: Theme;
  plans?: Plans;
  held?: string[];
  profile?: unknown;
}

async function openOwnProfile({ theme = 'light', plans = {}, held = [], profile = OWN }: Options = {}): Promise<Page> {
  const { page } = track(
    await openSignedInDesktop({
      user: ADA,
      theme,
      defaults: { site_people_profile: profile, site_people_picture_remove: null, site_people_pin: null },
      responders: {
        site_people_profile_update: SAVE,
        site_people_handle: `(args) => ({ ...${JSON.stringify(OWN)}, handle: args.handle.trim().replace(/^@+/, '').toLowerCase() })`,
        site_people_picture_upload: `(args) => '/m/u/u-ada-0001/' + args.kind + '-' + args.data.length + '.png'`,
        site_community_media: `(args) => 'data:image/png;base64,${PIXEL_PNG}'`,
      },
      plans,
      held,
    }),
  );
  await openFromAccountMenu(page, 'Your profile', '.pp-profile-card');
  return page;
}

async function openEditor(options: Options = {}): Promise<Page> {
  const page = await openOwnProfile(options);
  await page.getByRole('button', { name: 'Edit profile' }).click();
  await page.locator('.pe-editor').waitFor();
  return page;
}

const motto = (page: Page) => page.getByLabel('Motto', { exact: true });
const fieldErrors = (page: Page) => page.locator('.pe-form .pe-field-error, .pe-form .ui-form-field-error').allTextContents();
const focusedLabel = (page: Page) =>
  page.evaluate(() => {
    const active = document.activeElement as HTMLElement | null;
    if (active === null) return '';
    const label = active.id ? document.querySelector(`label[for="${active.id}"]`) : null;
    return active.getAttribute('aria-label') ?? label?.textContent ?? active.textContent ?? '';
  });

describe('the profile form', () => {
  it.each<Theme>(['light', 'dark'])('holds the local limits, shows the site field error under its field and saves (%s)', async (theme) => {
    const page = await openEditor({ theme, plans: { site_people_profile_update: [{ error: { kind: 'validation', code: 'gecersiz', field: 'links' } }] } });
    expect(await page.locator('.pe-count').first().textContent()).toBe('23/80');

    await motto(page).fill('m'.repeat(81));
    await expect.poll(() => fieldErrors(page)).toEqual(['Keep the motto within 80 characters.']);
    expect(await page.locator('.pe-count[data-over="true"]').textContent()).toBe('81/80');
    await page.getByRole('button', { name: 'Save profile' }).click();
    expect(await calls(page, 'site_people_profile_update')).toEqual([]);
    expect(await focusedLabel(page)).toBe('Motto');

    await motto(page).fill('m'.repeat(80));
    await page.getByLabel('Bio', { exact: true }).fill('b'.repeat(281));
    await expect.poll(() => fieldErrors(page)).toEqual(['Keep the bio within 280 characters.']);
    await page.getByLabel('Bio', { exact: true }).fill('First line\nsecond line');
    await expect.poll(() => fieldErrors(page)).toEqual([]);

    await page.getByLabel('Link 1', { exact: true }).fill('http://plain.example');
    await page.getByRole('button', { name: 'Save profile' }).click();
    await expect.poll(() => fieldErrors(page)).toEqual(['Each link must be a full https address, like https://example.com.']);
    // What was typed stays.
    expect(await motto(page).inputValue()).toBe('m'.repeat(80));
    expect(await page.getByLabel('Link 1', { exact: true }).inputValue()).toBe('http://plain.example');
    await shoot(page, `people-edit-field-error-${theme}`);

    await page.getByLabel('Link 1', { exact: true }).fill('https://ada.example/notes');
    await expect.poll(() => fieldErrors(page)).toEqual([]);
    await page.getByRole('checkbox', { name: 'Claude Code' }).check();
    await page.getByLabel('Mate', { exact: true }).selectOption('claude');
    await page.getByRole('button', { name: 'Save profile' }).click();
    await page.locator('.pe-editor').waitFor({ state: 'detached' });
    expect((await calls(page, 'site_people_profile_update'))[1]).toEqual({
      edit: { motto: 'm'.repeat(80), bio: 'First line\nsecond line', links: ['https://ada.example/notes'], agents: ['codex', 'claude'], mate: 'claude' },
    });
    expect(await page.locator('.pp-profile-motto').textContent()).toBe('m'.repeat(80));
    expect(await page.locator('.pp-bio').textContent()).toBe('First line\nsecond line');
    expect(await page.locator('.pp-status').textContent()).toBe('Your profile is saved.');
  });

  it('stops at a third link and a sixth agent, and a refusal without a field stands over the buttons', async () => {
    const page = await openEditor({ plans: { site_people_profile_update: [{ error: { kind: 'offline' } }] } });
    const addLink = page.getByRole('button', { name: 'Add link' });
    await addLink.click();
    await addLink.click();
    expect(await page.getByRole('textbox', { name: /^Link \d$/ }).count()).toBe(3);
    expect(await addLink.isDisabled()).toBe(true);
    await page.getByRole('button', { name: 'Remove link 2' }).click();
    expect(await page.getByRole('textbox', { name: /^Link \d$/ }).count()).toBe(2);
    expect(await addLink.isDisabled()).toBe(false);

    for (const name of ['Claude Code', 'Oh My Pi', 'Cursor', 'OpenCode', 'Antigravity']) await page.getByRole('checkbox', { name }).check();
    expect(await page.getByRole('checkbox', { name: 'Gemini CLI' }).isDisabled()).toBe(true);
    expect(await page.locator('.pe-note').last().textContent()).toBe('You picked 6 agents, the most a profile shows.');
    await page.getByRole('checkbox', { name: 'Cursor' }).uncheck();
    expect(await page.getByRole('checkbox', { name: 'Gemini CLI' }).isDisabled()).toBe(false);

    await page.getByRole('button', { name: 'Save profile' }).click();
    await expect.poll(() => page.locator('.pe-form-error').textContent()).toBe('No connection to zuvskills.example. Check your network.');
    expect((await calls(page, 'site_people_profile_update'))[0]).toEqual({
      edit: { motto: 'Small tools, well kept.', bio: 'I write agents.', links: ['https://ada.example/'], agents: ['codex', 'claude', 'omp', 'opencode', 'antigravity'], mate: null },
    });
    await page.getByRole('button', { name: 'Cancel' }).click();
    await page.locator('.pe-editor').waitFor({ state: 'detached' });
    expect(await page.locator('.pp-profile-motto').textContent()).toBe('Small tools, well kept.');
  });

  it('is reached and saved by keyboard: the heading takes the focus, Tab walks the fields, Enter saves', async () => {
    const page = await openOwnProfile();
    await page.getByRole('button', { name: 'Edit profile' }).focus();
    await page.keyboard.press('Enter');
    await expect.poll(() => page.evaluate(() => document.activeElement?.id)).toBe('pe-title');
    // Pictures (two uploads and a removal), the handle and its button come before the motto.
    await motto(page).focus();
    await page.keyboard.press('Tab');
    expect(await focusedLabel(page)).toBe('Bio');
    await page.keyboard.press('Control+End');
    await page.keyboard.type('\nAnd a second line.');
    await page.keyboard.press('Shift+Tab');
    await page.keyboard.press('End');
    await page.keyboard.type(' Mostly.');
    await page.keyboard.press('Enter');
    await page.locator('.pe-editor').waitFor({ state: 'detached' });
    expect(await calls(page, 'site_people_profile_update')).toEqual([
      { edit: { motto: 'Small tools, well kept. Mostly.', bio: 'I write agents.\nAnd a second line.', links: ['https://ada.example/'], agents: ['codex'], mate: null } },
    ]);
    await expect.poll(() => focusedLabel(page)).toBe('Edit profile');
  });
});

describe('the handle', () => {
  it('shows the refusals under the field, keeps what was typed, then changes the handle', async () => {
    const page = await openEditor({
      plans: {
        site_people_handle: [
          { error: { kind: 'conflict', code: 'alinmis', field: 'handle', status: 409 } },
          { error: { kind: 'validation', code: 'gecersiz', field: 'handle' } },
        ],
      },
    });
    const field = page.getByLabel('Handle', { exact: true });
    const change = page.getByRole('button', { name: 'Change handle' });
    expect(await change.isDisabled()).toBe(true);
    await field.fill('bea');
    await change.click();
    await expect.poll(() => page.locator('.pe-handle .ui-form-field-error').textContent()).toBe('This handle is taken. Pick another one.');
    expect(await field.inputValue()).toBe('bea');
    await field.fill('a__b');
    await field.press('Enter');
    await expect.poll(() => page.locator('.pe-handle .ui-form-field-error').textContent()).toBe(
      'Use 3 to 20 lower-case letters or digits, with single underscores between them.',
    );
    await field.fill('@Ada_Codes');
    await expect.poll(() => page.locator('.pe-handle .ui-form-field-error').count()).toBe(0);
    await change.click();
    await expect.poll(() => page.locator('.pp-profile-handle').textContent()).toBe('@ada_codes');
    expect(await calls(page, 'site_people_handle')).toEqual([{ handle: 'bea' }, { handle: 'a__b' }, { handle: '@Ada_Codes' }]);
    expect(await field.inputValue()).toBe('ada_codes');
    expect(await change.isDisabled()).toBe(true);
    expect(await page.locator('.pp-status').textContent()).toBe('Your handle is now @ada_codes.');
  });
});

describe('the pictures', () => {
  const png = (size: number) => {
    const bytes = Buffer.alloc(size);
    Buffer.from(PIXEL_PNG, 'base64').copy(bytes);
    return bytes;
  };

  /** A PNG of this size drawn in the page: bands of colour under a grain that keeps it heavy. */
  const largePng = async (page: Page, width: number, height: number): Promise<Buffer> => {
    const base64 = await page.evaluate(
      async ([w, h]) => {
        const canvas = new OffscreenCanvas(w, h);
        const context = canvas.getContext('2d');
        if (!context) throw new Error('no 2d context');
        const pixels = context.createImageData(w, h);
        let seed = 7;
        for (let index = 0; index < w * h; index += 1) {
          seed = (seed * 1_103_515_245 + 12_345) >>> 0;
          const grain = (seed >>> 24) & 31;
          const x = index % w;
          const y = Math.floor(index / w);
          pixels.data[index * 4] = ((x * 255) / w + grain) & 255;
          pixels.data[index * 4 + 1] = ((y * 255) / h + grain) & 255;
          pixels.data[index * 4 + 2] = (((x + y) >> 4) * 37 + grain) & 255;
          pixels.data[index * 4 + 3] = 255;
        }
        context.putImageData(pixels, 0, 0);
        const bytes = new Uint8Array(await (await canvas.convertToBlob({ type: 'image/png' })).arrayBuffer());
        let text = '';
        for (let start = 0; start < bytes.length; start += 32_768) text += String.fromCharCode(...bytes.subarray(start, start + 32_768));
        return btoa(text);
      },
      [width, height] as const,
    );
    return Buffer.from(base64, 'base64');
  };

  /** What the page decodes a sent data URL to. */
  const dataUrlPicture = async (page: Page, data: string) => {
    const [, type = '', base64 = ''] = /^data:([^;,]*);base64,(.*)$/.exec(data) ?? [];
    const size = await page.evaluate(
      async ([mime, text]) => {
        const bitmap = await createImageBitmap(new Blob([Uint8Array.from(atob(text), (char) => char.charCodeAt(0))], { type: mime }));
        return { width: bitmap.width, height: bitmap.height };
      },
      [type, base64] as const,
    );
    return { type, ...size, bytes: Buffer.from(base64, 'base64').length };
  };

  it.each<Theme>(['light', 'dark'])('refuses a GIF and a broken PNG, uploads a small avatar as it is and removes the cover after the question (%s)', async (theme) => {
    const page = await openEditor({ theme });
    const avatarFile = page.locator('input[type="file"][data-kind="avatar"]');
    const avatarRow = page.locator('.pe-picture[data-kind="avatar"]');
    expect(await avatarFile.getAttribute('accept')).toBe('image/png,image/jpeg,image/webp');

    await avatarFile.setInputFiles({ name: 'moving.gif', mimeType: 'image/gif', buffer: Buffer.from('GIF89a') });
    await expect.poll(() => avatarRow.locator('.pe-field-error').textContent()).toBe('Use a PNG, JPEG or WebP picture.');
    await avatarFile.setInputFiles({ name: 'broken.png', mimeType: 'image/png', buffer: Buffer.from('not a picture at all') });
    await expect.poll(() => avatarRow.locator('.pe-field-error').textContent()).toBe('This picture cannot be read. Use a PNG, JPEG or WebP picture.');
    expect(await calls(page, 'site_people_picture_upload')).toEqual([]);

    // A square within the size and the bytes is sent byte for byte.

    await avatarFile.setInputFiles({ name: 'me.png', mimeType: 'image/png', buffer: png(204_800) });
    await expect.poll(async () => (await calls(page, 'site_people_picture_upload')).length).toBe(1);
    const [upload] = (await calls(page, 'site_people_picture_upload')) as { kind: string; data: string }[];
    expect(upload?.kind).toBe('avatar');
    expect(Buffer.from(upload?.data.replace(/^data:image\/png;base64,/, '') ?? '', 'base64').length).toBe(204_800);
    // The new path is read through the picture cache and shown in the editor and the head.
    await expect.poll(async () => (await calls(page, 'site_community_media')).map((call) => (call as { path: string }).path)).toContain(`/m/u/u-ada-0001/avatar-${upload?.data.length}.png`);
    await expect.poll(() => page.locator('.pp-profile-avatar img').count()).toBe(1);
    expect(await avatarRow.locator('.pe-field-error').count()).toBe(0);
    expect(await page.locator('.pp-status').textContent()).toBe('Your profile picture is changed.');
    await shoot(page, `people-edit-pictures-${theme}`);

    const coverRow = page.locator('.pe-picture[data-kind="cover"]');
    await coverRow.getByRole('button', { name: 'Remove' }).click();
    const dialog = page.getByRole('dialog', { name: 'Remove your cover?' });
    await dialog.getByRole('button', { name: 'Cancel' }).click();
    expect(await calls(page, 'site_people_picture_remove')).toEqual([]);
    await coverRow.getByRole('button', { name: 'Remove' }).click();
    await dialog.getByRole('button', { name: 'Remove' }).click();
    await dialog.waitFor({ state: 'detached' });
    expect(await calls(page, 'site_people_picture_remove')).toEqual([{ kind: 'cover' }]);
    expect(await coverRow.getByRole('button', { name: 'Remove' }).count()).toBe(0);
    expect(await page.locator('.pp-cover img').count()).toBe(0);
  });

  it.each<[string, string, { width: number; height: number; maxBytes: number }, string]>([
    ['avatar', 'a square', { width: 512, height: 512, maxBytes: 204_800 }, 'Your profile picture is changed.'],
    ['cover', 'its size', { width: 1500, height: 500, maxBytes: 512_000 }, 'Your cover is changed.'],
  ])('scales and compresses a large PNG %s to %s within its bytes before the upload', async (kind, _shape, target, changed) => {
    const page = await openEditor();
    const large = await largePng(page, 3000, 2000);
    expect(large.length).toBeGreaterThan(target.maxBytes);
    await page.locator(`input[type="file"][data-kind="${kind}"]`).setInputFiles({ name: 'large.png', mimeType: 'image/png', buffer: large });
    await expect.poll(async () => (await calls(page, 'site_people_picture_upload')).length, { timeout: 20_000 }).toBe(1);
    const [upload] = (await calls(page, 'site_people_picture_upload')) as { kind: string; data: string }[];
    expect(upload?.kind).toBe(kind);
    const sent = await dataUrlPicture(page, upload?.data ?? '');
    expect(sent).toEqual({ type: 'image/webp', width: target.width, height: target.height, bytes: sent.bytes });
    expect(sent.bytes).toBeLessThanOrEqual(target.maxBytes);
    expect(await page.locator('.pp-status').textContent()).toBe(changed);
    expect(await page.locator(`.pe-picture[data-kind="${kind}"] .pe-field-error`).count()).toBe(0);
  });

  it('shows a refused upload and a refused removal', async () => {
    const page = await openEditor({
      plans: {
        site_people_picture_upload: [{ error: { kind: 'validation', code: 'gorsel', field: 'image' } }],
        site_people_picture_remove: [{ error: { kind: 'offline' } }],
      },
    });
    await page.locator('input[type="file"][data-kind="cover"]').setInputFiles({ name: 'wide.png', mimeType: 'image/png', buffer: png(600) });
    const coverRow = page.locator('.pe-picture[data-kind="cover"]');
    await expect.poll(() => coverRow.locator('.pe-field-error').textContent()).toBe('This picture cannot be used. Use a PNG, JPEG or WebP image.');
    await coverRow.getByRole('button', { name: 'Remove' }).click();
    const dialog = page.getByRole('dialog', { name: 'Remove your cover?' });
    await dialog.getByRole('button', { name: 'Remove' }).click();
    await expect.poll(() => dialog.locator('.pp-dialog-error').textContent()).toBe('No connection to zuvskills.example. Check your network.');
  });
});

describe('the showcase pins', () => {
  it('unpins a pick, keeps it to pin again, and explains a full showcase', async () => {
    const page = await openOwnProfile({
      plans: {
        site_people_pin: [{ value: null }, { error: { kind: 'conflict', code: 'vitrin-dolu', field: 'skill', status: 409 } }],
        site_people_profile: [{ value: OWN }, { value: { ...OWN, picks: [] } }],
      },
    });
    const tile = page.locator('.pp-tile', { hasText: 'Tidy' });
    await tile.getByRole('button', { name: 'Unpin Tidy' }).click();
    await expect.poll(() => tile.getAttribute('data-pinned')).toBe('false');
    expect(await calls(page, 'site_people_pin')).toEqual([{ skill: 'tidy', on: false }]);
    // The own profile is read again after the change.
    expect((await calls(page, 'site_people_profile')).slice(-1)).toEqual([{ key: null }]);
    expect(await page.locator('.pp-status').textContent()).toBe('Tidy is off your showcase.');

    await tile.getByRole('button', { name: 'Pin Tidy again' }).click();
    await expect.poll(() => page.locator('#pp-picks').locator('..').locator('.pp-action-error').textContent()).toBe('Your showcase is full. Unpin a skill first.');
    expect((await calls(page, 'site_people_pin'))[1]).toEqual({ skill: 'tidy', on: true });
    expect(await tile.getAttribute('data-pinned')).toBe('false');
  });

  it('offers no pins on another person\'s profile', async () => {
    const page = await openOwnProfile({ profile: { ...OWN, me: false, rel: { state: 'none', mine: null }, can: { connect: true, message: false } } });
    await page.locator('.pp-tile', { hasText: 'Tidy' }).waitFor();
    expect(await page.locator('.pp-pick-steps').count()).toBe(0);
    expect(await page.getByRole('button', { name: 'Edit profile' }).count()).toBe(0);
  });
});
