// @vitest-environment jsdom
import { afterEach, describe, expect, it } from 'vitest';
import { createFakeShell, installShell, type FakeShell } from '../support/fake-shell';

type SiteModule = typeof import('../../../src/ipc/site');
type UpdatesModule = typeof import('../../../src/ipc/site-updates');

async function loadSite(shell: FakeShell | null): Promise<SiteModule> {
  installShell(shell);
  return import('../../../src/ipc/site');
}

afterEach(() => installShell(null));

describe('site calls outside the desktop', () => {
  it('reject with desktopOnly before anything is sent', async () => {
    const site = await loadSite(null);
    expect(site.siteMode).toBe('unavailable');
    const failure = await site.siteSession().catch((error: unknown) => error);
    expect(failure).toBeInstanceOf(site.SiteFailure);
    expect((failure as InstanceType<SiteModule['SiteFailure']>).error).toEqual({ kind: 'desktopOnly' });
    expect((failure as Error).message).toBe('Available in the desktop app.');
    expect((failure as Error).name).toBe('SiteFailure');
  });

  it('reject the official content calls with desktopOnly', async () => {
    const site = await loadSite(null);
    for (const call of [() => site.loadNews(), () => site.loadPicks(), () => site.loadPublishers(), () => site.loadFollows(['u']), () => site.setFollow('u', true)]) {
      const failure = await call().catch((error: unknown) => error);
      expect((failure as InstanceType<SiteModule['SiteFailure']>).error).toEqual({ kind: 'desktopOnly' });
    }
  });

  it('keep event listeners that nothing notifies', async () => {
    const site = await loadSite(null);
    const stop = await site.onSiteSession(() => undefined);
    const stopFlow = await site.onSiteFlow(() => undefined);
    expect(() => {
      stop();
      stopFlow();
    }).not.toThrow();
  });
});

describe('site calls in the desktop', () => {
  it('turn a plain text rejection into internal/unknown', async () => {
    const shell = createFakeShell();
    const site = await loadSite(shell);
    shell.answer('site_me', 'transport closed', true);
    const failure = (await site.siteMe().catch((error: unknown) => error)) as InstanceType<SiteModule['SiteFailure']>;
    expect(failure.error).toEqual({ kind: 'internal', code: 'unknown', message: 'transport closed' });
    expect(failure.message).toBe('Something went wrong in the app.');
  });

  it('keep a known site error record unchanged', async () => {
    const shell = createFakeShell();
    const site = await loadSite(shell);
    shell.answer('site_bundle', { kind: 'notFound' }, true);
    const failure = (await site.siteBundle('b1').catch((error: unknown) => error)) as InstanceType<
      SiteModule['SiteFailure']
    >;
    expect(failure.error).toEqual({ kind: 'notFound' });
    expect(failure.message).toBe('It is no longer there.');
  });

  it('send optional values as null and no-argument calls as an empty object', async () => {
    const shell = createFakeShell();
    const site = await loadSite(shell);
    await site.siteSession();
    await site.siteLogin('a@b.c', 'pw');
    await site.siteRegister({ name: 'N', email: 'a@b.c', password: 'pw' });
    await site.siteResendVerification();
    await site.siteForgotPassword('a@b.c', 'tr');
    await site.siteTopicCreate({ title: 'T' });
    await site.siteCommentCreate({ body: 'B' });
    await site.siteBundles();
    await site.siteBundle('b1');
    await site.siteSubmitFree({ repo: 'o/r' });
    await site.siteFlowOpen({ kind: 'page', path: '/x' });
    expect(shell.calls).toEqual([
      { command: 'site_session', args: {} },
      { command: 'site_login', args: { email: 'a@b.c', password: 'pw', locale: null } },
      { command: 'site_register', args: { name: 'N', email: 'a@b.c', password: 'pw', locale: null } },
      { command: 'site_resend_verification', args: { locale: null } },
      { command: 'site_forgot_password', args: { email: 'a@b.c', locale: 'tr' } },
      { command: 'site_topic_create', args: { topic: { title: 'T', skill: null } } },
      { command: 'site_comment_create', args: { comment: { body: 'B', kind: null, parent: null } } },
      { command: 'site_bundles', args: { q: null, agent: null } },
      { command: 'site_bundle', args: { id: 'b1', page: 1 } },
      { command: 'site_submit_free', args: { repo: 'o/r', note: null, agents: null } },
      { command: 'site_flow_open', args: { request: { kind: 'page', path: '/x' } } },
    ]);
  });

  it('call the discussion commands with every key, an empty search and a missing page as null and 1', async () => {
    const shell = createFakeShell();
    const site = await loadSite(shell);
    await site.siteCommunityTopics('c1');
    await site.siteCommunityTopics('c1', { search: 'agents', page: 3 });
    await site.siteCommunityTopic('t1');
    await site.siteCommunityTopicCreate('c1', { title: 'A title', text: 'The text' });
    await site.siteCommunityReplies('t1');
    await site.siteVote('comment', 'c9');
    await site.siteCommentCreate({ target: 'urun:p1', text: 'Hello there', parent: 'c2' });
    await site.siteTopicCreate({ channel: 'genel', title: 'A title', body: 'The text' });
    expect(shell.calls).toEqual([
      { command: 'site_community_topics', args: { id: 'c1', q: null, sort: null, page: 1 } },
      { command: 'site_community_topics', args: { id: 'c1', q: 'agents', sort: null, page: 3 } },
      { command: 'site_community_topic', args: { id: 't1' } },
      { command: 'site_community_topic_create', args: { id: 'c1', title: 'A title', body: 'The text' } },
      { command: 'site_community_replies', args: { topic: 't1' } },
      { command: 'site_vote', args: { kind: 'comment', id: 'c9' } },
      { command: 'site_comment_create', args: { comment: { target: 'urun:p1', text: 'Hello there', parent: 'c2', kind: null } } },
      { command: 'site_topic_create', args: { topic: { channel: 'genel', title: 'A title', body: 'The text', skill: null } } },
    ]);
  });

  it('send nothing for the discussion calls outside the desktop', async () => {
    const site = await loadSite(null);
    const calls = [
      () => site.siteCommunityTopics('c1'),
      () => site.siteCommunityTopic('t1'),
      () => site.siteCommunityTopicCreate('c1', { title: 'A title', text: 'The text' }),
      () => site.siteCommunityReplies('t1'),
      () => site.siteVote('topic', 't1'),
      () => site.siteCommentCreate({ target: 'konu:t1', text: 'Hello' }),
      () => site.siteTopicCreate({ channel: 'genel', title: 'A title', body: 'The text' }),
    ];
    for (const call of calls) {
      const failure = (await call().catch((error: unknown) => error)) as InstanceType<SiteModule['SiteFailure']>;
      expect(failure.error).toEqual({ kind: 'desktopOnly' });
    }
  });

  it('deliver session and flow events until unsubscribed', async () => {
    const shell = createFakeShell();
    const site = await loadSite(shell);
    const sessions: unknown[] = [];
    const stop = await site.onSiteSession((view) => sessions.push(view));
    shell.emit(site.SESSION_EVENT, { signedIn: true, user: null, protected: false });
    stop();
    shell.emit(site.SESSION_EVENT, { signedIn: false, user: null, protected: false });
    expect(sessions).toEqual([{ signedIn: true, user: null, protected: false }]);
    expect(site.FLOW_EVENT).toBe('site-flow');
  });

  it('call the official content commands with their defaults, and a community\'s updates by id', async () => {
    const shell = createFakeShell();
    const site = await loadSite(shell);
    const updates: UpdatesModule = await import('../../../src/ipc/site-updates');
    await site.loadNews();
    await site.loadNews(3);
    await site.loadPicks();
    await site.loadPublishers();
    await site.loadPublishers('partner', 2);
    await site.loadFollows(['u1', 'u2']);
    await site.setFollow('u1', false);
    await updates.siteCommunityUpdates('c7');
    expect(shell.calls).toEqual([
      { command: 'site_official_news', args: { page: 1 } },
      { command: 'site_official_news', args: { page: 3 } },
      { command: 'site_official_picks', args: {} },
      { command: 'site_official_publishers', args: { filter: 'hepsi', page: 1 } },
      { command: 'site_official_publishers', args: { filter: 'partner', page: 2 } },
      { command: 'site_follows', args: { users: ['u1', 'u2'] } },
      { command: 'site_follow', args: { user: 'u1', on: false } },
      { command: 'site_community_updates', args: { id: 'c7' } },
    ]);
  });

  it('fail the official content calls with the command\'s site error', async () => {
    const shell = createFakeShell();
    const site = await loadSite(shell);
    shell.answer('site_follow', { kind: 'rateLimited', retryAfter: 30 }, true);
    const failure = await site.setFollow('u1', true).catch((error: unknown) => error);
    expect(failure).toBeInstanceOf(site.SiteFailure);
    expect((failure as InstanceType<SiteModule['SiteFailure']>).error).toEqual({ kind: 'rateLimited', retryAfter: 30 });
  });

  it('announce an update of blanks only with version null', async () => {
    const shell = createFakeShell();
    installShell(shell);
    const updates: UpdatesModule = await import('../../../src/ipc/site-updates');
    await updates.siteAnnounceUpdate({ skill: 's', version: '   ', note: 'n' });
    await updates.siteAnnounceUpdate({ skill: 's', version: ' 1.2.0 ', note: 'n' });
    expect(shell.calls.map((call) => call.args)).toEqual([
      { skill: 's', version: null, note: 'n' },
      { skill: 's', version: '1.2.0', note: 'n' },
    ]);
  });
});

describe('toSiteError', () => {
  it('answers the record of a SiteFailure, keeps known kinds and wraps the rest', async () => {
    const site = await loadSite(null);
    const failure = new site.SiteFailure({ kind: 'conflict', code: 'degisti' });
    expect(site.toSiteError(failure)).toBe(failure.error);
    const record = { kind: 'rateLimited', retryAfter: 61 };
    expect(site.toSiteError(record)).toBe(record);
    expect(site.toSiteError({ kind: 'strange' })).toEqual({ kind: 'internal', code: 'unknown', message: '[object Object]' });
    expect(site.toSiteError(new Error('boom'))).toEqual({ kind: 'internal', code: 'unknown', message: 'boom' });
  });

  it('reads every plain-text rejection, an unbound command included, as an internal error', async () => {
    const site = await loadSite(null);
    for (const text of ['Command site_shelf_add not found', 'Command a b not found', 'invalid args `skill` for command `site_shelf_add`: missing']) {
      expect(site.toSiteError(text)).toEqual({ kind: 'internal', code: 'unknown', message: text });
    }
    expect(site.siteErrorText(site.toSiteError('Command site_shelf_add not found'))).toBe('Something went wrong in the app.');
  });

  it('words the errors in the current language', async () => {
    const site = await loadSite(null);
    expect(site.siteErrorText({ kind: 'rateLimited', retryAfter: 61 })).toBe('Too many attempts. Try again in 2 min.');
    expect(site.siteErrorText({ kind: 'rateLimited' })).toBe('Too many attempts. Try again in 1 min.');
    expect(site.siteErrorText({ kind: 'notFound', code: 'repo-yok' })).toBe('That GitHub repository was not found.');
    expect(site.siteErrorText({ kind: 'validation', code: 'zayif-sifre' })).toBe(
      'Choose a password of at least 15 characters that is hard to guess.',
    );
    expect(site.siteErrorText({ kind: 'forbidden', code: 'nope' })).toBe('Check what you entered.');
    const { setLanguage } = await import('../../../src/i18n/language');
    setLanguage('tr');
    expect(site.siteErrorText({ kind: 'desktopOnly' })).toBe('Masaüstü uygulamasında kullanılabilir.');
    setLanguage('en');
  });
});
