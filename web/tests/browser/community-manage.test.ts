// The Manage tab in Chromium against the fake desktop, whose management commands keep the
// community's people in the page: the frame and its sections; invite, accept a request, make a
// moderator, change a permission with its roll-back, ban after the confirmation; offer the
// ownership through the typed-name dialog and withdraw it; a moderator's narrower view; Turkish.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { closePagesAfterEach, setUpBrowser } from './harness';
import { calls, shoot } from './page-records';
import { openSignedInCommunities } from './signed-in-communities';

setUpBrowser();

const track = closePagesAfterEach();

const MANAGE_USER = { id: 'u-ada-0001', name: 'Ada', email: 'ada@example.test', joined: 1767225600, emailVerified: true, locale: 'en' };

/** The communities: one the user owns and one the user moderates with the bits 1 and 32. */
const MANAGE_SITE_SCRIPT = `(() => {
  const person = (id, name, handle, state, role, perms) => ({ id, name, handle, mate: null, avatar: null, role, state, joinedAt: Date.UTC(2026, 4, 2), perms, staff: false });
  const base = { about: null, rules: null, avatar: null, cover: null, category: 'kod', agents: [], members: 4, createdAt: Date.UTC(2026, 2, 4), mark: null, slow: 0,
    publisher: false, tabs: ['konular', 'uyeler', 'hakkinda', 'yonetim'], owner: { id: 'u-ada-0001', name: 'Ada', handle: 'ada', mate: null, avatar: null, staff: false } };
  const site = { transfer: null, failPerms: false, communities: {
    'takim-grup': { ...base, id: 'c-takim', slug: 'takim-grup', name: 'Team group', visibility: 'onayli', me: { state: 'uye', role: 'sahip', muted: false },
      can: { post: true, chat: true, manage: true, join: false, request: false, owner: true, perms: 127 } },
    'yardim-grup': { ...base, id: 'c-yardim', slug: 'yardim-grup', name: 'Helper group', visibility: 'acik', me: { state: 'uye', role: 'yonetici', muted: false },
      owner: { id: 'u-bora', name: 'Bora', handle: 'bora', mate: null, avatar: null, staff: false },
      can: { post: true, chat: true, manage: true, join: false, request: false, owner: false, perms: 33 } },
  }, people: [
    person('u-ada-0001', 'Ada', 'ada', 'uye', 'sahip', null),
    person('u-cem', 'Cem', 'cem', 'istek', null, null),
    person('u-dana', 'Dana', 'dana', 'uye', null, null),
    person('u-eli', 'Eli', 'eli', 'uye', null, null),
    person('u-fox', 'Fox', 'fox', 'uye', 'yonetici', null),
  ] };
  site.byId = (id) => Object.values(site.communities).find((c) => c.id === id || c.slug === id);
  site.find = (id) => site.people.find((p) => p.id === id || p.handle === id);
  site.card = (c) => ({ id: c.id, slug: c.slug, name: c.name, about: null, avatar: null, cover: null, members: c.members, visibility: c.visibility, category: null, mark: null, me: c.me, unread: false });
  site.act = (action) => {
    const p = action.user ? site.find(action.user) : null;
    const result = (one) => ({ state: one ? one.state : null, role: one ? one.role : null, perms: one ? one.perms : null, transfer: site.transfer });
    switch (action.action) {
      case 'invite': { const one = person('u-' + action.user, action.user, action.user, 'davet', null, null); site.people.push(one); return result(one); }
      case 'accept': p.state = 'uye'; return result(p);
      case 'decline': site.people = site.people.filter((one) => one !== p); return result(null);
      case 'ban': p.state = 'yasakli'; p.role = null; return result(p);
      case 'unban': p.state = null; return result(p);
      case 'remove': p.state = null; return result(p);
      case 'role': if (action.role === 'moderator') { p.role = 'yonetici'; p.perms = 15; } else { p.role = null; p.perms = null; } return result(p);
      case 'perms': if (site.failPerms) throw { kind: 'forbidden', code: 'yetki' }; p.perms = action.perms; return result(p);
      case 'transfer': site.transfer = { to: p.id, until: Date.UTC(2099, 0, 8) }; return result(p);
      case 'transferCancel': site.transfer = null; return result(null);
      case 'transferAccept': { site.transfer = null; const c = site.communities['yardim-grup']; c.me.role = 'sahip'; c.can.owner = true; c.can.perms = 127; c.owner = { id: 'u-ada-0001', name: 'Ada', handle: 'ada', mate: null, avatar: null, staff: false }; return result(null); }
      default: throw { kind: 'validation', code: 'gecersiz' };
    }
  };
  // Pages of pageSize entries when set; each next page starts one entry early, as when an entry
  // moved between two loads.
  site.members = (args) => {
    const all = JSON.parse(JSON.stringify(site.people.filter((p) => args.team ? p.role === 'sahip' || p.role === 'yonetici' : p.state === args.list)));
    if (!site.pageSize || args.team) return { items: all, next: null };
    const start = args.before === null ? 0 : Number(args.before);
    const end = start + site.pageSize;
    return { items: all.slice(start, end), next: end < all.length ? String(end - 1) : null };
  };
  window.__manageSite = site;
})();`;

const MANAGE_RESPONDERS = {
  site_communities: `() => ({ items: Object.values(window.__manageSite.communities).map(window.__manageSite.card), next: null })`,
  site_community: `(args) => JSON.parse(JSON.stringify(window.__manageSite.byId(args.id)))`,
  site_community_media: `() => { throw { kind: 'notFound' }; }`,
  site_manage_page: `() => ({ transfer: window.__manageSite.transfer })`,
  site_manage_members: `(args) => window.__manageSite.members(args)`,
  site_manage_member: `(args) => { if (window.__manageSite.refuse) throw window.__manageSite.refuse; return window.__manageSite.act(args.action); }`,
};

/** Runs in the page before the hub opens: changes to the fake site's people and offers. */
type SiteSetup = string;

async function openManageHub(theme: 'light' | 'dark', language: 'en' | 'tr' = 'en', user = MANAGE_USER, setup: SiteSetup = ''): Promise<Page> {
  return openSignedInCommunities(track, {
    theme,
    language,
    user,
    siteScript: `${MANAGE_SITE_SCRIPT}\n(() => { const site = window.__manageSite; ${setup} })();`,
    responders: MANAGE_RESPONDERS,
  });
}

async function openManageTab(page: Page, name: string, tab = 'Manage'): Promise<void> {
  await page.locator('.cm-cards .cm-card', { hasText: name }).click();
  await page.locator('.cm-page-title', { hasText: name }).waitFor();
  await page.getByRole('tab', { name: tab }).click();
  await page.locator('.mg-frame').waitFor();
}

const memberCalls = (page: Page) => calls(page, 'site_manage_member');
const peopleNote = (page: Page) => page.locator('.mg-people > .mg-note').textContent();

describe('the Manage tab', () => {
  it.each(['light', 'dark'] as const)('runs an owner’s members, moderators and ownership offer (%s)', async (theme) => {
    const page = await openManageHub(theme);
    await openManageTab(page, 'Team group');
    expect(await page.locator('.mg-title').textContent()).toBe('Manage Team group');
    const selector = page.getByRole('group', { name: 'Management sections' });
    expect(await selector.getByRole('button').allTextContents()).toEqual(['Settings', 'Members', 'Insights', 'Log']);
    await page.getByRole('region', { name: 'Settings' }).getByRole('button', { name: 'Save changes' }).waitFor();
    await selector.getByRole('button', { name: 'Members' }).click();
    const members = page.getByRole('region', { name: 'Members' });
    await members.waitFor();

    // Invite: the handle goes lower-cased; a refused text sends nothing.
    const invite = members.getByLabel('Invite someone');
    await invite.fill('@@ada');
    await members.getByRole('button', { name: 'Invite', exact: true }).click();
    await page.getByText('Enter a username like @ada.').waitFor();
    expect(await memberCalls(page)).toEqual([]);
    await invite.fill(`@Nova_7`);
    await members.getByRole('button', { name: 'Invite', exact: true }).click();
    await page.getByText('Invitation sent to @nova_7.').waitFor();
    expect(await invite.inputValue()).toBe('');

    // The requests list comes first; accepting Cem takes the row out.
    await expect.poll(() => members.locator('.mg-people .mg-person-name').allTextContents()).toEqual(['Cem']);
    await members.getByRole('button', { name: 'Accept: Cem' }).click();
    await expect.poll(() => peopleNote(page)).toBe('Cem joined the community.');
    expect(await members.locator('.mg-people .mg-empty').textContent()).toBe('No requests are waiting.');

    // The members list: the owner's own row and the founder offer nothing; Dana becomes a moderator.
    const lists = members.getByRole('group', { name: 'List' });
    expect(await lists.getByRole('button').allTextContents()).toEqual(['Members', 'Requests', 'Invitations', 'Banned']);
    await lists.getByRole('button', { name: 'Members' }).click();
    await expect.poll(() => members.locator('.mg-people .mg-person-name').allTextContents()).toEqual(['AdaFounder', 'Cem', 'Dana', 'Eli', 'FoxModerator']);
    expect(await members.locator('.mg-people [data-person="u-ada-0001"] button[aria-label^="Actions"]').count()).toBe(0);
    await members.getByRole('button', { name: 'Actions for Dana' }).click();
    expect(await page.getByRole('menu').getByRole('menuitem').allTextContents()).toEqual(['Make moderator', 'Remove from community', 'Ban']);
    await page.getByRole('menuitem', { name: 'Make moderator' }).click();
    await expect.poll(() => peopleNote(page)).toBe('Dana is now a moderator.');
    const moderators = members.locator('.mg-moderators');
    await expect.poll(() => moderators.locator('.mg-person-name').allTextContents()).toEqual(['AdaFounder', 'DanaModerator', 'FoxModerator']);
    expect(await moderators.locator('.mg-count').textContent()).toBe('2 of 10');

    // Fox is listed without a value: all seven; a refused change puts the old value back.
    const foxPerms = moderators.locator('.mg-perms').nth(1);
    await foxPerms.locator('summary').click();
    expect(await foxPerms.locator('.mg-perms-count').textContent()).toBe('7 / 7');
    await page.evaluate(() => ((window as unknown as { __manageSite: { failPerms: boolean } }).__manageSite.failPerms = true));
    const foxGroup = moderators.getByRole('group', { name: 'Permissions of Fox' });
    await foxGroup.getByLabel('See insights').click();
    await moderators.getByText('You are not allowed to do this here any more. Reload the community to see your current permissions.').waitFor();
    expect(await foxGroup.getByLabel('See insights').isChecked()).toBe(true);
    expect(await foxPerms.locator('.mg-perms-count').textContent()).toBe('7 / 7');
    await page.evaluate(() => ((window as unknown as { __manageSite: { failPerms: boolean } }).__manageSite.failPerms = false));
    await foxGroup.getByLabel('See insights').uncheck();
    await moderators.getByText('Saved').waitFor();
    expect(await foxPerms.locator('.mg-perms-count').textContent()).toBe('6 / 7');
    const permsCalls = (await memberCalls(page)).filter((call) => (call as { action: { action: string } }).action.action === 'perms');
    expect(permsCalls).toEqual([
      { id: 'c-takim', action: { action: 'perms', user: 'u-fox', perms: 95 } },
      { id: 'c-takim', action: { action: 'perms', user: 'u-fox', perms: 95 } },
    ]);
    await shoot(page, `manage-members-moderators-${theme}`);

    // Ban Eli after the confirmation.
    await members.getByRole('button', { name: 'Actions for Eli' }).click();
    await page.getByRole('menuitem', { name: 'Ban' }).click();
    const ban = page.getByRole('dialog', { name: 'Ban Eli?' });
    await ban.getByText('Eli is removed and can no longer see this community, join it or be invited until you lift the ban.').waitFor();
    await ban.getByRole('button', { name: 'Ban' }).click();
    await expect.poll(() => peopleNote(page)).toBe('Eli is banned.');
    expect(await members.locator('.mg-people .mg-person-name').allTextContents()).not.toContain('Eli');

    // Offer the ownership: blocked until a moderator is chosen and the name typed exactly.
    await members.getByRole('button', { name: 'Transfer ownership…' }).click();
    const offer = page.getByRole('dialog', { name: 'Transfer ownership of Team group?' });
    const confirm = offer.getByRole('button', { name: 'Pick a moderator' });
    expect(await confirm.isDisabled()).toBe(true);
    await offer.getByRole('combobox', { name: 'New owner' }).click();
    await page.getByRole('option', { name: /Dana/ }).click();
    const offerButton = offer.getByRole('button', { name: 'Offer to Dana' });
    expect(await offerButton.isDisabled()).toBe(true);
    const typed = offer.getByRole('textbox');
    await typed.fill('Team grou');
    expect(await offerButton.isDisabled()).toBe(true);
    await typed.fill('  Team group ');
    expect(await offerButton.isDisabled()).toBe(false);
    await offerButton.evaluate((button) => Promise.all(button.getAnimations().map((animation) => animation.finished.catch(() => undefined))));
    await shoot(page, `manage-transfer-dialog-${theme}`);
    await typed.press('Enter');
    await members.getByText('Offer sent. Ownership moves when Dana accepts.').waitFor();
    await members.getByText(/^Dana has not accepted the offer yet\. It lapses on /).waitFor();
    await members.getByRole('button', { name: 'Withdraw offer' }).click();
    await members.getByText('The offer was withdrawn.').waitFor();
    await members.getByRole('button', { name: 'Transfer ownership…' }).waitFor();
    expect((await memberCalls(page)).slice(-2)).toEqual([
      { id: 'c-takim', action: { action: 'transfer', user: 'u-dana' } },
      { id: 'c-takim', action: { action: 'transferCancel' } },
    ]);
  });

  it('shows a moderator with the bits 1 and 32 only what those bits allow', async () => {
    const page = await openManageHub('light');
    await openManageTab(page, 'Helper group');
    expect(await page.locator('.mg-head .mg-hint').textContent()).toBe('You moderate this community. What you see here follows the permissions the owner gave you.');
    expect(await page.getByRole('group', { name: 'Management sections' }).getByRole('button').allTextContents()).toEqual(['Members', 'Insights']);
    const members = page.getByRole('region', { name: 'Members' });
    await members.getByLabel('Invite someone').waitFor();
    expect(await members.getByRole('group', { name: 'List' }).getByRole('button').allTextContents()).toEqual(['Members', 'Requests', 'Invitations']);
    expect(await members.locator('.mg-moderators').count()).toBe(0);
    await members.getByRole('group', { name: 'List' }).getByRole('button', { name: 'Members' }).click();
    await expect.poll(() => members.locator('.mg-people .mg-person').count()).toBe(4);
    expect(await members.locator('.mg-people button[aria-label^="Actions"]').count()).toBe(0);
    expect(await calls(page, 'site_manage_members')).not.toContainEqual(expect.objectContaining({ team: true }));
  });

  it('speaks Turkish', async () => {
    const page = await openManageHub('light', 'tr');
    await openManageTab(page, 'Team group', 'Yönet');
    expect(await page.locator('.mg-title').textContent()).toBe('Team group yönetimi');
    await page.getByRole('group', { name: 'Yönetim bölümleri' }).getByRole('button', { name: 'Üyeler' }).click();
    const members = page.getByRole('region', { name: 'Üyeler' });
    await members.getByLabel('Birini davet et').fill('user-1234');
    await members.getByRole('button', { name: 'Davet et', exact: true }).click();
    await page.getByText('@user-1234 davet edildi.').waitFor();
    expect(await memberCalls(page)).toEqual([{ id: 'c-takim', action: { action: 'invite', user: 'user-1234' } }]);
    await members.locator('.mg-moderators').getByText('1 / 10').waitFor();
  });

  it('declines, withdraws, lifts a ban, shows more, removes and unmakes a moderator', async () => {
    const page = await openManageHub('light', 'en', MANAGE_USER, `
      const more = (id, name, state) => ({ id, name, handle: name.toLowerCase(), mate: null, avatar: null, role: null, state, joinedAt: Date.UTC(2026, 4, 2), perms: null, staff: false });
      site.people.push(more('u-gil', 'Gil', 'istek'), more('u-hal', 'Hal', 'davet'), more('u-ivy', 'Ivy', 'yasakli'));
      site.pageSize = 3;`);
    await openManageTab(page, 'Team group');
    await page.getByRole('group', { name: 'Management sections' }).getByRole('button', { name: 'Members' }).click();
    const members = page.getByRole('region', { name: 'Members' });
    const rows = () => members.locator('.mg-people .mg-person-name').allTextContents();
    const lists = members.getByRole('group', { name: 'List' });

    // Each list's row button sends its action and takes the row out.
    await expect.poll(rows).toEqual(['Cem', 'Gil']);
    await members.getByRole('button', { name: 'Decline: Gil' }).click();
    await expect.poll(() => peopleNote(page)).toBe('The request from Gil was declined.');
    expect(await rows()).toEqual(['Cem']);
    await lists.getByRole('button', { name: 'Invitations' }).click();
    await expect.poll(rows).toEqual(['Hal']);
    await members.getByRole('button', { name: 'Withdraw invitation: Hal' }).click();
    await expect.poll(() => peopleNote(page)).toBe('The invitation to Hal was withdrawn.');
    expect(await members.locator('.mg-people .mg-empty').textContent()).toBe('No invitations are open.');
    await lists.getByRole('button', { name: 'Banned' }).click();
    await expect.poll(rows).toEqual(['Ivy']);
    await members.getByRole('button', { name: 'Lift ban: Ivy' }).click();
    await expect.poll(() => peopleNote(page)).toBe('Ivy is no longer banned.');
    expect(await members.locator('.mg-people .mg-empty').textContent()).toBe('Nobody is banned.');

    // "Show more" asks from the cursor and does not double the entry that is on both pages.
    await lists.getByRole('button', { name: 'Members' }).click();
    await expect.poll(rows).toEqual(['AdaFounder', 'Dana', 'Eli']);
    await members.getByRole('button', { name: 'Show more' }).click();
    await expect.poll(rows).toEqual(['AdaFounder', 'Dana', 'Eli', 'FoxModerator']);
    expect(await members.getByRole('button', { name: 'Show more' }).count()).toBe(0);
    expect((await calls(page, 'site_manage_members')).filter((call) => (call as { list: string; team: boolean }).list === 'uye' && !(call as { team: boolean }).team)).toEqual([
      { id: 'c-takim', list: 'uye', team: false, before: null },
      { id: 'c-takim', list: 'uye', team: false, before: '2' },
    ]);

    // Remove asks first, with the way back the visibility leaves.
    await members.getByRole('button', { name: 'Actions for Dana' }).click();
    await page.getByRole('menuitem', { name: 'Remove from community' }).click();
    const remove = page.getByRole('dialog', { name: 'Remove Dana?' });
    await remove.getByText('Dana loses access to the members’ topics and the chat. They can ask to join again.').waitFor();
    await remove.getByRole('button', { name: 'Remove', exact: true }).click();
    await expect.poll(() => peopleNote(page)).toBe('Dana was removed from the community.');
    expect(await rows()).toEqual(['AdaFounder', 'Eli', 'FoxModerator']);

    // The moderators card unmakes Fox after its confirmation.
    const moderators = members.locator('.mg-moderators');
    await expect.poll(() => moderators.locator('.mg-person-name').allTextContents()).toEqual(['AdaFounder', 'FoxModerator']);
    await moderators.getByRole('button', { name: 'Remove as moderator' }).click();
    const demote = page.getByRole('dialog', { name: 'Remove Fox as moderator?' });
    await demote.getByText('Fox stays a member and loses every moderator permission.').waitFor();
    await demote.getByRole('button', { name: 'Remove as moderator' }).click();
    await moderators.getByText('Fox is a member again.').waitFor();
    await moderators.getByText('No moderators yet.').waitFor();
    expect(await moderators.locator('.mg-count').textContent()).toBe('0 of 10');
    expect((await memberCalls(page)).map((call) => (call as { action: unknown }).action)).toEqual([
      { action: 'decline', user: 'u-gil' },
      { action: 'decline', user: 'u-hal' },
      { action: 'unban', user: 'u-ivy' },
      { action: 'remove', user: 'u-dana' },
      { action: 'role', user: 'u-fox', role: 'member' },
    ]);
  });

  const OFFERED = `site.transfer = { to: 'u-ada-0001', until: Date.UTC(2099, 0, 8) };`;

  it.each(['light', 'dark'] as const)('accepts an ownership offer from the header’s button (%s)', async (theme) => {
    const page = await openManageHub(theme, 'en', MANAGE_USER, OFFERED);
    await page.locator('.cm-cards .cm-card', { hasText: 'Helper group' }).click();
    await page.getByRole('button', { name: 'Ownership offered' }).click();
    const offer = page.getByRole('dialog', { name: 'Ownership offer' });
    await offer.getByText('Bora wants to hand this community to you. The offer lapses on January 8, 2099.').waitFor();
    await shoot(page, `manage-ownership-offer-${theme}`);
    await offer.getByRole('button', { name: 'Accept…' }).click();
    const accept = page.getByRole('dialog', { name: 'Become the owner of Helper group?' });
    await accept.getByText('Ownership moves to you at once.').waitFor();
    expect(await accept.locator('.mg-confirm-details li').allTextContents()).toEqual([
      'Name, visibility, slow mode, moderators, the log and deleting the community become your responsibility.',
      'Bora stays a moderator with every permission.',
      'As the owner you cannot leave until you hand the community on.',
    ]);
    const become = accept.getByRole('button', { name: 'Become the owner' });
    await become.evaluate((button) => Promise.all(button.getAnimations().map((animation) => animation.finished.catch(() => undefined))));
    await shoot(page, `manage-accept-ownership-dialog-${theme}`);
    await become.click();
    await page.getByText('Helper group is yours now.').first().waitFor();
    await expect.poll(() => page.getByRole('dialog').count()).toBe(0);
    expect(await page.getByRole('button', { name: 'Ownership offered' }).count()).toBe(0);
    expect(await memberCalls(page)).toEqual([{ id: 'c-yardim', action: { action: 'transferAccept' } }]);
    await page.getByRole('tab', { name: 'Manage' }).click();
    await expect.poll(() => page.locator('.mg-head .mg-hint').textContent()).toBe('You own this community.');
  });

  it('declines an offer from the Manage tab’s banner, after a failure that keeps it', async () => {
    const page = await openManageHub('light', 'en', MANAGE_USER, OFFERED);
    await openManageTab(page, 'Helper group');
    const banner = page.locator('.mg-frame .mg-offer');
    await banner.getByText(/^Bora wants to hand this community to you\./).waitFor();
    await page.evaluate(() => ((window as unknown as { __manageSite: { refuse: unknown } }).__manageSite.refuse = { kind: 'conflict', code: 'devir' }));
    await banner.getByRole('button', { name: 'Decline' }).click();
    await banner.getByText('The offer is no longer valid: it expired or was withdrawn.').waitFor();
    await page.evaluate(() => ((window as unknown as { __manageSite: { refuse: unknown } }).__manageSite.refuse = null));
    await banner.getByRole('button', { name: 'Decline' }).click();
    await page.getByText('You declined the offer.').first().waitFor();
    await expect.poll(() => banner.count()).toBe(0);
    expect(await memberCalls(page)).toEqual([
      { id: 'c-yardim', action: { action: 'transferCancel' } },
      { id: 'c-yardim', action: { action: 'transferCancel' } },
    ]);
  });

  it('opens the page’s verification prompt when an action needs a verified e-mail', async () => {
    const page = await openManageHub('light', 'en', { ...MANAGE_USER, emailVerified: false }, `site.refuse = { kind: 'emailUnverified' };`);
    await openManageTab(page, 'Team group');
    await page.getByRole('group', { name: 'Management sections' }).getByRole('button', { name: 'Members' }).click();
    const members = page.getByRole('region', { name: 'Members' });
    await members.getByLabel('Invite someone').fill('nova');
    await members.getByRole('button', { name: 'Invite', exact: true }).click();
    await members.getByText('Verify your email first.').waitFor();
    await page.locator('.ac-form[data-step=verify]').waitFor();
  });
});
