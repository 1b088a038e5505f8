// One community's chat while its panel is shown: the first load (a new generation each time, so
// that late answers of an earlier one are dropped), the read mark, the poll after the newest
// confirmed message (every 8 s, every 30 s once quiet for two minutes, never while the window is
// hidden and once at once when it is shown again), earlier messages, sending with local entries,
// the slow-mode block and its countdown, the author's own deletes and the members loaded once for
// mention suggestions. The owner and the chat's moderators are not held by slow mode: the site
// lets them through, so the panel does not block them either.
import { useCallback, useEffect, useRef, useState } from 'react';
import { pickText } from '../../../i18n/text';
import type { ChatMessage, ChatPage, CommunityMember, CommunityMemberPage } from '../../../ipc/community-types';
import { toSiteError } from '../../../ipc/site-call';
import type { SiteErrorRecord } from '../../../ipc/site-errors';
import { communityErrorText } from '../../../shell/site-kit';
import { deleteChatMessage, loadChat, loadMembers, markChatRead, sendChat } from '../community-calls';
import {
  CHAT_TEXT_LIMIT,
  DELETE_CHECK_MS,
  isConfirmed,
  mayDeleteOwn,
  mergeChat,
  newestConfirmedId,
  oldestConfirmedId,
  pollDelay,
  slowBlockFromHistory,
  slowSeconds,
  unlistedMessages,
  type ChatEntry,
  type LocalChatEntry,
} from './chat-model';

export interface ChatCalls {
  page: (community: string, after: number | null, before: number | null) => Promise<ChatPage>;
  send: (community: string, text: string) => Promise<ChatMessage>;
  read: (community: string, last: number) => Promise<unknown>;
  remove: (community: string, message: number) => Promise<unknown>;
  members: (community: string) => Promise<CommunityMemberPage>;
}

export const siteChatCalls: ChatCalls = {
  page: loadChat,
  send: sendChat,
  read: markChatRead,
  remove: deleteChatMessage,
  members: (community) => loadMembers(community, null),
};

export interface ChatSettings {
  communityId: string;
  /** The community's slow seconds as its page knows them; the chat's answers update them. */
  slow: number | null;
  canWrite: boolean;
  /** The signed-in user owns the community. */
  isOwner: boolean;
}

/** How the list should scroll after its next change. */
export type ScrollAsk = 'end' | 'divider' | 'keep' | null;

export type SendGate = 'signin' | 'verify' | null;

export interface ChatState {
  status: 'loading' | 'ready' | 'error';
  failure: SiteErrorRecord | null;
  entries: readonly ChatEntry[];
  more: boolean;
  /** The read mark of the first load: where the divider goes. */
  mark: number;
  /** Messages of others arrived while the reader was scrolled up. */
  unseen: boolean;
  loadingEarlier: boolean;
  announcement: string;
  slow: number;
  /** The site's moderator flag of the user for this chat. */
  moderator: boolean;
  /** Until when slow mode blocks sending (ms since 1970); 0 when it does not. */
  blockedUntil: number;
  /** The clock of the countdown and of the delete buttons. */
  now: number;
  /** The gate a failed send asked for. */
  sendGate: SendGate;
  members: readonly CommunityMember[];
}

export interface CommunityChat extends ChatState {
  /** Whether slow mode applies to the user at all. */
  slowApplies: boolean;
  reload: () => void;
  earlier: () => void;
  /** Sends the composer's text; answers whether it went into the list. */
  send: (text: string) => boolean;
  retry: (entryId: string) => void;
  discard: (entryId: string) => void;
  /** Deletes an own message; answers the error text, or null once it is gone. */
  deleteOwn: (message: number) => Promise<string | null>;
  /** Drops a message a moderator deleted. */
  dropMessage: (message: number) => void;
  /** The reader reached the bottom: the jump button goes. */
  caughtUp: () => void;
  /** The first "@" typed: the members' first page, once. */
  wantMembers: () => void;
  /** Written by the list: whether the reader is at the bottom. */
  reader: { current: { atBottom: boolean } };
  /** Read and cleared by the list after each change. */
  scrollAsk: { current: ScrollAsk };
}

const STOPPING_KINDS = new Set(['unauthenticated', 'forbidden', 'notFound']);

const isHidden = () => document.visibilityState === 'hidden';

function nextFrame(run: () => void): void {
  if (typeof requestAnimationFrame === 'function') requestAnimationFrame(run);
  else setTimeout(run, 16);
}

function arrivalText(message: ChatMessage): string {
  const name = message.sender?.name?.trim() ?? '';
  return name === '' ? pickText('New message.', 'Yeni mesaj geldi.') : pickText(`New message from ${name}.`, `${name} yeni mesaj yazdı.`);
}

function deleteFailureText(error: SiteErrorRecord): string {
  if (error.kind === 'notFound') {
    return pickText('This message can no longer be deleted: the two minutes have passed.', 'Bu mesaj artık silinemiyor: iki dakika geçti.');
  }
  if (error.kind === 'forbidden') {
    return pickText('Messages cannot be deleted while this community is under review.', 'Topluluk incelemedeyken mesajlar silinemez.');
  }
  return communityErrorText(error, 'chat');
}

export function useCommunityChat(settings: ChatSettings, calls: ChatCalls = siteChatCalls): CommunityChat {
  const [state, setState] = useState<ChatState>(() => ({
    status: 'loading',
    failure: null,
    entries: [],
    more: false,
    mark: 0,
    unseen: false,
    loadingEarlier: false,
    announcement: '',
    slow: slowSeconds(settings.slow, 0),
    moderator: false,
    blockedUntil: 0,
    now: Date.now(),
    sendGate: null,
    members: [],
  }));
  const { communityId } = settings;
  const outside = useRef({ settings, calls });
  outside.current = { settings, calls };
  const entries = useRef<readonly ChatEntry[]>([]);
  const generation = useRef(0);
  const ready = useRef(false);
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const polling = useRef(false);
  const lastActivity = useRef(Date.now());
  const lastMarkSent = useRef(0);
  const slow = useRef(state.slow);
  const moderator = useRef(false);
  const blockedUntil = useRef(0);
  const counter = useRef(0);
  const earlierRunning = useRef(false);
  const membersAsked = useRef(false);
  const reader = useRef({ atBottom: true });
  const scrollAsk = useRef<ScrollAsk>(null);

  const patch = useCallback((change: Partial<ChatState>) => setState((current) => ({ ...current, ...change })), []);
  const setEntries = useCallback(
    (next: readonly ChatEntry[]) => {
      entries.current = next;
      patch({ entries: next });
    },
    [patch],
  );
  const slowApplies = useCallback(() => slow.current > 0 && !moderator.current && !outside.current.settings.isOwner, []);
  const block = useCallback(
    (until: number) => {
      blockedUntil.current = until;
      patch({ blockedUntil: until, now: Date.now() });
    },
    [patch],
  );
  const announce = useCallback(
    (text: string) => {
      const asked = generation.current;
      patch({ announcement: '' });
      nextFrame(() => {
        if (generation.current === asked) patch({ announcement: text });
      });
    },
    [patch],
  );

  const clearTimer = () => {
    if (timer.current !== null) clearTimeout(timer.current);
    timer.current = null;
  };

  const markRead = useCallback(() => {
    const newest = newestConfirmedId(entries.current);
    if (newest <= lastMarkSent.current || isHidden()) return;
    lastMarkSent.current = newest;
    outside.current.calls.read(outside.current.settings.communityId, newest).catch(() => undefined);
  }, []);

  const takeSlow = useCallback(
    (answer: number | null | undefined) => {
      const next = slowSeconds(answer, slow.current);
      if (next === slow.current) return;
      slow.current = next;
      patch({ slow: next });
      if (next === 0 && blockedUntil.current !== 0) block(0);
    },
    [patch, block],
  );

  /** New messages of a poll (or of the look after a lost send answer) into the list. */
  const takeNew = useCallback(
    (items: readonly ChatMessage[]) => {
      const fresh = unlistedMessages(entries.current, items);
      if (fresh.length === 0) return;
      const atBottom = reader.current.atBottom;
      if (atBottom) scrollAsk.current = 'end';
      setEntries(mergeChat(entries.current, fresh));
      lastActivity.current = Date.now();
      markRead();
      const fromOthers = fresh.filter((message) => !message.mine);
      const last = fromOthers.at(-1);
      if (last === undefined) return;
      if (!atBottom) patch({ unseen: true });
      announce(arrivalText(last));
    },
    [announce, markRead, patch, setEntries],
  );

  const pollRef = useRef<() => void>(() => undefined);
  const schedule = useCallback(() => {
    clearTimer();
    if (!ready.current || isHidden()) return;
    timer.current = setTimeout(() => pollRef.current(), pollDelay(lastActivity.current, Date.now()));
  }, []);

  const poll = useCallback(async () => {
    clearTimer();
    if (!ready.current || polling.current) return;
    const asked = generation.current;
    polling.current = true;
    try {
      const answer = await outside.current.calls.page(outside.current.settings.communityId, newestConfirmedId(entries.current), null);
      if (generation.current !== asked) return;
      takeSlow(answer.slow);
      takeNew(answer.items);
    } catch (failure) {
      if (generation.current !== asked) return;
      const error = toSiteError(failure);
      if (STOPPING_KINDS.has(error.kind)) {
        ready.current = false;
        patch({ status: 'error', failure: error });
        return;
      }
    } finally {
      if (generation.current === asked) polling.current = false;
    }
    schedule();
  }, [patch, schedule, takeNew, takeSlow]);
  pollRef.current = () => void poll();

  const load = useCallback(() => {
    generation.current += 1;
    const asked = generation.current;
    ready.current = false;
    polling.current = false;
    earlierRunning.current = false;
    clearTimer();
    patch({ status: 'loading', failure: null, unseen: false, loadingEarlier: false });
    outside.current.calls.page(communityId, null, null).then(
      (answer) => {
        if (generation.current !== asked) return;
        const now = Date.now();
        const listed = mergeChat([], answer.items);
        const mark = answer.lastRead ?? 0;
        entries.current = listed;
        lastMarkSent.current = mark;
        slow.current = slowSeconds(answer.slow, slow.current);
        moderator.current = answer.moderator === true;
        blockedUntil.current = slowApplies() ? slowBlockFromHistory(listed, slow.current, now) : 0;
        lastActivity.current = now;
        scrollAsk.current = 'divider';
        ready.current = true;
        patch({
          status: 'ready',
          entries: listed,
          more: answer.more,
          mark,
          slow: slow.current,
          moderator: moderator.current,
          blockedUntil: blockedUntil.current,
          now,
        });
        markRead();
        schedule();
      },
      (failure: unknown) => {
        if (generation.current === asked) patch({ status: 'error', failure: toSiteError(failure) });
      },
    );
  }, [communityId, markRead, patch, schedule, slowApplies]);

  useEffect(() => {
    load();
    return () => {
      generation.current += 1;
      ready.current = false;
      clearTimer();
    };
  }, [load]);

  // The window hidden stops the poll; shown again, it marks read and polls at once.
  useEffect(() => {
    const onVisibility = () => {
      if (isHidden()) {
        clearTimer();
      } else if (ready.current) {
        markRead();
        void poll();
      }
    };
    document.addEventListener('visibilitychange', onVisibility);
    return () => document.removeEventListener('visibilitychange', onVisibility);
  }, [markRead, poll]);

  // The countdown, every second while it runs.
  useEffect(() => {
    if (state.blockedUntil === 0) return;
    const tick = setInterval(() => {
      const now = Date.now();
      if (now >= blockedUntil.current) {
        blockedUntil.current = 0;
        patch({ blockedUntil: 0, now });
      } else {
        patch({ now });
      }
    }, 1000);
    return () => clearInterval(tick);
  }, [state.blockedUntil, patch]);

  // The delete buttons of the author's messages, checked again every 15 s while one is shown.
  const deletable = state.entries.some((entry) => mayDeleteOwn(entry, settings.canWrite, state.now));
  useEffect(() => {
    if (!deletable) return;
    const tick = setInterval(() => patch({ now: Date.now() }), DELETE_CHECK_MS);
    return () => clearInterval(tick);
  }, [deletable, patch]);

  const deliver = useCallback(
    async (entry: LocalChatEntry) => {
      const asked = generation.current;
      const { calls: call, settings: given } = outside.current;
      const newestAtSend = newestConfirmedId(entries.current);
      const confirmed = (message: ChatMessage) => {
        setEntries(mergeChat(entries.current.filter((each) => each.id !== entry.id), [message]));
        lastMarkSent.current = Math.max(lastMarkSent.current, message.id);
        lastActivity.current = Date.now();
        schedule();
        if (slowApplies()) {
          block(Date.now() + slow.current * 1000);
          announce(pickText(`Slow mode: your next message can go in ${slow.current} seconds.`, `Yavaş mod: sıradaki mesajın ${slow.current} saniye sonra gidebilir.`));
        }
      };
      try {
        const sent = await call.send(given.communityId, entry.text);
        if (generation.current === asked) confirmed(sent);
        return;
      } catch (failure) {
        if (generation.current !== asked) return;
        const error = toSiteError(failure);
        // A 2xx answer without its message: the site may have stored it, and a retry would post
        // it twice. One look after the newest message of the time of sending tells.
        if (error.kind === 'server' && error.code === 'bad-response') {
          try {
            const answer = await call.page(given.communityId, newestAtSend, null);
            if (generation.current !== asked) return;
            const arrived = answer.items.find((item) => item.mine && item.id > newestAtSend && item.text === entry.text);
            if (arrived !== undefined) {
              takeNew(answer.items.filter((item) => item.id !== arrived.id));
              confirmed(arrived);
              return;
            }
          } catch {
            // The look failed as well: the message is offered for a retry.
          }
          if (generation.current !== asked) return;
        }
        let text: string;
        if (error.kind === 'rateLimited' && slowApplies()) {
          block(Date.now() + Math.max(1, error.retryAfter ?? 0) * 1000);
          text = pickText(
            'Slow mode is on: this message waits until the count ends. Then try again.',
            'Yavaş mod açık: bu mesaj sayaç bitene kadar bekler. Sonra yeniden dene.',
          );
        } else {
          text = communityErrorText(error, 'chat');
        }
        if (error.kind === 'unauthenticated') patch({ sendGate: 'signin' });
        if (error.kind === 'emailUnverified') patch({ sendGate: 'verify' });
        setEntries(entries.current.map((each) => (each.id === entry.id ? { ...entry, pending: false, error: text } : each)));
      }
    },
    [announce, block, patch, schedule, setEntries, slowApplies, takeNew],
  );

  const blocked = () => blockedUntil.current > Date.now();

  const send = useCallback(
    (text: string): boolean => {
      const trimmed = text.trim();
      if (trimmed === '' || trimmed.length > CHAT_TEXT_LIMIT || blocked() || !ready.current) return false;
      counter.current += 1;
      const entry: LocalChatEntry = { id: `t${counter.current}`, text: trimmed, at: new Date().toISOString(), mine: true, sender: null, pending: true, error: null };
      scrollAsk.current = 'end';
      setEntries([...entries.current, entry]);
      patch({ sendGate: null });
      void deliver(entry);
      return true;
    },
    [deliver, patch, setEntries],
  );

  const retry = useCallback(
    (entryId: string) => {
      const found = entries.current.find((each) => each.id === entryId);
      if (found === undefined || isConfirmed(found) || found.pending || blocked()) return;
      const entry: LocalChatEntry = { ...found, pending: true, error: null };
      scrollAsk.current = 'end';
      setEntries(entries.current.map((each) => (each.id === entryId ? entry : each)));
      patch({ sendGate: null });
      void deliver(entry);
    },
    [deliver, patch, setEntries],
  );

  const discard = useCallback(
    (entryId: string) => setEntries(entries.current.filter((each) => each.id !== entryId || isConfirmed(each))),
    [setEntries],
  );

  const earlier = useCallback(() => {
    const oldest = oldestConfirmedId(entries.current);
    if (oldest === 0 || earlierRunning.current || !ready.current) return;
    const asked = generation.current;
    earlierRunning.current = true;
    patch({ loadingEarlier: true });
    outside.current.calls.page(outside.current.settings.communityId, null, oldest).then(
      (answer) => {
        if (generation.current !== asked) return;
        earlierRunning.current = false;
        scrollAsk.current = 'keep';
        entries.current = mergeChat(entries.current, answer.items);
        patch({ entries: entries.current, more: answer.more, loadingEarlier: false });
      },
      () => {
        if (generation.current !== asked) return;
        earlierRunning.current = false;
        patch({ loadingEarlier: false });
      },
    );
  }, [patch]);

  const deleteOwn = useCallback(
    async (message: number): Promise<string | null> => {
      const asked = generation.current;
      try {
        await outside.current.calls.remove(outside.current.settings.communityId, message);
        if (generation.current === asked) {
          setEntries(entries.current.filter((each) => each.id !== message));
          announce(pickText('Message deleted.', 'Mesaj silindi.'));
        }
        return null;
      } catch (failure) {
        return deleteFailureText(toSiteError(failure));
      }
    },
    [announce, setEntries],
  );

  const dropMessage = useCallback((message: number) => setEntries(entries.current.filter((each) => each.id !== message)), [setEntries]);

  const caughtUp = useCallback(() => setState((current) => (current.unseen ? { ...current, unseen: false } : current)), []);

  const wantMembers = useCallback(() => {
    if (membersAsked.current) return;
    membersAsked.current = true;
    const asked = generation.current;
    outside.current.calls.members(outside.current.settings.communityId).then(
      (page) => {
        if (generation.current === asked) patch({ members: page.items });
      },
      () => undefined,
    );
  }, [patch]);

  return {
    ...state,
    slowApplies: state.slow > 0 && !state.moderator && !settings.isOwner,
    reload: load,
    earlier,
    send,
    retry,
    discard,
    deleteOwn,
    dropMessage,
    caughtUp,
    wantMembers,
    reader,
    scrollAsk,
  };
}
