// The calls that the interface's first screen needs, sent as soon as the page's script runs and
// before anything is rendered: the session check and the workspace overview. The frame takes the
// overview under way instead of asking again, once.
import { desktopApi, isDesktop } from '../../ipc';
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
  overview = held(desktopApi.overview());
}

/** The overview read under way since the page's start, once; else nothing. */
export function takeEarlyOverview(): Promise<Overview> | null {
  const taken = overview;
  overview = null;
  return taken;
}
