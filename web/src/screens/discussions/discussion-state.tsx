// The state the discussion blocks of one view share: the votes with their optimistic toggle, the
// replies sent in this visit, the sign-in or verify notice raised by a vote and a short flash
// line. The view that holds it shows the notice and the flash; the blocks read it from context.
import { createContext, useCallback, useContext, useEffect, useMemo, useRef, useState } from 'react';
import { pickText } from '../../i18n/text';
import { toSiteError } from '../../ipc/site-call';
import { sessionStore, type SessionGate, type SessionStore } from '../../ipc/session-store';
import { useSessionGate } from '../../shell/site-kit/session-gate';
import type { DiscussionNotice, DiscussionShared, DiscussionWriter, LocalReply, ReportTarget, VoteEntry, VoteKind } from './discussion-model';
import { localReplyId } from './discussion-text';
import { postErrorOutcome, waitText } from './post-outcome';

export const FLASH_MS = 6000;

export interface DiscussionStateInput {
  writer: DiscussionWriter;
  onSignIn?: () => void;
  onReport?: (target: ReportTarget) => void;
  store?: SessionStore;
}

export interface DiscussionStateValue {
  shared: DiscussionShared & { settle: (key: string, loaded: readonly string[]) => void };
  notice: DiscussionNotice;
  setNotice: (notice: DiscussionNotice) => void;
  flash: string;
  setFlash: (text: string) => void;
}

type Votes = Record<string, VoteEntry>;
type Locals = Record<string, readonly LocalReply[]>;

function voteFailureText(error: ReturnType<typeof toSiteError>): string | 'signin' | 'verify' {
  const outcome = postErrorOutcome(error);
  if (outcome.kind === 'signin' || outcome.kind === 'verify') return outcome.kind;
  if (error.kind === 'forbidden' && error.code === 'uye') {
    return pickText('Your vote was not saved: join this community to vote.', 'Oyun kaydedilmedi: oy vermek için topluluğa katıl.');
  }
  if (outcome.kind === 'rate') {
    const wait = waitText(outcome.retryAfter);
    return pickText(
      `Your vote was not saved: too many votes for now. Try again in ${wait}.`,
      `Oyun kaydedilmedi: şimdilik çok fazla oy. ${wait} sonra tekrar dene.`,
    );
  }
  return pickText(`Your vote was not saved. ${outcome.message}`, `Oyun kaydedilmedi. ${outcome.message}`);
}

export function useDiscussionState({ writer, onSignIn, onReport, store = sessionStore }: DiscussionStateInput): DiscussionStateValue {
  const gate = useSessionGate(store);
  const gateRef = useRef<SessionGate>(gate);
  gateRef.current = gate;
  const writerRef = useRef(writer);
  writerRef.current = writer;

  const [votes, setVotes] = useState<Votes>({});
  // Read and written at once, so a second press in the same frame sees the pending vote.
  const votesRef = useRef<Votes>({});
  const [local, setLocal] = useState<Locals>({});
  const [notice, setNotice] = useState<DiscussionNotice>(null);
  const [flash, setFlashText] = useState('');
  const flashTimer = useRef<ReturnType<typeof setTimeout> | null>(null);

  const setFlash = useCallback((text: string) => {
    if (flashTimer.current !== null) clearTimeout(flashTimer.current);
    setFlashText(text);
    flashTimer.current = text === '' ? null : setTimeout(() => setFlashText(''), FLASH_MS);
  }, []);
  useEffect(
    () => () => {
      if (flashTimer.current !== null) clearTimeout(flashTimer.current);
    },
    [],
  );

  useEffect(() => {
    if (gate === null) setNotice(null);
    else if (gate === 'verify') setNotice((current) => (current === 'signin' ? null : current));
  }, [gate]);

  const writeVote = useCallback((key: string, entry: VoteEntry) => {
    votesRef.current = { ...votesRef.current, [key]: entry };
    setVotes(votesRef.current);
  }, []);

  const vote = useCallback(
    (kind: VoteKind, id: string, current: { voted: boolean; votes: number }) => {
      const shownGate = gateRef.current;
      if (shownGate === 'checking') return;
      if (shownGate === 'signin') {
        setNotice('signin');
        return;
      }
      if (shownGate === 'verify' && kind === 'topic') {
        setNotice('verify');
        return;
      }
      const key = `${kind}:${id}`;
      const known = votesRef.current[key];
      if (known?.pending) return;
      const base = known ? { voted: known.voted, votes: known.votes } : { voted: current.voted, votes: Math.max(0, current.votes) };
      const voted = !base.voted;
      writeVote(key, { voted, votes: Math.max(0, base.votes + (voted ? 1 : -1)), pending: true, base });
      writerRef.current.vote(kind, id).then(
        (answer) => writeVote(key, { voted: answer.voted === true, votes: Math.max(0, Number(answer.votes) || 0), pending: false, base }),
        (failure: unknown) => {
          writeVote(key, { ...base, pending: false, base });
          const said = voteFailureText(toSiteError(failure));
          if (said === 'signin' || said === 'verify') setNotice(said);
          else setFlash(said);
        },
      );
    },
    [setFlash, writeVote],
  );

  const send = useCallback<DiscussionShared['send']>(
    async (key, target, text) => {
      const localId = localReplyId();
      const name = store.snapshot().user?.name?.trim() || pickText('You', 'Sen');
      const entry: LocalReply = { id: localId, text, at: new Date().toISOString(), name, state: 'sending' };
      setLocal((all) => ({ ...all, [key]: [...(all[key] ?? []), entry] }));
      try {
        const created = await writerRef.current.comment({ target: target.target, text, kind: target.kind ?? null, parent: target.parent ?? null });
        setLocal((all) => ({
          ...all,
          [key]: (all[key] ?? []).map((reply) => (reply.id === localId ? { ...reply, id: created.id || localId, state: 'sent' } : reply)),
        }));
      } catch (failure) {
        setLocal((all) => ({ ...all, [key]: (all[key] ?? []).filter((reply) => reply.id !== localId) }));
        throw failure;
      }
    },
    [store],
  );

  const settle = useCallback((key: string, loaded: readonly string[]) => {
    const ids = new Set(loaded);
    setLocal((all) => {
      const kept = all[key];
      if (!kept?.some((reply) => reply.state === 'sent' && ids.has(reply.id))) return all;
      return { ...all, [key]: kept.filter((reply) => !(reply.state === 'sent' && ids.has(reply.id))) };
    });
  }, []);

  const shared = useMemo(
    () => ({ votes, vote, local, send, settle, ...(onSignIn ? { onSignIn } : {}), ...(onReport ? { onReport } : {}) }),
    [votes, vote, local, send, settle, onSignIn, onReport],
  );
  return { shared, notice, setNotice, flash, setFlash };
}

const DiscussionContext = createContext<DiscussionStateValue | null>(null);

export const DiscussionStateContext = DiscussionContext.Provider;

/** The shared state of the nearest discussion view; null outside one. */
export function useDiscussionContext(): DiscussionStateValue | null {
  return useContext(DiscussionContext);
}
