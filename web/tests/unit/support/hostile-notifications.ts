// Long notification texts made of the pattern table's own separators: the texts a backtracking
// matcher of lazy groups spends seconds on. Each is about `size` characters long and comes with
// the English text it shows (null: shown as the site sent it).

/** `unit` written `count` times. */
function times(unit: string, size: number): string {
  return unit.repeat(Math.max(1, Math.ceil(size / unit.length)));
}

export interface HostileNotification {
  name: string;
  text: string;
  english: string | null;
}

const TOPIC = '” topluluğunda yeni konu açtı: “';

/** The two separators of the new-topic text, over and over, with no closing quote mark. */
export function topicSeparators(size: number): string {
  return times(`, “${TOPIC}`, size);
}

export function hostileNotifications(size: number): HostileNotification[] {
  const topics = times(`, “b${TOPIC}`, size);
  return [
    { name: 'new-topic separators, unclosed', text: topicSeparators(size), english: null },
    {
      name: 'new-topic separators, closed at the end',
      text: `a${topics}c”`,
      english: `a started a new topic in “b”: “${topics.slice(`, “b${TOPIC}`.length)}c”`,
    },
    { name: 'list separators before a community text', text: `${times(', ', size)} topluluğuna katılmak istiyor.`, english: null },
    { name: 'quote marks before a sale', text: `“${times('” “', size)}” satıldı. Kazancına x kredi eklendi.`, english: null },
    { name: 'counts before a token text', text: `Ali sana ${times('1 sana ', size)} jeton gönderdi.`, english: null },
    { name: 'badge separators', text: `Ali sana “${times('” rozeti verdi, “', size)}” rozeti verdi, 3 jeton hesabına geçti. “`, english: null },
    { name: 'arrows and notes in white space', text: `“x” v2 ölçüldü: güç ${times('1 → \t\n Not: ', size)} → 2`, english: null },
  ];
}
