// The text a quick peek shows: the front matter dropped, and a long text cut at a blank line near
// 1600 characters (or at 1600 itself) and marked as having more.
import { splitFrontMatter } from '../../../shell/document';

export const PEEK_LIMIT = 1600;
/** A blank line earlier than this is too early a cut: the text is cut at the limit instead. */
export const PEEK_EARLIEST_CUT = 400;

export interface PeekText {
  text: string;
  more: boolean;
}

export function trimPeekText(written: string): PeekText {
  const body = splitFrontMatter(written.replace(/\r\n/g, '\n')).body;
  const characters = Array.from(body);
  if (characters.length <= PEEK_LIMIT) return { text: body, more: false };
  const head = characters.slice(0, PEEK_LIMIT + 2).join('');
  // The last blank line that begins at or before the limit, counted in characters.
  let blank = -1;
  for (let index = head.indexOf('\n\n'); index >= 0; index = head.indexOf('\n\n', index + 1)) {
    const at = Array.from(head.slice(0, index)).length;
    if (at > PEEK_LIMIT) break;
    blank = at;
  }
  const cut = blank > PEEK_EARLIEST_CUT ? blank : PEEK_LIMIT;
  return { text: characters.slice(0, cut).join('').trimEnd(), more: true };
}
