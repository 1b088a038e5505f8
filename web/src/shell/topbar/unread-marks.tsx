// Unread marks: a small dot on the Community tab, its "My communities" and "Messages" views and
// the account menu's Messages item, with a text for screen readers.
import { pickText } from '../../i18n/text';

/** Unread community chat and direct messages of the signed-in user. */
export interface UnreadCounts {
  communities: number;
  dm: number;
}

export interface UnreadMarkTexts {
  /** The Community tab's text: both kinds joined. */
  community: string;
  /** Keyed by "view:section" of the tray item that carries a mark. */
  sections: Readonly<Record<string, string>>;
  /** The account menu's Messages item, while direct messages are unread. */
  messages: string | null;
}

export function unreadMarkTexts({ communities, dm }: UnreadCounts): UnreadMarkTexts | null {
  const chat = communities > 0 ? pickText('unread chat', 'okunmamış sohbet') : null;
  const messages = dm > 0 ? pickText('unread messages', 'okunmamış mesaj') : null;
  if (chat === null && messages === null) return null;
  const sections: Record<string, string> = {};
  if (chat) sections['community:mine'] = chat;
  if (messages) sections['community:messages'] = messages;
  return { community: [chat, messages].filter((text) => text !== null).join(pickText(' and ', ' ve ')), sections, messages };
}

export function UnreadMark({ text }: { text: string }) {
  return (
    <>
      <span className="dk-mark" aria-hidden />
      <span className="sr-only">, {text}</span>
    </>
  );
}
