// The calls that the interface's first screen needs, sent as soon as the page's script runs and
// before anything is rendered: the session check and the workspace overview. The frame takes the
// overview under way instead of asking again, once. Only the shell's own call layer and the
// session store come before them: the rest of the call layer (the browser preview with its
// embedded catalogue among it) is set up after they have gone out.
import { isDesktop, shellOverview } from '../../ipc/first-calls';
import { sessionStore } from '../../ipc/session-store';
import type { Overview } from '../../ipc/types';

let started = false;
let overview: Promise<Overview> | null = null;

/** The call keeps its failure for the taker; an answer nobody takes fails quietly. */
function held<T>(answer: Promise<T>): Promise<T> {
  answer.catch(() => undefined);
  return answer;
}

/** Starts the session check and the overview read; only inside the desktop shell. */
export function startEarlyCalls(): void {
  if (!isDesktop || started) return;
  started = true;
  sessionStore.start();
  overview = held(shellOverview());
}

/** The overview read under way since the page's start, once; else nothing. */
export function takeEarlyOverview(): Promise<Overview> | null {
  const taken = overview;
  overview = null;
  return taken;
}
