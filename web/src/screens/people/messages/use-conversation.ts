// One open conversation: its first load, the poll after the newest confirmed message (every 8 s,
// every 30 s once quiet for two minutes, never while the window is hidden, once at once when it
// is shown again), earlier messages, replies with their local entries, undo, the request's
// actions and reports. Once the view closes the timers stop and late answers are dropped.
import { useCallback, useEffect, useRef, useState } from 'react';
import { pickText } from '../../../i18n/text';
import type { DirectMessage, LastMessage, SentMessage, Thread } from '../../../ipc/message-types';
import { siteCall, toSiteError } from '../../../ipc/site-call';
import type { ReportReason } from '../../../shell/site-kit';
import { peopleErrorText } from '../people-error-text';
import {
  arrivedReply,
  CLOCK_TICK_MS,
  localEntry,
  mergeEntries,
  newestConfirmedId,
  newMessages,
  oldestConfirmedId,
  pollDelay,
  type LocalEntry,
  type MessageEntry,
} from './message-entries';
import { messagesErrorText } from './messages-error-text';

export type ConversationAction = 'kabul' | 'sil' | 'engelle';

export interface ConversationCalls {
  thread: (id: number, after: number | null, before: number | null) => Promise<Thread>;
  reply: (id: number, text: string) => Promise<SentMessage>;
  act: (id: number, action: ConversationAction | 'okundu') => Promise<unknown>;
  undo: (id: number, message: number) => Promise<unknown>;
  report: (id: number, message: number | null, reason: ReportReason, note: string | null) => Promise<unknown>;
}

export const siteConversationCalls: ConversationCalls = {
  thread: (id, after, before) => siteCall('site_messages_thread', { id, after, before }),
  reply: (id, text) => siteCall('site_messages_reply', { id, text }),
  act: (id, action) => siteCall('site_messages_act', { id, action }),
  undo: (id, message) => siteCall('site_messages_undo', { id, message }),
  report: (id, message, reason, note) => siteCall('site_messages_report', { id, message, reason, note }),
};

export interface ConversationHooks {
  onBack: () => void;
  onActivity: (id: number, last: LastMessage) => void;
  onRead: (id: number) => void;
  onGone: (id: number) => void;
  onAccepted: () => void;
}

export interface ConversationPage {
  refreshNotifications: () => void;
  flash: (text: string) => void;
  /** The write gate: signed in with a verified email. */
  mayWrite: () => Promise<boolean>;
}

export interface Note {
  text: string;
  danger: boolean;
}

export type ConfirmKind = 'delete' | 'block';

export interface ConversationState {
  thread: Thread | null;
  loadError: string | null;
  entries: readonly MessageEntry[];
  more: boolean;
  loadingEarlier: boolean;
  note: Note;
  dialog: ConfirmKind | null;
  dialogError: string;
  running: ConversationAction | null;
  /** The report being written: the whole conversation (null) or one message's id. */
  reporting: { message: number | null } | null;
  now: number;
}

export interface Conversation extends ConversationState {
  send: (text: string) => Promise<boolean>;
  retry: (entryId: string) => void;
  earlier: () => void;
  undo: (message: number) => void;
  act: (action: ConversationAction) => void;
  openDialog: (kind: ConfirmKind | null) => void;
  openReport: (message: number | null | undefined) => void;
  sendReport: (reason: ReportReason, note: string) => Promise<unknown>;
  reported: (text: string) => void;
  /** Set before earlier messages are merged, to keep the same messages in view. */
  stick: { current: boolean };
}

const NO_NOTE: Note = { text: '', danger: false };

function lastOf(message: DirectMessage, mine = message.mine): LastMessage {
  return { text: message.text, at: message.at, mine };
}

export function useConversation(id: number, hooks: ConversationHooks, page: ConversationPage, calls: ConversationCalls = siteConversationCalls): Conversation {
  const [state, setState] = useState<ConversationState>({
    thread: null,
    loadError: null,
    entries: [],
    more: false,
    loadingEarlier: false,
    note: NO_NOTE,
    dialog: null,
    dialogError: '',
    running: null,
    reporting: null,
    now: Date.now(),
  });
  const entries = useRef<readonly MessageEntry[]>([]);
  const alive = useRef(true);
  const loaded = useRef(false);
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const lastActivity = useRef(Date.now());
  const lastState = useRef('acik');
  const counter = useRef(0);
  const stick = useRef(true);
  const dialogOpen = useRef(false);
  const outside = useRef({ hooks, page, calls });
  outside.current = { hooks, page, calls };

  const patch = useCallback((change: Partial<ConversationState>) => setState((current) => ({ ...current, ...change })), []);
  const setEntries = useCallback(
    (next: readonly MessageEntry[]) => {
      entries.current = next;
      patch({ entries: next });
    },
    [patch],
  );

  const clearTimer = () => {
    if (timer.current !== null) clearTimeout(timer.current);
    timer.current = null;
  };

  const markRead = useCallback(() => {
    const { calls: call, page: shown } = outside.current;
    call.act(id, 'okundu').then(
      () => shown.refreshNotifications(),
      () => undefined,
    );
  }, [id]);

  const pollRef = useRef<() => void>(() => undefined);

  const schedule = useCallback(() => {
    clearTimer();
    if (!alive.current || document.visibilityState === 'hidden') return;
    timer.current = setTimeout(() => pollRef.current(), pollDelay(lastActivity.current, Date.now()));
  }, []);

  const close = useCallback(() => {
    alive.current = false;
    clearTimer();
  }, []);

  const poll = useCallback(async () => {
    clearTimer();
    if (!alive.current) return;
    try {
      const answer = await outside.current.calls.thread(id, newestConfirmedId(entries.current), null);
      if (!alive.current) return;
      const fresh = newMessages(entries.current, answer.items);
      if (answer.state !== lastState.current) {
        lastState.current = answer.state;
        setState((current) => (current.thread === null ? current : { ...current, thread: { ...current.thread, state: answer.state } }));
      }
      const last = fresh[fresh.length - 1];
      if (last !== undefined) {
        setEntries(mergeEntries(entries.current, fresh));
        lastActivity.current = Date.now();
        if (lastState.current !== 'istek' && fresh.some((message) => !message.mine)) markRead();
        outside.current.hooks.onActivity(id, lastOf(last));
      }
    } catch (failure) {
      if (!alive.current) return;
      if (toSiteError(failure).kind === 'notFound') {
        close();
        outside.current.hooks.onGone(id);
        return;
      }
    }
    schedule();
  }, [id, markRead, schedule, setEntries, close]);
  pollRef.current = () => void poll();

  // Opening.
  useEffect(() => {
    alive.current = true;
    outside.current.calls.thread(id, null, null).then(
      (thread) => {
        if (!alive.current) return;
        loaded.current = true;
        lastState.current = thread.state;
        lastActivity.current = Date.now();
        entries.current = mergeEntries([], thread.items);
        patch({ thread, entries: entries.current, more: thread.more });
        if (thread.state !== 'istek') {
          markRead();
          outside.current.hooks.onRead(id);
        }
        schedule();
      },
      (failure: unknown) => {
        if (alive.current) patch({ loadError: peopleErrorText(toSiteError(failure), 'list') });
      },
    );
    return close;
  }, [id, patch, markRead, schedule, close]);

  // The window hidden stops the timer; shown again, a poll runs at once.
  useEffect(() => {
    const onVisibility = () => {
      if (document.visibilityState === 'hidden') clearTimer();
      else if (alive.current && loaded.current) void poll();
    };
    document.addEventListener('visibilitychange', onVisibility);
    return () => document.removeEventListener('visibilitychange', onVisibility);
  }, [poll]);

  // The clock of the undo buttons.
  useEffect(() => {
    const tick = setInterval(() => patch({ now: Date.now() }), CLOCK_TICK_MS);
    return () => clearInterval(tick);
  }, [patch]);

  const failEntry = useCallback(
    (entry: LocalEntry, text: string) => {
      setEntries(entries.current.map((each) => (each.id === entry.id ? { ...entry, pending: false, failed: text } : each)));
      patch({ note: { text, danger: true } });
    },
    [patch, setEntries],
  );

  const deliver = useCallback(
    async (entry: LocalEntry): Promise<boolean> => {
      const newestAtSend = newestConfirmedId(entries.current);
      const { calls: call, hooks: hook } = outside.current;
      try {
        const sent = await call.reply(id, entry.text);
        if (!alive.current) return true;
        setEntries(mergeEntries(entries.current.filter((each) => each.id !== entry.id), [sent.message]));
        lastActivity.current = Date.now();
        schedule();
        hook.onActivity(id, lastOf(sent.message, true));
        return true;
      } catch (failure) {
        const error = toSiteError(failure);
        if (!alive.current) return false;
        // A reply whose 2xx answer could not be read may be stored: look before offering Retry.
        if (error.kind === 'server' && error.code === 'bad-response') {
          try {
            const answer = await call.thread(id, newestAtSend, null);
            if (!alive.current) return false;
            const arrived = arrivedReply(answer.items, entry.text, newestAtSend);
            if (arrived !== null) {
              setEntries(mergeEntries(entries.current.filter((each) => each.id !== entry.id), answer.items));
              lastActivity.current = Date.now();
              hook.onActivity(id, lastOf(arrived, true));
              return true;
            }
          } catch {
            // The look failed as well: the entry is offered for a retry.
          }
        }
        failEntry(entry, messagesErrorText(error));
        return false;
      }
    },
    [id, schedule, setEntries, failEntry],
  );

  const send = useCallback(
    async (text: string): Promise<boolean> => {
      if (!(await outside.current.page.mayWrite())) return false;
      counter.current += 1;
      const entry = localEntry(counter.current, text, Date.now());
      setEntries([...entries.current, entry]);
      stick.current = true;
      patch({ note: NO_NOTE });
      return deliver(entry);
    },
    [deliver, patch, setEntries],
  );

  const retry = useCallback(
    (entryId: string) => {
      void (async () => {
        if (!(await outside.current.page.mayWrite())) return;
        const found = entries.current.find((each) => each.id === entryId);
        if (found === undefined || typeof found.id === 'number') return;
        const entry: LocalEntry = { ...(found as LocalEntry), pending: true, failed: null };
        setEntries(entries.current.map((each) => (each.id === entryId ? entry : each)));
        stick.current = true;
        patch({ note: NO_NOTE });
        await deliver(entry);
      })();
    },
    [deliver, patch, setEntries],
  );

  const earlier = useCallback(() => {
    patch({ loadingEarlier: true });
    outside.current.calls.thread(id, null, oldestConfirmedId(entries.current)).then(
      (answer) => {
        if (!alive.current) return;
        stick.current = false;
        setEntries(mergeEntries(entries.current, answer.items));
        patch({ more: answer.more, loadingEarlier: false });
      },
      (failure: unknown) => {
        if (alive.current) patch({ loadingEarlier: false, note: { text: messagesErrorText(toSiteError(failure)), danger: true } });
      },
    );
  }, [id, patch, setEntries]);

  const undo = useCallback(
    (message: number) => {
      outside.current.calls.undo(id, message).then(
        () => {
          if (alive.current) setEntries(entries.current.filter((each) => each.id !== message));
        },
        (failure: unknown) => {
          if (!alive.current) return;
          const error = toSiteError(failure);
          const text =
            error.kind === 'notFound'
              ? pickText('Messages can only be taken back in the first two minutes.', 'Mesajlar yalnız ilk iki dakikada geri alınabilir.')
              : messagesErrorText(error);
          patch({ note: { text, danger: true } });
        },
      );
    },
    [id, patch, setEntries],
  );

  const act = useCallback(
    (action: ConversationAction) => {
      patch({ running: action, dialogError: '' });
      const { calls: call } = outside.current;
      void (async () => {
        try {
          await call.act(id, action);
          if (!alive.current) return;
          const { page: shown, hooks: hook } = outside.current;
          if (action === 'kabul') {
            await call.act(id, 'okundu').catch(() => undefined);
            shown.refreshNotifications();
            lastState.current = 'acik';
            setState((current) => ({
              ...current,
              thread: current.thread === null ? null : { ...current.thread, state: 'acik' },
              note: { text: pickText('Request accepted. You can reply now.', 'İstek kabul edildi. Artık yanıt verebilirsin.'), danger: false },
            }));
            hook.onAccepted();
          } else {
            dialogOpen.current = false;
            patch({ dialog: null });
            shown.refreshNotifications();
            const name = state.thread?.with.name ?? '';
            shown.flash(action === 'sil' ? pickText('Conversation deleted.', 'Sohbet silindi.') : pickText(`${name} is blocked.`, `${name} engellendi.`));
            close();
            hook.onGone(id);
          }
        } catch (failure) {
          const text = messagesErrorText(toSiteError(failure));
          if (dialogOpen.current) patch({ dialogError: text });
          else patch({ note: { text, danger: true } });
        } finally {
          patch({ running: null });
        }
      })();
    },
    [id, patch, close, state.thread],
  );

  const openDialog = useCallback(
    (kind: ConfirmKind | null) => {
      dialogOpen.current = kind !== null;
      patch({ dialog: kind, dialogError: '' });
    },
    [patch],
  );

  const reporting = state.reporting;
  return {
    ...state,
    send,
    retry,
    earlier,
    undo,
    act,
    openDialog,
    openReport: useCallback((message) => patch({ reporting: message === undefined ? null : { message } }), [patch]),
    sendReport: useCallback(
      (reason: ReportReason, note: string) => {
        const trimmed = note.trim();
        return outside.current.calls.report(id, reporting?.message ?? null, reason, trimmed === '' ? null : trimmed);
      },
      [id, reporting],
    ),
    reported: useCallback((text: string) => patch({ note: { text, danger: false }, reporting: null }), [patch]),
    stick,
  };
}
