// Before a site action: answers at once when the user may act, else asks for the sign-in and,
// when a verified e-mail is needed, the verification, and answers how that ended.
import { pickText } from '../../i18n/text';
import { sessionStore, type SessionStore } from '../../ipc/session-store';

/** The frame's requests that a site screen hands on. */
export interface SignInAsks {
  requestSignIn: (reason?: string) => Promise<boolean>;
  requestVerification: (reason?: string) => Promise<boolean>;
}

export async function ensureSignedIn(
  asks: SignInAsks,
  needsVerified: boolean,
  reason?: string,
  store: SessionStore = sessionStore,
): Promise<boolean> {
  const user = () => {
    const snapshot = store.snapshot();
    return snapshot.status === 'signed-in' ? snapshot.user : null;
  };
  if (user() === null) {
    const signedIn = await asks.requestSignIn(reason ?? pickText('Sign in to continue.', 'Devam etmek için giriş yap.'));
    if (!signedIn || user() === null) return false;
  }
  if (!needsVerified || user()?.emailVerified === true) return true;
  const verified = await asks.requestVerification(
    reason ?? pickText('Verify your email to continue.', 'Devam etmek için e-postanı doğrula.'),
  );
  return verified && user()?.emailVerified === true;
}
