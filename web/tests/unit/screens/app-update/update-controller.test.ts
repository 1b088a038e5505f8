// @vitest-environment jsdom
// The update controller over a faked `appUpdate` group and fake timers: the start-up, the
// schedule, the automatic download and install, and the user's actions.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Release, UpdateStatus } from '../../../../src/screens/app-update/update-types';

const api = vi.hoisted(() => ({
  info: vi.fn(),
  check: vi.fn(),
  download: vi.fn(),
  install: vi.fn(),
  setAuto: vi.fn(),
  onProgress: vi.fn(),
}));
const shell = vi.hoisted(() => ({ desktop: true }));

vi.mock('../../../../src/ipc/desktop-api', () => ({ desktopApi: { appUpdate: api } }));
vi.mock('../../../../src/ipc/shell-adapter', () => ({
  get isDesktop() {
    return shell.desktop;
  },
}));

const NOW = 1_800_000_000_000;
const MINUTE = 60_000;
const v2: Release = { version: '2.0.0', notes: '## Fixes\n- Faster start', date: '2026-12-01' };
const v3: Release = { version: '3.0.0', notes: null, date: null };

function status(fields: Partial<UpdateStatus> = {}): UpdateStatus {
  return { supported: true, reason: null, current: '1.0.0', auto: true, lastChecked: null, attempts: [], justUpdated: null, ready: null, ...fields };
}

function deferred<T>() {
  let resolve: (value: T) => void = () => undefined;
  let reject: (error: unknown) => void = () => undefined;
  const promise = new Promise<T>((yes, no) => {
    resolve = yes;
    reject = no;
  });
  return { promise, resolve, reject };
}

const never = () => new Promise<never>(() => undefined);

async function load() {
  vi.resetModules();
  const controller = await import('../../../../src/screens/app-update/update-controller');
  const store = await import('../../../../src/screens/app-update/update-store');
  const gates = await import('../../../../src/screens/app-update/update-gates');
  const flag = await import('../../../../src/screens/app-update/item-install-flag');
  return { ...controller, ...store, ...gates, ...flag };
}

const settle = () => vi.advanceTimersByTimeAsync(0);

let progress: ((payload: { version: string; downloaded: number; total: number | null }) => void) | null;
// The controller's "online" listeners live as long as the page; each test's page ends with it.
const onlineListeners: EventListenerOrEventListenerObject[] = [];
const addListener = window.addEventListener.bind(window);

beforeEach(() => {
  vi.useFakeTimers({ now: NOW });
  shell.desktop = true;
  progress = null;
  for (const mock of Object.values(api)) mock.mockReset();
  api.onProgress.mockImplementation((listener: typeof progress) => {
    progress = listener;
    return Promise.resolve(() => undefined);
  });
  vi.spyOn(console, 'info').mockImplementation(() => undefined);
  vi.spyOn(window, 'addEventListener').mockImplementation((type: string, listener: EventListenerOrEventListenerObject, options?: boolean | AddEventListenerOptions) => {
    if (type === 'online') onlineListeners.push(listener);
    addListener(type, listener, options);
  });
});

afterEach(() => {
  for (const listener of onlineListeners.splice(0)) window.removeEventListener('online', listener);
  vi.useRealTimers();
  document.body.innerHTML = '';
});

describe('start-up', () => {
  it('outside the desktop shell turns off as a preview and calls nothing', async () => {
    shell.desktop = false;
    const m = await load();
    await m.startUpdateController();
    await vi.advanceTimersByTimeAsync(60 * MINUTE);
    expect(m.updateState()).toMatchObject({ phase: 'off', reason: 'preview' });
    expect(api.info).not.toHaveBeenCalled();
    expect(api.check).not.toHaveBeenCalled();
  });

  it('a failed status read turns updates off as "disabled" and logs it', async () => {
    api.info.mockRejectedValue('no state');
    const m = await load();
    await m.startUpdateController();
    expect(m.updateState()).toMatchObject({ phase: 'off', reason: 'disabled' });
    expect(console.info).toHaveBeenCalledWith('[app-update] info failed', 'no state');
  });

  it('a copy that does not update itself reads the status once and schedules nothing', async () => {
    api.info.mockResolvedValue(status({ supported: false, reason: 'not-installed', current: '1.0.0' }));
    const m = await load();
    await m.startUpdateController();
    await vi.advanceTimersByTimeAsync(5 * 60 * MINUTE);
    window.dispatchEvent(new Event('online'));
    await settle();
    expect(m.updateState()).toMatchObject({ phase: 'off', reason: 'not-installed', current: '1.0.0' });
    expect(api.check).not.toHaveBeenCalled();
    expect(api.onProgress).not.toHaveBeenCalled();
  });

  it('starts once however often it is called', async () => {
    api.info.mockResolvedValue(status());
    api.check.mockResolvedValue(null);
    const m = await load();
    await Promise.all([m.startUpdateController(), m.startUpdateController()]);
    await vi.advanceTimersByTimeAsync(1500);
    expect(api.info).toHaveBeenCalledTimes(1);
    expect(api.check).toHaveBeenCalledTimes(1);
  });

  it('hands the release just updated to, also to a callback set later', async () => {
    api.info.mockResolvedValue(status({ current: '2.0.0', justUpdated: v2 }));
    api.check.mockResolvedValue(null);
    const m = await load();
    await m.startUpdateController();
    const updated = vi.fn();
    m.setUpdatedCallback(updated);
    expect(updated).toHaveBeenCalledWith(v2);
    m.setUpdatedCallback(vi.fn());
    expect(updated).toHaveBeenCalledTimes(1);
  });

  it('logs an install that did not finish', async () => {
    api.info.mockResolvedValue(status({ attempts: [{ version: '2.0.0', from: '1.0.0', at: NOW - MINUTE, notes: null }] }));
    api.check.mockReturnValue(never());
    const m = await load();
    await m.startUpdateController();
    expect(console.info).toHaveBeenCalledWith('[app-update] installing 2.0.0 did not finish; still on 1.0.0', '');
  });

  it('turns the progress events into a percentage', async () => {
    api.info.mockResolvedValue(status({ auto: false }));
    api.check.mockResolvedValue(v2);
    api.download.mockReturnValue(never());
    const m = await load();
    await m.startUpdateController();
    await vi.advanceTimersByTimeAsync(1500);
    void m.updateNow();
    await settle();
    progress?.({ version: '2.0.0', downloaded: 250, total: 1000 });
    expect(m.updateState()).toMatchObject({ phase: 'downloading', percent: 25, foreground: true });
    progress?.({ version: '2.0.0', downloaded: 300, total: null });
    expect(m.updateState().percent).toBeNull();
  });
});

describe('automatic updates', () => {
  it('a release found within 45 s is downloaded in the overlay and installed', async () => {
    api.info.mockResolvedValue(status());
    api.check.mockResolvedValue(v2);
    const download = deferred<Release>();
    api.download.mockReturnValue(download.promise);
    api.install.mockReturnValue(never());
    const m = await load();
    await m.startUpdateController();
    expect(api.check).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(1500);
    expect(m.updateState()).toMatchObject({ phase: 'downloading', foreground: true, percent: 0, release: v2 });
    download.resolve({ ...v2, notes: 'Fixes' });
    await settle();
    expect(api.install).toHaveBeenCalledTimes(1);
    expect(m.updateState()).toMatchObject({ phase: 'installing', foreground: true, release: { version: '2.0.0', notes: 'Fixes' } });
  });

  it('a release found later is downloaded in the background and offered as ready', async () => {
    api.info.mockResolvedValue(status());
    api.check.mockRejectedValueOnce('offline').mockResolvedValueOnce(v2);
    api.download.mockResolvedValue(v2);
    const m = await load();
    await m.startUpdateController();
    await vi.advanceTimersByTimeAsync(1500);
    expect(m.updateState()).toMatchObject({ phase: 'failed', failedStep: 'check', error: 'offline' });
    expect(console.info).toHaveBeenCalledWith('[app-update] check failed', 'offline');
    await vi.advanceTimersByTimeAsync(15 * MINUTE);
    expect(api.check).toHaveBeenCalledTimes(2);
    expect(api.download).toHaveBeenCalledTimes(1);
    expect(api.install).not.toHaveBeenCalled();
    expect(m.updateState()).toMatchObject({ phase: 'ready', foreground: false, percent: 100 });
    expect(m.updateOffer(m.updateState())).toEqual({ mode: 'ready', release: v2 });
  });

  it('the next start installs a saved download after its first check', async () => {
    api.info.mockResolvedValue(status({ ready: v2 }));
    api.check.mockResolvedValue(v2);
    api.install.mockReturnValue(never());
    const m = await load();
    // The install never answers: the program ends.
    void m.startUpdateController();
    await settle();
    expect(api.check).toHaveBeenCalledTimes(1);
    expect(api.download).not.toHaveBeenCalled();
    expect(api.install).toHaveBeenCalledTimes(1);
    expect(m.updateState().phase).toBe('installing');
  });

  it('Later during a foreground download leaves the release downloaded and offered', async () => {
    api.info.mockResolvedValue(status());
    api.check.mockResolvedValue(v2);
    const download = deferred<Release>();
    api.download.mockReturnValue(download.promise);
    const m = await load();
    await m.startUpdateController();
    await vi.advanceTimersByTimeAsync(1500);
    m.later();
    expect(m.updateState().foreground).toBe(false);
    download.resolve(v2);
    await settle();
    expect(api.install).not.toHaveBeenCalled();
    expect(m.updateState()).toMatchObject({ phase: 'ready', foreground: false });
    expect(m.updateOffer(m.updateState())?.mode).toBe('ready');
  });

  it('an item install keeps the download in the background and installs nothing', async () => {
    api.info.mockResolvedValue(status());
    api.check.mockResolvedValue(v2);
    api.download.mockResolvedValue(v2);
    const m = await load();
    m.setItemInstalling(true);
    await m.startUpdateController();
    await vi.advanceTimersByTimeAsync(1500);
    expect(api.download).toHaveBeenCalledTimes(1);
    expect(api.install).not.toHaveBeenCalled();
    expect(m.updateState()).toMatchObject({ phase: 'ready', foreground: false });
  });

  it('typed input that appears during the download stops the install', async () => {
    api.info.mockResolvedValue(status());
    api.check.mockResolvedValue(v2);
    const download = deferred<Release>();
    api.download.mockReturnValue(download.promise);
    const m = await load();
    await m.startUpdateController();
    await vi.advanceTimersByTimeAsync(1500);
    document.body.innerHTML = '<textarea></textarea>';
    document.querySelector('textarea')!.value = 'a draft';
    download.resolve(v2);
    await settle();
    expect(api.install).not.toHaveBeenCalled();
    expect(m.updateState()).toMatchObject({ phase: 'ready', foreground: false });
  });

  it('with automatic installs off a found release is only offered, and dismiss hides it until another version', async () => {
    api.info.mockResolvedValue(status({ auto: false }));
    api.check.mockResolvedValueOnce(v2).mockResolvedValueOnce(v2).mockResolvedValueOnce(v3);
    const m = await load();
    await m.startUpdateController();
    await vi.advanceTimersByTimeAsync(1500);
    expect(api.download).not.toHaveBeenCalled();
    expect(m.updateState().phase).toBe('available');
    expect(m.updateOffer(m.updateState())).toEqual({ mode: 'available', release: v2 });
    m.dismissUpdate();
    expect(m.updateOffer(m.updateState())).toBeNull();
    await m.checkNow();
    expect(m.updateOffer(m.updateState())).toBeNull();
    await m.checkNow();
    expect(m.updateOffer(m.updateState())).toEqual({ mode: 'available', release: v3 });
  });

  it('a failed check with a saved download stays ready', async () => {
    api.info.mockResolvedValue(status({ auto: false, ready: v2 }));
    api.check.mockRejectedValue('offline');
    const m = await load();
    await m.startUpdateController();
    expect(m.updateState()).toMatchObject({ phase: 'ready', release: v2, percent: 100, failedStep: 'check' });
    expect(m.updateOffer(m.updateState())?.mode).toBe('ready');
    expect(api.install).not.toHaveBeenCalled();
  });

  it('a check that answers null drops the offer', async () => {
    api.info.mockResolvedValue(status({ auto: false, ready: v2 }));
    api.check.mockResolvedValue(null);
    const m = await load();
    await m.startUpdateController();
    expect(m.updateState()).toMatchObject({ phase: 'current', release: null, percent: null, lastChecked: NOW });
    expect(m.updateOffer(m.updateState())).toBeNull();
  });

  it('a failed install returns to ready and reads the status again', async () => {
    api.info.mockResolvedValueOnce(status({ ready: v2 })).mockResolvedValueOnce(status({ ready: v2, attempts: [{ version: '2.0.0', from: '1.0.0', at: NOW, notes: null }] }));
    api.check.mockResolvedValue(v2);
    api.install.mockRejectedValue('setup refused');
    const m = await load();
    await m.startUpdateController();
    expect(console.info).toHaveBeenCalledWith('[app-update] install failed', 'setup refused');
    expect(api.info).toHaveBeenCalledTimes(2);
    expect(m.updateState()).toMatchObject({ phase: 'ready', failedStep: 'install', error: 'setup refused', foreground: false });
    expect(m.updateState().attempts).toHaveLength(1);
  });

  it('two attempts within 24 h keep the version waiting for the user', async () => {
    const tried = { version: '2.0.0', from: '1.0.0', at: NOW - MINUTE, notes: null };
    api.info.mockResolvedValue(status({ ready: v2, attempts: [tried, tried] }));
    api.check.mockResolvedValue(v2);
    const m = await load();
    await m.startUpdateController();
    expect(api.install).not.toHaveBeenCalled();
    expect(m.updateState().phase).toBe('ready');
  });

  it('a failed download is offered again and logged', async () => {
    api.info.mockResolvedValue(status());
    api.check.mockResolvedValue(v2);
    api.download.mockRejectedValue('signature');
    const m = await load();
    await m.startUpdateController();
    await vi.advanceTimersByTimeAsync(1500);
    expect(console.info).toHaveBeenCalledWith('[app-update] download failed', 'signature');
    expect(m.updateState()).toMatchObject({ phase: 'failed', failedStep: 'download', foreground: false, release: v2 });
    expect(api.install).not.toHaveBeenCalled();
  });
});

describe('the schedule', () => {
  it('checks every 15 minutes once the last check is 4 hours old, and when the machine comes online', async () => {
    api.info.mockResolvedValue(status());
    api.check.mockResolvedValue(null);
    const m = await load();
    await m.startUpdateController();
    await vi.advanceTimersByTimeAsync(1500);
    expect(api.check).toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(3 * 60 * MINUTE);
    window.dispatchEvent(new Event('online'));
    await settle();
    expect(api.check).toHaveBeenCalledTimes(1);
    // The tick at 4 h is 1.5 s short of the age; the one at 4 h 15 min checks.
    await vi.advanceTimersByTimeAsync(60 * MINUTE);
    expect(api.check).toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(15 * MINUTE);
    expect(api.check).toHaveBeenCalledTimes(2);
    expect(m.updateState().lastChecked).toBeGreaterThanOrEqual(NOW + 1500 + 4 * 60 * MINUTE);
  });

  it('the "online" event checks when the last check is old enough', async () => {
    api.info.mockResolvedValue(status({ lastChecked: NOW - 5 * 60 * MINUTE }));
    api.check.mockRejectedValueOnce('offline').mockResolvedValue(null);
    const m = await load();
    await m.startUpdateController();
    await vi.advanceTimersByTimeAsync(1500);
    window.dispatchEvent(new Event('online'));
    await settle();
    expect(api.check).toHaveBeenCalledTimes(2);
    expect(m.updateState().phase).toBe('current');
  });

  it('does not check while offline', async () => {
    api.info.mockResolvedValue(status());
    const offline = vi.spyOn(navigator, 'onLine', 'get').mockReturnValue(false);
    const m = await load();
    await m.startUpdateController();
    await vi.advanceTimersByTimeAsync(30 * MINUTE);
    expect(api.check).not.toHaveBeenCalled();
    expect(await m.checkNow()).toBe('skipped');
    offline.mockRestore();
  });
});

describe('user actions', () => {
  it('Update now downloads in the overlay and installs even after Later', async () => {
    api.info.mockResolvedValue(status({ auto: false }));
    api.check.mockResolvedValue(v2);
    const download = deferred<Release>();
    api.download.mockReturnValue(download.promise);
    api.install.mockReturnValue(never());
    const m = await load();
    await m.startUpdateController();
    await vi.advanceTimersByTimeAsync(1500);
    const done = m.updateNow();
    await settle();
    expect(m.updateState()).toMatchObject({ phase: 'downloading', foreground: true });
    m.later();
    download.resolve(v2);
    await settle();
    expect(api.install).toHaveBeenCalledTimes(1);
    expect(m.updateState().phase).toBe('installing');
    void done;
  });

  it('Restart to update installs only a saved download', async () => {
    api.info.mockResolvedValue(status({ auto: false }));
    api.check.mockResolvedValue(v2);
    const m = await load();
    await m.startUpdateController();
    await vi.advanceTimersByTimeAsync(1500);
    await m.restartToUpdate();
    expect(api.install).not.toHaveBeenCalled();
  });

  it('switching automatic installs on downloads an offered release in the background', async () => {
    api.info.mockResolvedValue(status({ auto: false }));
    api.check.mockResolvedValue(v2);
    api.setAuto.mockResolvedValue(true);
    api.download.mockResolvedValue(v2);
    const m = await load();
    await m.startUpdateController();
    await vi.advanceTimersByTimeAsync(1500);
    await m.setAutoUpdate(true);
    expect(api.setAuto).toHaveBeenCalledWith(true);
    expect(api.download).toHaveBeenCalledTimes(1);
    expect(api.install).not.toHaveBeenCalled();
    expect(m.updateState()).toMatchObject({ auto: true, phase: 'ready', foreground: false });
  });

  it('a refused switch leaves the flag unchanged', async () => {
    api.info.mockResolvedValue(status({ auto: false }));
    api.check.mockResolvedValue(null);
    api.setAuto.mockRejectedValue('Update record is unavailable.');
    const m = await load();
    await m.startUpdateController();
    await m.setAutoUpdate(true);
    expect(m.updateState().auto).toBe(false);
  });

  it('takes the program\'s answer as the flag', async () => {
    api.info.mockResolvedValue(status());
    api.check.mockResolvedValue(null);
    api.setAuto.mockResolvedValue(true);
    const m = await load();
    await m.startUpdateController();
    await m.setAutoUpdate(false);
    expect(m.updateState().auto).toBe(true);
  });
});
