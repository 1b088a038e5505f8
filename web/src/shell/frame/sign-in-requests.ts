// The frame's waiting sign-in requests: each screen that asks gets a promise, and all of them
// resolve together, in the order they were asked, when the dialog closes or reports an account.
import { pickText } from '../../i18n/text';
import { gateOf, type SessionSnapshot } from '../../ipc/session-store';
import type { SiteUser } from '../../ipc/types';

export type SignInStep = 'form' | 'verify';

export interface SignInRequest {
  reason?: string;
  step: SignInStep;
}

export interface SignInState {
  /** A user is signed in and admitted into the main frame. */
  user: SiteUser | null;
}

/**
 * The user a request may take as signed in: one admitted into the main frame whose session the
 * site still answers for. A session in error keeps the frame, but its screens ask for a sign-in,
 * and so does a request from them.
 */
export function signInStateOf(session: SessionSnapshot, entered: boolean): SignInState {
  return { user: entered && gateOf(session) !== 'signin' ? session.user : null };
}

export class SignInRequests {
  private waiting: Array<(granted: boolean) => void> = [];
  private open: SignInRequest | null = null;
  private readonly onChange: (request: SignInRequest | null) => void;

  constructor(onChange: (request: SignInRequest | null) => void) {
    this.onChange = onChange;
  }

  get request(): SignInRequest | null {
    return this.open;
  }

  signIn(state: SignInState, reason?: string): Promise<boolean> {
    if (state.user) return Promise.resolve(true);
    return this.wait({ reason, step: 'form' });
  }

  async verification(state: SignInState, reason?: string): Promise<boolean> {
    if (!state.user) {
      const user = await this.signInForUser(reason);
      return user?.emailVerified === true;
    }
    if (state.user.emailVerified) return true;
    return this.wait({ reason, step: 'verify' });
  }

  /** The dialog closed without an account: every waiting request is refused. */
  close(): void {
    this.settle(false);
  }

  /** The dialog reports an account; answers the toast to show, if any. */
  account(user: SiteUser | null): string | null {
    const step = this.open?.step ?? 'form';
    const granted = user !== null && (step !== 'verify' || user.emailVerified);
    this.lastUser = user;
    this.settle(granted);
    if (user && step !== 'verify') {
      const name = user.name || user.email;
      return pickText(`Signed in as ${name}.`, `${name} olarak giriş yapıldı.`);
    }
    return user?.emailVerified ? pickText('Email verified.', 'E-posta doğrulandı.') : null;
  }

  private lastUser: SiteUser | null = null;

  private async signInForUser(reason?: string): Promise<SiteUser | null> {
    const granted = await this.wait({ reason, step: 'form' });
    return granted ? this.lastUser : null;
  }

  private wait(request: SignInRequest): Promise<boolean> {
    return new Promise((resolve) => {
      this.waiting.push(resolve);
      this.open = request;
      this.onChange(request);
    });
  }

  private settle(granted: boolean): void {
    const waiting = this.waiting;
    this.waiting = [];
    this.open = null;
    this.onChange(null);
    for (const resolve of waiting) resolve(granted);
  }
}
