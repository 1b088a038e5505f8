// The records of the direct-message commands as the program answers them. Ids of conversations
// and messages are numbers; times (`at`) are the site's date-time texts, passed through unparsed.

/** The other party of a conversation. */
export interface MessagePerson {
  id: string;
  name: string;
  /** Without the at sign; the profile opens by the handle, else by `id`. */
  handle: string | null;
  mate: string | null;
  staff: boolean;
}

/** The newest message of a conversation, shown in its inbox row. */
export interface LastMessage {
  text: string;
  at: string;
  mine: boolean;
}

/** One row of a message box. */
export interface Conversation {
  id: number;
  with: MessagePerson;
  unread: number;
  /** Null when the newest message was taken back. */
  last: LastMessage | null;
}

/** One page of the inbox or of the request box. */
export interface Inbox {
  items: Conversation[];
  /** The cursor of the following page, sent back as `before`; null on the last page. */
  next: string | null;
  unread: number;
  requests: number;
}

/** One message of a conversation. */
export interface DirectMessage {
  id: number;
  mine: boolean;
  text: string;
  at: string;
}

/** One page of one conversation. */
export interface Thread {
  with: MessagePerson;
  /** "istek" for a request the user has not accepted, "acik" for an open conversation. */
  state: string;
  items: DirectMessage[];
  /** Older messages exist beyond this page. */
  more: boolean;
}

/** The site's answer to a new message or a reply. */
export interface SentMessage {
  conversation: number;
  message: DirectMessage;
}
