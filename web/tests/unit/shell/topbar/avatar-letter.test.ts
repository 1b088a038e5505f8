// The account avatar's letter: the first letter of the name, else of the e-mail, else "?", in
// capitals; a name opened by a direction control or a hidden character still shows its letter.
import { describe, expect, it } from 'vitest';
import { avatarLetter } from '../../../../src/shell/topbar/account-menu';

describe('avatarLetter', () => {
  it.each<[string, string, string, string]>([
    ['a plain name', 'ada Lovelace', 'ada@example.com', 'A'],
    ['a name opened by a right-to-left override', '\u202Eada', 'x@example.com', 'A'],
    ['a name opened by a zero-width space and a mark', '\u200B\u200Fzoe', 'x@example.com', 'Z'],
    ['a name opened by spaces and an emoji', '  🦊 fox', 'x@example.com', 'F'],
    ['a dotted Turkish i', 'ıpek', 'x@example.com', 'I'],
    ['a letter beyond the first plane', '𝓪da', 'x@example.com', '𝓪'],
    ['a letter with a combining accent', 'e\u0301mile', 'x@example.com', 'E\u0301'],
    ['a name without a letter, from the e-mail', '\u202E 42', 'ada@example.com', 'A'],
    ['an empty name, from the e-mail', '', '\u200Bbob@example.com', 'B'],
    ['neither', '\u202E', '', '?'],
  ])('of %s', (_, name, email, letter) => {
    expect(avatarLetter({ name, email })).toBe(letter);
  });
});
