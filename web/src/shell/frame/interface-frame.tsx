// The root of the interface: loads the workspace, waits for the first session answer, then
// shows the entry screen or the main frame; the splash, the update overlay and the toast layer
// stay for the page's whole life.
import { useDeferredValue, useEffect, useMemo, useRef, useState, useSyncExternalStore } from 'react';
import { isDesktop } from '../../ipc';
import { sessionStore, type SessionStore } from '../../ipc/session-store';
import { pickText } from '../../i18n/text';
import { useLanguage } from '../../i18n/language';
import { showToast } from '../toast-channel';
import { ToastLayer } from '../toast-layer';
import type { AccountRecord } from '../topbar/account-menu';
import { MainFrame } from './main-frame';
import { watchSession, type SessionWatch } from './session-watch';
import { SignInRequests, signInStateOf, type SignInRequest } from './sign-in-requests';
import { useSlots } from './slot-contract';
import { useExperience } from './use-experience';
import { useWorkspace } from './use-workspace';
import { REDUCED_MOTION_QUERY } from '../motion';

const PREVIEW_SESSION_KEY = 'zuv.desktop.preview-session';

function useSystemReducedMotion(): boolean {
  const [reduced, setReduced] = useState(() => window.matchMedia?.(REDUCED_MOTION_QUERY).matches ?? false);
  useEffect(() => {
    const query = window.matchMedia?.(REDUCED_MOTION_QUERY);
    if (!query) return undefined;
    const update = () => setReduced(query.matches);
    query.addEventListener('change', update);
    return () => query.removeEventListener('change', update);
  }, []);
  return reduced;
}

export interface InterfaceFrameProps {
  /** The account store; the page's own by default. */
  session?: SessionStore;
}

export function InterfaceFrame({ session: givenSession }: InterfaceFrameProps) {
  useLanguage();
  const [session] = useState(() => givenSession ?? sessionStore);
  const snapshot = useSyncExternalStore(session.subscribe, session.snapshot, session.snapshot);
  const workspace = useWorkspace(snapshot);
  const slots = useSlots();
  const experience = useExperience();
  // An item install under way holds the update back: the stand-in's jobs when a gallery gives
  // some, else the frame's own queue.
  const jobStatuses = (slots.useInstallJobs()?.jobs ?? workspace.queue.jobs).map((job) => job.status);
  slots.useUpdateController(jobStatuses.some((status) => status === 'running' || status === 'waiting'));
  const reducedMotion = useSystemReducedMotion() || experience.record.motion === 'reduced';
  const [pending, setPending] = useState(true);
  const [entered, setEntered] = useState(false);
  const [preview, setPreview] = useState(false);
  const [, setSignInRequest] = useState<SignInRequest | null>(null);
  const signIn = useMemo(() => new SignInRequests(setSignInRequest), []);
  const watch = useRef<SessionWatch>({ lastEmail: null, ownSignOut: false });

  useEffect(() => {
    try {
      sessionStorage.removeItem(PREVIEW_SESSION_KEY);
    } catch {
      // Storage refused: nothing to remove.
    }
    void workspace.load();
    // The workspace loads once when the frame mounts; later loads are the user's retries.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  // The session gate: the first answer clears the pending flag and admits a signed-in user.
  if (pending && (snapshot.user !== null || snapshot.status !== 'signing-in')) {
    setPending(false);
    if (snapshot.user) setEntered(true);
  }

  useEffect(() => {
    const change = watchSession(watch.current, snapshot, entered);
    watch.current = change.watch;
    if (!change.lost) return;
    if (change.announce) showToast(pickText('Signed out. Please sign in again.', 'Oturum kapandı. Lütfen yeniden giriş yap.'));
    setEntered(false);
    signIn.close();
  }, [snapshot, entered, signIn]);

  const user = snapshot.user;
  const signedIn = user !== null && entered;
  const credits = snapshot.me?.credits?.total;
  const offline = snapshot.error?.kind === 'offline' || snapshot.error?.kind === 'timeout';
  const showPreview = preview && !isDesktop;
  const previewName = pickText('Local preview', 'Yerel önizleme');
  const account: AccountRecord | null = useMemo(
    () =>
      user && signedIn
        ? {
            name: user.name || (user.email.split('@')[0] ?? ''),
            email: user.email,
            verified: user.emailVerified,
            credits: typeof credits === 'number' ? credits : undefined,
            offline,
          }
        : showPreview
          ? { name: previewName, email: '', preview: true }
          : null,
    [user, signedIn, credits, offline, showPreview, previewName],
  );
  // The main frame is large: it comes up as a deferred render, in slices between which the
  // splash's frames go out, and not in one long task when the session answers. That holds for
  // the first render too: the session check leaves as the page's script starts and its answer
  // can be in before the frame first renders, so the first render shows no account.
  const shownAccount = useDeferredValue(account, null);

  const signInState = signInStateOf(snapshot, entered);
  const signOut = async () => {
    if (preview && !user) {
      setPreview(false);
      return;
    }
    watch.current = { ...watch.current, ownSignOut: true };
    await session.logout().catch(() => undefined);
    setEntered(false);
    setPreview(false);
  };

  return (
    <>
      {shownAccount ? (
        <MainFrame
          workspace={workspace}
          account={shownAccount}
          signIn={signIn}
          requestSignIn={(reason) => signIn.signIn(signInState, reason)}
          requestVerification={(reason) => signIn.verification(signInState, reason)}
          onSignOut={signOut}
          reducedMotion={reducedMotion}
          onExperience={experience.update}
          motion={experience.record.motion}
          onMotion={experience.setMotion}
        />
      ) : pending || account ? null : (
        <slots.EntryScreen
          account={() => {
            setEntered(true);
            setPreview(false);
          }}
          preview={isDesktop ? undefined : () => setPreview(true)}
          theme={workspace.theme}
          onToggleTheme={workspace.toggleTheme}
          store={session}
        />
      )}
      <slots.Splash ready={account ? !workspace.loading : !pending} />
      <slots.UpdateOverlay />
      <ToastLayer />
    </>
  );
}
