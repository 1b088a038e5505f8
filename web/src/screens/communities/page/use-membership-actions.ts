// Running the page's membership actions, one at a time: sign-in and an unverified e-mail send
// nothing; a success reloads the record with the result in the status line, or, after leaving a
// secret community, puts it in the hub's flash and goes back to the list; a failure shows its
// message in the danger tone.
import { useRef, useState } from 'react';
import { pickText } from '../../../i18n/text';
import type { CommunityDetail } from '../../../ipc/community-types';
import { toSiteError } from '../../../ipc/site-call';
import type { SessionGate } from '../../../ipc/session-store';
import { communityErrorText } from '../../../shell/site-kit';
import { changeMembership } from '../community-calls';
import { leavesPage, membershipActionOf, resultText, type PageAction } from './community-relation';

export interface StatusLine {
  text: string;
  tone: 'danger' | null;
}

export interface MembershipActionsOptions {
  community: CommunityDetail | null;
  gate: SessionGate;
  requestSignIn: () => void;
  requestVerification: () => void;
  reload: () => void;
  flash: (text: string) => void;
  back: () => void;
}

export interface MembershipActions {
  busy: PageAction | null;
  status: StatusLine | null;
  clearStatus: () => void;
  leaving: boolean;
  askLeave: () => void;
  closeLeave: () => void;
  run: (action: PageAction) => void;
}

export function useMembershipActions(options: MembershipActionsOptions): MembershipActions {
  const [busy, setBusy] = useState<PageAction | null>(null);
  const [status, setStatus] = useState<StatusLine | null>(null);
  const [leaving, setLeaving] = useState(false);
  const running = useRef(false);
  const latest = useRef(options);
  latest.current = options;

  const run = (action: PageAction) => {
    const { community, gate } = latest.current;
    if (running.current || community === null) return;
    if (action === 'sign-in') {
      latest.current.requestSignIn();
      return;
    }
    if (gate === 'verify') {
      latest.current.requestVerification();
      setStatus({ text: pickText('Verify your email to join communities.', 'Topluluklara katılmak için e-postanı doğrula.'), tone: null });
      return;
    }
    const sent = membershipActionOf(action);
    if (sent === null) return;
    running.current = true;
    setBusy(action);
    setStatus(null);
    changeMembership(community.id, sent).then(
      (answered) => {
        running.current = false;
        setBusy(null);
        setLeaving(false);
        const text = resultText(action, answered);
        if (leavesPage(action, community.visibility)) {
          latest.current.flash(text);
          latest.current.back();
          return;
        }
        latest.current.reload();
        setStatus({ text, tone: null });
      },
      (failure: unknown) => {
        running.current = false;
        setBusy(null);
        const error = toSiteError(failure);
        if (error.kind === 'unauthenticated') latest.current.requestSignIn();
        if (error.kind === 'emailUnverified') latest.current.requestVerification();
        setStatus({ text: communityErrorText(error, 'join'), tone: 'danger' });
      },
    );
  };

  return {
    busy,
    status,
    clearStatus: () => setStatus(null),
    leaving,
    askLeave: () => setLeaving(true),
    closeLeave: () => setLeaving(false),
    run,
  };
}
