// A fake of the desktop shell for the browser tests, installed before the page's scripts run:
// the page then believes it runs inside the program. Commands answer by plan, one plan entry per
// call (an answer or a failure, after a delay); a command without a plan fails as an unbound
// command of the program does. The calls are kept in `window.__fakeDesktop.calls`.
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';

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

/**
 * The desktop shell as the program gives it to its pages: a message handler at
 * `window.webkit.messageHandlers.zuv` answering the envelopes of the real page script
 * `src/shell/bridge.js`, which then runs unchanged on top of it, through the real transport
 * `src/shell/bridge_transport.js`. The shell keeps the handler in a script world of its own, so
 * the handler is taken away again once the transport holds it. Commands answer by plan (as
 * above), else by `defaults` (the window calls answer null); events are sent with
 * `window.__fakeDesktop.emit(event, payload)` to every listener the page registered.
 */

export interface DesktopShellOptions {
  /** Answers of commands that have no plan left, by command. */
  defaults?: Record<string, unknown>;
  plans?: Plans;
  /**
   * Commands whose calls wait until the test answers them, oldest first, with
   * `window.__fakeDesktop.answer(command, plannedAnswer)` (no plan or default applies to them).
   */
  held?: string[];
  /**
   * Answers that depend on the arguments, by command: the source of a page function
   * `(args) => value`, asked when the command has no plan left (before `defaults`); what it
   * throws is the command's failure.
   */
  responders?: Record<string, string>;
}

const BRIDGE_SOURCE_PATH = resolve(__dirname, '../../../src/shell/bridge.js');
const TRANSPORT_SOURCE_PATH = resolve(__dirname, '../../../src/shell/bridge_transport.js');

export function desktopShellScript(options: DesktopShellOptions = {}): string {
  const bridge = readFileSync(BRIDGE_SOURCE_PATH, 'utf8');
  const transport = readFileSync(TRANSPORT_SOURCE_PATH, 'utf8');
  const defaults = {
    'plugin:window|close': null,
    'plugin:window|minimize': null,
    'plugin:window|start_dragging': null,
    'plugin:window|internal_toggle_maximize': null,
    window_toggle_maximize: null,
    ...options.defaults,
  };
  return `(() => {
  const fake = { calls: [], plans: ${JSON.stringify(options.plans ?? {})}, defaults: ${JSON.stringify(defaults)}, listeners: [], held: ${JSON.stringify(options.held ?? [])}, waiting: [] };
  fake.responders = { ${Object.entries(options.responders ?? {}).map(([command, source]) => `${JSON.stringify(command)}: (${source})`).join(', ')} };
  let nextListener = 1;
  window.__fakeDesktop = fake;
  const envelopeOf = (plan) => JSON.stringify('error' in plan ? { ok: false, error: plan.error } : { ok: true, value: plan.value ?? null });
  fake.answer = (command, plan) => {
    const index = fake.waiting.findIndex((entry) => entry.command === command);
    if (index < 0) return false;
    const [entry] = fake.waiting.splice(index, 1);
    entry.resolve(envelopeOf(plan));
    return true;
  };
  fake.emit = (event, payload) => {
    for (const entry of fake.listeners) if (entry.event === event) window.__ZUV_BRIDGE_DELIVER__(entry.id, event, payload);
  };
  const answer = (envelope) => Promise.resolve(JSON.stringify(envelope));
  const handler = {
    postMessage(message) {
      const { cmd, args } = JSON.parse(message);
      const parsed = JSON.parse(args);
      if (cmd === 'plugin:event|listen') {
        const id = nextListener++;
        fake.listeners.push({ id, event: parsed.event });
        return answer({ ok: true, value: id });
      }
      if (cmd === 'plugin:event|unlisten') {
        fake.listeners = fake.listeners.filter((entry) => entry.id !== parsed.id);
        return answer({ ok: true, value: null });
      }
      fake.calls.push({ command: cmd, args: parsed });
      if (fake.held.includes(cmd)) return new Promise((resolve) => fake.waiting.push({ command: cmd, resolve }));
      const plan = (fake.plans[cmd] || []).shift()
        || (cmd in fake.responders ? (() => { try { return { value: fake.responders[cmd](parsed) }; } catch (error) { return { error }; } })() : null)
        || (cmd in fake.defaults ? { value: fake.defaults[cmd] } : { error: 'Command ' + cmd + ' not found' });
      return new Promise((resolve) => {
        setTimeout(() => resolve(envelopeOf(plan)), plan.delayMs || 0);
      });
    },
  };
  Object.defineProperty(window, 'webkit', { value: { messageHandlers: { zuv: handler } }, configurable: true });
})();
${transport}
delete window.webkit;
${bridge}`;
}
