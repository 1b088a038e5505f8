// Losing the session: the frame remembers the last signed-in user's e-mail; when the store then
// reports no user and "signed-out", the user leaves the main frame, and a session that ended by
// itself (not by this frame's own sign-out) is announced once.
import type { SessionSnapshot } from '../../ipc/session-store';

export interface SessionWatch {
  lastEmail: string | null;
  ownSignOut: boolean;
}

export interface SessionChange {
  watch: SessionWatch;
  /** The session ended: leave the main frame and refuse every waiting sign-in request. */
  lost: boolean;
  /** Show "Signed out. Please sign in again.". */
  announce: boolean;
}

export function watchSession(watch: SessionWatch, session: SessionSnapshot, entered: boolean): SessionChange {
  if (session.user) return { watch: { ...watch, lastEmail: session.user.email }, lost: false, announce: false };
  if (watch.lastEmail === null || session.status !== 'signed-out') return { watch, lost: false, announce: false };
  return {
    watch: { lastEmail: null, ownSignOut: false },
    lost: true,
    announce: entered && !watch.ownSignOut,
  };
}
