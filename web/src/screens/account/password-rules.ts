// The three password rules of the entry form, shown live as a checklist: length, hard to guess
// and not the e-mail address. Common passwords and stems are compared lower-cased.

export const PASSWORD_MIN = 15;
export const PASSWORD_MAX = 200;

const COMMON_PASSWORDS: ReadonlySet<string> = new Set([
  '123456789012345',
  '1234567890123456',
  '111111111111111',
  '000000000000000',
  'qwertyuiopasdfg',
  'qwertyuiopasdfgh',
  'qwertyuiop123456',
  'asdfghjklzxcvbn',
  'passwordpassword',
  'password1234567',
  'password12345678',
  'iloveyouiloveyou',
  'letmeinletmein1',
  'welcome12345678',
  'administrator123',
  'abcdefghijklmno',
  'abcdefghijklmnop',
  'abc123abc123abc',
  'qazwsxedcrfvtgb',
  '1q2w3e4r5t6y7u8',
  '1qaz2wsx3edc4rfv',
  'zaq12wsxcde34rfv',
  'correcthorsebatterystaple',
  'trustno1trustno1',
  'sunshinesunshine',
  'football12345678',
  'monkeymonkey1234',
  'dragondragon1234',
  'masterkey1234567',
  'changemechangeme',
]);

const COMMON_STEMS = ['password', 'qwerty', 'letmein', 'welcome', 'admin', 'iloveyou', 'sifre'] as const;

/** Characters that may follow a stem without making the password any harder to guess. */
const STEM_TAIL = /^[0-9!@#$%^&*._-]*$/;

export function codePointCount(text: string): number {
  return Array.from(text).length;
}

function oneRepeatedCharacter(password: string): boolean {
  const characters = Array.from(password);
  return characters.every((character) => character === characters[0]);
}

function commonStem(lowered: string): boolean {
  return COMMON_STEMS.some((stem) => lowered.startsWith(stem) && STEM_TAIL.test(lowered.slice(stem.length)));
}

export function longEnough(password: string): boolean {
  return codePointCount(password) >= PASSWORD_MIN;
}

export function hardToGuess(password: string): boolean {
  if (password === '' || oneRepeatedCharacter(password)) return false;
  const lowered = password.toLowerCase();
  return !COMMON_PASSWORDS.has(lowered) && !commonStem(lowered);
}

export function notTheEmail(password: string, email: string): boolean {
  const address = email.trim().toLowerCase();
  if (address === '') return true;
  const lowered = password.toLowerCase();
  const local = address.split('@')[0] ?? address;
  return lowered !== address && lowered !== local;
}

export interface PasswordCheck {
  length: boolean;
  /** Code points typed, capped at the minimum, for the checklist's "(count/n)". */
  count: number;
  guess: boolean;
  email: boolean;
}

export function checkPassword(password: string, email: string): PasswordCheck {
  return {
    length: longEnough(password),
    count: Math.min(codePointCount(password), PASSWORD_MIN),
    guess: hardToGuess(password),
    email: notTheEmail(password, email),
  };
}

/**
 * The checklist's marks: a rule shows as met only once it has something to judge, so the e-mail
 * rule waits for both a password and an address (the form's checks judge by the rules alone).
 */
export function checklistMarks(password: string, email: string): PasswordCheck {
  const rules = checkPassword(password, email);
  return { ...rules, email: rules.email && password !== '' && email.trim() !== '' };
}
