// The loaded message box: the first page on opening, on a change of box and when the window
// becomes visible again (the last keeps the list shown meanwhile), further pages by the cursor
// the command accepts, and the row updates of the open conversation. Every load takes a new
// number and only the answer of the newest load is kept.
import { useCallback, useEffect, useRef, useState } from 'react';
import type { Inbox, LastMessage } from '../../../ipc/message-types';
import { siteCall, toSiteError } from '../../../ipc/site-call';
import type { SiteErrorRecord } from '../../../ipc/site-errors';
import { furtherCursor, withActivity, withoutConversation, withPage, withRead, type MessageBox } from './conversation-rows';

export interface MessageBoxes {
  box: MessageBox;
  inbox: Inbox | null;
  error: SiteErrorRecord | null;
  loadingMore: boolean;
  /** The cursor of the following page, when the command can ask for it. */
  cursor: string | null;
  /** Empties the list and loads `box` (also the shown one, as after an accepted request). */
  showBox: (box: MessageBox) => void;
  retry: () => void;
  more: () => void;
  activity: (id: number, last: LastMessage) => void;
  read: (id: number) => void;
  gone: (id: number) => void;
}

export type InboxFetch = (requests: boolean, before: string | null) => Promise<Inbox>;

const fetchInbox: InboxFetch = (requests, before) => siteCall('site_messages_inbox', { requests, before });

export function useMessageBoxes(
  initialBox: MessageBox,
  signedIn: boolean,
  onCount: (dm: number) => void,
  fetch: InboxFetch = fetchInbox,
): MessageBoxes {
  const [box, setBox] = useState<MessageBox>(initialBox);
  const [inbox, setInbox] = useState<Inbox | null>(null);
  const [error, setError] = useState<SiteErrorRecord | null>(null);
  const [loadingMore, setLoadingMore] = useState(false);
  const counter = useRef(0);
  const shown = useRef({ box, inbox });
  shown.current = { box, inbox };

  const load = useCallback(
    (which: MessageBox, empty: boolean) => {
      counter.current += 1;
      const number = counter.current;
      setError(null);
      setLoadingMore(false);
      if (empty) setInbox(null);
      fetch(which === 'requests', null).then(
        (answer) => {
          if (number === counter.current) setInbox(answer);
        },
        (failure: unknown) => {
          if (number === counter.current) setError(toSiteError(failure));
        },
      );
    },
    [fetch],
  );

  const showBox = useCallback(
    (which: MessageBox) => {
      setBox(which);
      load(which, true);
    },
    [load],
  );

  useEffect(() => {
    if (signedIn) load(shown.current.box, true);
  }, [signedIn, load]);

  useEffect(() => {
    if (!signedIn) return undefined;
    const onVisibility = () => {
      if (document.visibilityState === 'visible') load(shown.current.box, false);
    };
    document.addEventListener('visibilitychange', onVisibility);
    return () => document.removeEventListener('visibilitychange', onVisibility);
  }, [signedIn, load]);

  const unread = inbox?.unread;
  useEffect(() => {
    if (unread !== undefined) onCount(unread);
  }, [unread, onCount]);

  const cursor = furtherCursor(inbox?.next ?? null);

  const more = useCallback(() => {
    const before = furtherCursor(shown.current.inbox?.next ?? null);
    if (before === null) return;
    counter.current += 1;
    const number = counter.current;
    setLoadingMore(true);
    fetch(shown.current.box === 'requests', before).then(
      (page) => {
        if (number !== counter.current) return;
        setLoadingMore(false);
        setInbox((current) => (current === null ? page : withPage(current, page)));
      },
      (failure: unknown) => {
        if (number !== counter.current) return;
        setLoadingMore(false);
        setError(toSiteError(failure));
      },
    );
  }, [fetch]);

  const change = useCallback((update: (current: Inbox) => Inbox) => {
    setInbox((current) => (current === null ? current : update(current)));
  }, []);

  return {
    box,
    inbox,
    error,
    loadingMore,
    cursor,
    showBox,
    retry: useCallback(() => load(shown.current.box, true), [load]),
    more,
    activity: useCallback((id, last) => change((current) => withActivity(current, id, last)), [change]),
    read: useCallback((id) => change((current) => withRead(current, id)), [change]),
    gone: useCallback((id) => change((current) => withoutConversation(current, id)), [change]),
  };
}
