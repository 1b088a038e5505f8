// A fake of the desktop shell's page-side API for tests. Install it before the command-call
// layer loads (the layer looks for the shell once), then import the modules afresh.
import { vi } from 'vitest';
import type { ShellBridge, ShellEvent } from '../../../src/ipc/shell-adapter';

export interface InvokeCall {
  command: string;
  args: object;
}

type Handler = (event: ShellEvent) => void;

export interface FakeShell extends ShellBridge {
  calls: InvokeCall[];
  /** Answers the next calls of `command` with this value (or rejects when `reject`). */
  answer(command: string, value: unknown, reject?: boolean): void;
  emit(event: string, payload: unknown): void;
  listenerCount(event: string): number;
  windowCalls: string[];
}

export function createFakeShell(): FakeShell {
  const calls: InvokeCall[] = [];
  const answers = new Map<string, { value: unknown; reject: boolean }>();
  const handlers = new Map<string, Set<Handler>>();
  const windowCalls: string[] = [];
  const windowAction = (name: string) => () => {
    windowCalls.push(name);
    return Promise.resolve();
  };
  return {
    calls,
    windowCalls,
    invoke(command, args) {
      calls.push({ command, args });
      const answer = answers.get(command);
      if (answer?.reject) return Promise.reject(answer.value);
      return Promise.resolve(answer ? answer.value : null);
    },
    listen(event, handler) {
      const set = handlers.get(event) ?? new Set<Handler>();
      handlers.set(event, set);
      set.add(handler);
      return Promise.resolve(() => {
        set.delete(handler);
      });
    },
    unlisten: vi.fn(() => Promise.resolve()),
    window: {
      close: windowAction('close'),
      minimize: windowAction('minimize'),
      startDragging: windowAction('startDragging'),
      toggleMaximize: windowAction('toggleMaximize'),
    },
    answer(command, value, reject = false) {
      answers.set(command, { value, reject });
    },
    emit(event, payload) {
      for (const handler of handlers.get(event) ?? []) handler({ event, payload });
    },
    listenerCount(event) {
      return handlers.get(event)?.size ?? 0;
    },
  };
}

/** Sets (or removes, with null) the shell marker and forgets every loaded module. */
export function installShell(shell: ShellBridge | null): void {
  if (shell) window.__ZUV_SHELL__ = shell;
  else delete window.__ZUV_SHELL__;
  vi.resetModules();
}
