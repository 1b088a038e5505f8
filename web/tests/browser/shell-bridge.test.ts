// The desktop shell's page-side API on its real transport (src/shell/bridge.js over
// src/shell/bridge_transport.js, see fake-desktop.ts) in Chromium: how a call of the page
// reaches the shell and what the page's own scripts can see of it.
import { describe, expect, it } from 'vitest';
import { openPage, setUpBrowser } from './harness';
import { desktopShellScript } from './fake-desktop';

setUpBrowser();

interface ShellWindow {
  __ZUV_SHELL__: { invoke(command: string, args: object): Promise<unknown> };
  __fakeDesktop: { calls: Array<{ command: string; args: unknown }> };
}

const shell = () => desktopShellScript({ defaults: { smoke_enabled: true } });

describe('a call of the page', () => {
  it('reaches the shell before the calling script gives the page back', async () => {
    const { page } = await openPage({ initScript: shell() });
    const reached = await page.evaluate(() => {
      const view = window as unknown as ShellWindow;
      const before = view.__fakeDesktop.calls.length;
      void view.__ZUV_SHELL__.invoke('smoke_enabled', { probe: 1 });
      // Still inside this script: the page has run no other task since the call.
      return view.__fakeDesktop.calls.slice(before);
    });
    expect(reached).toEqual([{ command: 'smoke_enabled', args: { probe: 1 } }]);
  });

  it('is answered, in the order of the calls, and no listener of the page sees the message', async () => {
    const { page } = await openPage({ initScript: shell() });
    const outcome = await page.evaluate(async () => {
      const view = window as unknown as ShellWindow;
      const overheard: string[] = [];
      const listen = (target: EventTarget, capture: boolean) =>
        target.addEventListener('zuv-shell-bridge-call', (event) => overheard.push(String((event as CustomEvent).detail)), capture);
      for (const target of [window, document]) {
        listen(target, true);
        listen(target, false);
      }
      const before = view.__fakeDesktop.calls.length;
      const answers = await Promise.all([
        view.__ZUV_SHELL__.invoke('smoke_enabled', { n: 1 }),
        view.__ZUV_SHELL__.invoke('no_such_command', {}).catch((error: unknown) => `failed: ${String(error)}`),
        view.__ZUV_SHELL__.invoke('smoke_enabled', { n: 2 }),
      ]);
      return { answers, overheard, calls: view.__fakeDesktop.calls.slice(before).map((call) => call.args) };
    });
    expect(outcome.answers).toEqual([true, 'failed: Command no_such_command not found', true]);
    expect(outcome.calls).toEqual([{ n: 1 }, {}, { n: 2 }]);
    expect(outcome.overheard).toEqual([]);
  });
});
