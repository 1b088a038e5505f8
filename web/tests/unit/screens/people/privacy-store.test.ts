// The privacy settings as the panel changes them: each control's change becomes a patch of its
// one key, the answered settings replace the held ones, a failure returns the value and keeps
// the error on its key, and nothing is sent while read-only, unchanged or during another change.
import { describe, expect, it, vi } from 'vitest';
import type { Settings } from '../../../../src/ipc/people-types';
import { SiteFailure } from '../../../../src/ipc/site-call';
import { withBit, type SettingKey, type SettingsPatch } from '../../../../src/screens/people/privacy/privacy-settings';
import { createPrivacyStore, shownValue, type PrivacyCalls } from '../../../../src/screens/people/privacy/privacy-store';

const SETTINGS: Settings = {
  profile_public: 1,
  discoverable: 1,
  allow_connect: 2,
  allow_message: 1,
  show_activity: 15,
  notify_app: 127,
  notify_mail: 0b1010101,
  mail_news: 0,
  verified: true,
  publisher: false,
};

const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

function storeWith(settings: Settings, update: PrivacyCalls['update'] = (patch) => Promise.resolve({ ...settings, ...patch })) {
  const calls = { read: vi.fn(() => Promise.resolve(settings)), update: vi.fn(update) };
  const store = createPrivacyStore(calls);
  return { store, calls };
}

async function readyStore(settings: Settings = SETTINGS, update?: PrivacyCalls['update']) {
  const made = storeWith(settings, update);
  made.store.load('u-ada-1');
  await settle();
  expect(made.store.snapshot().status).toBe('ready');
  return made;
}

describe('a change sends only its key', () => {
  it.each<[string, SettingKey, number, SettingsPatch]>([
    ['unticking one e-mail bit', 'notify_mail', withBit(SETTINGS.notify_mail, 4, false), { notify_mail: 0b1010001 }],
    ['ticking one e-mail bit', 'notify_mail', withBit(SETTINGS.notify_mail, 2, true), { notify_mail: 0b1010111 }],
    ['unticking one in-app bit', 'notify_app', withBit(SETTINGS.notify_app, 64, false), { notify_app: 63 }],
    ['hiding the showcase', 'show_activity', withBit(SETTINGS.show_activity, 2, false), { show_activity: 13 }],
    ['a private profile', 'profile_public', 0, { profile_public: 0 }],
    ['news by e-mail', 'mail_news', 1, { mail_news: 1 }],
    ['no connection requests', 'allow_connect', 0, { allow_connect: 0 }],
    ['messages from everyone', 'allow_message', 2, { allow_message: 2 }],
  ])('%s', async (_case, key, value, patch) => {
    const { store, calls } = await readyStore();
    await store.change(key, value);
    expect(calls.update).toHaveBeenCalledTimes(1);
    expect(calls.update).toHaveBeenCalledWith(patch);
    expect(store.snapshot().settings).toEqual({ ...SETTINGS, ...patch });
  });

  it('shows the value being sent, then what the site answered rather than the patch', async () => {
    let answer: (settings: Settings) => void = () => undefined;
    const { store } = await readyStore(SETTINGS, () => new Promise((resolve) => (answer = resolve)));
    const change = store.change('discoverable', 0);
    expect(shownValue(store.snapshot(), 'discoverable')).toBe(0);
    expect(store.snapshot().pending).toEqual([{ key: 'discoverable', value: 0 }]);
    // The site keeps the user listed and also reports another key changed.
    answer({ ...SETTINGS, discoverable: 1, mail_news: 1 });
    await change;
    expect(shownValue(store.snapshot(), 'discoverable')).toBe(1);
    expect(store.snapshot().settings?.mail_news).toBe(1);
    expect(store.snapshot().pending).toEqual([]);
  });
});

describe('changes made while one is sent', () => {
  it('wait for its answer and go out one by one, each built on the values shown', async () => {
    const answers: ((settings: Settings) => void)[] = [];
    const { store, calls } = await readyStore({ ...SETTINGS, notify_mail: 0b0000111 }, () => new Promise((resolve) => answers.push(resolve)));
    void store.change('notify_mail', withBit(0b0000111, 1, false));
    // A second bit of the same set, and another key, while the first is on its way.
    void store.change('notify_mail', withBit(shownValue(store.snapshot(), 'notify_mail'), 2, false));
    const last = store.change('mail_news', 1);
    expect(shownValue(store.snapshot(), 'notify_mail')).toBe(0b0000100);
    expect(calls.update).toHaveBeenCalledTimes(1);
    answers[0]?.({ ...SETTINGS, notify_mail: 0b0000110 });
    await vi.waitFor(() => expect(calls.update).toHaveBeenCalledTimes(2));
    answers[1]?.({ ...SETTINGS, notify_mail: 0b0000100 });
    await vi.waitFor(() => expect(calls.update).toHaveBeenCalledTimes(3));
    answers[2]?.({ ...SETTINGS, notify_mail: 0b0000100, mail_news: 1 });
    await last;
    expect(calls.update.mock.calls).toEqual([[{ notify_mail: 0b0000110 }], [{ notify_mail: 0b0000100 }], [{ mail_news: 1 }]]);
    expect(store.snapshot()).toMatchObject({ pending: [], settings: { notify_mail: 0b0000100, mail_news: 1 } });
  });

  it('are still sent after one of them failed, and only the failed key shows its error', async () => {
    const refusal = new SiteFailure({ kind: 'offline' });
    const update = vi.fn<PrivacyCalls['update']>().mockRejectedValueOnce(refusal).mockImplementation((patch) => Promise.resolve({ ...SETTINGS, ...patch }));
    const { store } = await readyStore(SETTINGS, update);
    void store.change('profile_public', 0);
    await store.change('discoverable', 0);
    expect(update.mock.calls).toEqual([[{ profile_public: 0 }], [{ discoverable: 0 }]]);
    expect(store.snapshot().settings).toMatchObject({ profile_public: 1, discoverable: 0 });
    expect(store.snapshot().errors).toEqual({ profile_public: refusal.error });
  });
});

describe('a change that is not sent', () => {
  it.each<[string, Settings, SettingKey, number]>([
    ['while the account is unverified', { ...SETTINGS, verified: false }, 'mail_news', 1],
    ['when the value is the one held', SETTINGS, 'allow_message', 1],
  ])('%s', async (_case, settings, key, value) => {
    const { store, calls } = await readyStore(settings);
    await store.change(key, value);
    expect(calls.update).not.toHaveBeenCalled();
    expect(store.snapshot().settings).toEqual(settings);
  });

  it('before the settings are read', async () => {
    const { store, calls } = storeWith(SETTINGS);
    await store.change('mail_news', 1);
    expect(calls.update).not.toHaveBeenCalled();
  });
});

describe('a failed change', () => {
  it('returns the control to its value and keeps the error on its key until its next change', async () => {
    const refusal = new SiteFailure({ kind: 'validation', code: 'gecersiz', field: 'settings' });
    const update = vi.fn<PrivacyCalls['update']>().mockRejectedValueOnce(refusal).mockImplementation((patch) => Promise.resolve({ ...SETTINGS, ...patch }));
    const { store } = await readyStore(SETTINGS, update);
    await store.change('notify_mail', 0);
    expect(shownValue(store.snapshot(), 'notify_mail')).toBe(SETTINGS.notify_mail);
    expect(store.snapshot().errors).toEqual({ notify_mail: refusal.error });

    // Another key's change leaves the error where it is; the key's own next change clears it.
    await store.change('mail_news', 1);
    expect(store.snapshot().errors).toEqual({ notify_mail: refusal.error });
    await store.change('notify_mail', 1);
    expect(store.snapshot().errors).toEqual({});
    expect(store.snapshot().settings?.notify_mail).toBe(1);
  });
});

describe('reading', () => {
  it('reads once per account, clears when signed out and drops an answer for an earlier account', async () => {
    let answerAda: (settings: Settings) => void = () => undefined;
    const read = vi
      .fn<PrivacyCalls['read']>()
      .mockImplementationOnce(() => new Promise((resolve) => (answerAda = resolve)))
      .mockResolvedValue({ ...SETTINGS, mail_news: 1 });
    const store = createPrivacyStore({ read, update: vi.fn() });
    store.load('u-ada-1');
    store.load('u-ada-1');
    expect(read).toHaveBeenCalledTimes(1);
    store.load('u-bob-1');
    await settle();
    answerAda(SETTINGS);
    await settle();
    expect(store.snapshot().settings?.mail_news).toBe(1);
    store.load(null);
    expect(store.snapshot().status).toBe('idle');
    expect(store.snapshot().settings).toBeNull();
  });

  it('keeps a failed read with a retry that asks again', async () => {
    const read = vi.fn<PrivacyCalls['read']>().mockRejectedValueOnce(new SiteFailure({ kind: 'offline' })).mockResolvedValue(SETTINGS);
    const store = createPrivacyStore({ read, update: vi.fn() });
    store.load('u-ada-1');
    await settle();
    expect(store.snapshot()).toMatchObject({ status: 'error', loadError: { kind: 'offline' } });
    store.retry();
    await settle();
    expect(store.snapshot()).toMatchObject({ status: 'ready', settings: SETTINGS });
  });
});
