// The one module that touches the desktop shell's page-side API, `window.__ZUV_SHELL__`, which
// the program injects at document start. Everything else reaches the shell through these
// functions, so tests fake the shell by setting the global before this module loads.
import type { CommandAnswer, CommandArgumentList, CommandName } from './commands';

/** The envelope that an event handler receives. */
export interface ShellEvent<T = unknown> {
  event: string;
  payload: T;
}

/** The page-side API of the desktop shell. */
export interface ShellBridge {
  /** Calls a command with one JSON argument object; rejects with the command's JSON error value. */
  invoke(command: string, args: object): Promise<unknown>;
  /** Listens to an event from any source; resolves to the function that stops listening. */
  listen(event: string, handler: (event: ShellEvent) => void): Promise<() => void>;
  unlisten(event: string, id: number): Promise<void>;
  window: {
    close(): Promise<void>;
    minimize(): Promise<void>;
    startDragging(): Promise<void>;
    toggleMaximize(): Promise<void>;
  };
}

declare global {
  interface Window {
    __ZUV_SHELL__?: ShellBridge;
  }
}

function findBridge(): ShellBridge | null {
  if (typeof window === 'undefined') return null;
  const marker: unknown = window.__ZUV_SHELL__;
  return typeof marker === 'object' && marker !== null ? (marker as ShellBridge) : null;
}

/** The shell's API, looked up once when the page loads. */
const bridge: ShellBridge | null = findBridge();

/** True inside the desktop shell; fixed for the page's life. */
export const isDesktop: boolean = bridge !== null;

/** The error with which a desktop-only call rejects in a plain browser. */
export class ShellUnavailable extends Error {
  override name = 'ShellUnavailable';
  constructor(what: string) {
    super(`${what} needs the desktop app.`);
  }
}

/**
 * Calls a command of the program's table with exactly its argument keys; the answer and the
 * rejection are the command's own JSON values.
 */
export function invoke<C extends CommandName>(command: C, ...[args]: CommandArgumentList<C>): Promise<CommandAnswer<C>> {
  if (!bridge) return Promise.reject(new ShellUnavailable(`The command ${command}`));
  return bridge.invoke(command, args ?? {}) as Promise<CommandAnswer<C>>;
}

/** Listens to an event; each handler call receives the event's JSON payload. */
export function listen<T = unknown>(event: string, handler: (payload: T) => void): Promise<() => void> {
  if (!bridge) return Promise.reject(new ShellUnavailable(`The event ${event}`));
  return bridge.listen(event, (envelope) => handler(envelope.payload as T));
}

/** The current window of the shell. */
export const currentWindow = {
  close(): Promise<void> {
    return bridge ? bridge.window.close() : Promise.resolve();
  },
  minimize(): Promise<void> {
    return bridge ? bridge.window.minimize() : Promise.resolve();
  },
  startDragging(): Promise<void> {
    return bridge ? bridge.window.startDragging() : Promise.resolve();
  },
};
