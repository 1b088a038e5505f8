// A fake of the desktop shell for the browser tests, installed before the page's scripts run:
// the page then believes it runs inside the program. Commands answer by plan, one plan entry per
// call (an answer or a failure, after a delay); a command without a plan fails as an unbound
// command of the program does. The calls are kept in `window.__fakeDesktop.calls`.

export interface PlannedAnswer {
  /** The failure value; without one the call answers `value`. */
  error?: unknown;
  value?: unknown;
  delayMs?: number;
}

export type Plans = Record<string, PlannedAnswer[]>;

export interface FakeCall {
  command: string;
  args: unknown;
}

export const FAKE_DESKTOP_SCRIPT = `(() => {
  const fake = { calls: [], plans: {} };
  window.__fakeDesktop = fake;
  const resolved = () => Promise.resolve();
  window.__ZUV_SHELL__ = {
    invoke(command, args) {
      fake.calls.push({ command, args });
      const plan = (fake.plans[command] || []).shift() || { error: 'Command ' + command + ' not found' };
      return new Promise((resolve, reject) => {
        setTimeout(() => ('error' in plan ? reject(plan.error) : resolve(plan.value ?? null)), plan.delayMs || 0);
      });
    },
    listen() { return Promise.resolve(() => undefined); },
    unlisten: resolved,
    window: { close: resolved, minimize: resolved, startDragging: resolved, toggleMaximize: resolved },
  };
})();`;
