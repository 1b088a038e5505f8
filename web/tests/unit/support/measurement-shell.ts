// A desktop shell whose commands the test answers one by one (a value, a failure or a promise it
// settles later), for the views of the shared measurement status. The modules are loaded afresh
// for each shell, so each test starts with nothing stored.
import { createFakeShell, installShell, type FakeShell } from './fake-shell';

export type Responder = (args: Record<string, unknown>) => unknown;

export interface ScriptedShell extends FakeShell {
  /** Answers every later call of `command` with what `responder` gives (a promise included). */
  respond(command: string, responder: Responder): void;
  sent(command: string): Record<string, unknown>[];
}

export function installScriptedShell(): ScriptedShell {
  const base = createFakeShell();
  const responders = new Map<string, Responder>();
  const shell: ScriptedShell = {
    ...base,
    invoke(command, args) {
      base.calls.push({ command, args });
      const responder = responders.get(command);
      if (!responder) return Promise.resolve(null);
      try {
        return Promise.resolve(responder(args as Record<string, unknown>));
      } catch (error) {
        return Promise.reject(error);
      }
    },
    respond(command, responder) {
      responders.set(command, responder);
    },
    sent(command) {
      return base.calls.filter((call) => call.command === command).map((call) => call.args as Record<string, unknown>);
    },
  };
  installShell(shell);
  return shell;
}

/** A failure answer for `respond`. */
export function failing(text: string): Responder {
  return () => Promise.reject(text);
}
