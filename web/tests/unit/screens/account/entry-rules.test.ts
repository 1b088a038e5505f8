// The entry form's own checks, the password checklist, the countdown texts and where a failed
// call is shown.
import { afterEach, describe, expect, it } from 'vitest';
import { setLanguage } from '../../../../src/i18n/language';
import { checkEmail, checkName, checkNewPassword, checkPasswordField } from '../../../../src/screens/account/entry-checks';
import { checklistMarks, checkPassword, hardToGuess } from '../../../../src/screens/account/password-rules';
import { clockText, retryBanner, retryButtonText, retrySeconds } from '../../../../src/screens/account/retry-countdown';
import { failureMark } from '../../../../src/screens/account/failure-marks';

afterEach(() => setLanguage('en'));

describe('display name and e-mail checks', () => {
  it.each<[string, string | null]>([
    ['', 'Enter a display name.'],
    ['   ', 'Enter a display name.'],
    [' A ', 'Use at least 2 characters.'],
    ['Ad', null],
    ['😀😀', null],
    ['x'.repeat(40), null],
    ['x'.repeat(41), 'Use at most 40 characters.'],
  ])('name %j', (name, text) => {
    expect(checkName(name)).toBe(text);
  });

  it.each<[string, string | null]>([
    ['', 'Enter your email address.'],
    ['  ada@example.test  ', null],
    ['ada@example', 'Enter an email address, like name@example.com.'],
    ['ada@@example.test', 'Enter an email address, like name@example.com.'],
    ['a da@example.test', 'Enter an email address, like name@example.com.'],
    ['ada@example.test.', 'Enter an email address, like name@example.com.'],
  ])('e-mail %j', (email, text) => {
    expect(checkEmail(email)).toBe(text);
  });
});

describe('password rules', () => {
  it.each<[string, string, ReturnType<typeof checkPassword>]>([
    ['short', 'ada@example.test', { length: false, count: 5, guess: true, email: true }],
    ['a'.repeat(20), 'ada@example.test', { length: true, count: 15, guess: false, email: true }],
    ['PasswordPassword', 'ada@example.test', { length: true, count: 15, guess: false, email: true }],
    ['Qwerty2024!!!!!!', 'ada@example.test', { length: true, count: 15, guess: false, email: true }],
    ['ADA@EXAMPLE.TEST', ' Ada@Example.test ', { length: true, count: 15, guess: true, email: false }],
    ['longlocalpart123', 'longlocalpart123@example.test', { length: true, count: 15, guess: true, email: false }],
    ['çğışöüçğışöüçğış', 'ada@example.test', { length: true, count: 15, guess: true, email: true }],
  ])('%j with %j', (password, email, expected) => {
    expect(checkPassword(password, email)).toEqual(expected);
  });

  it.each<[string, string, boolean]>([
    ['', '', false],
    ['', 'ada@example.test', false],
    ['a quiet harbour at dawn', '', false],
    ['a quiet harbour at dawn', '   ', false],
    ['a quiet harbour at dawn', 'ada@example.test', true],
    ['ada@example.test', 'ada@example.test', false],
  ])('the checklist marks the e-mail rule of %j with %j as met: %j', (password, email, met) => {
    expect(checklistMarks(password, email).email).toBe(met);
  });

  it('the checklist marks nothing met before anything is typed', () => {
    expect(checklistMarks('', '')).toEqual({ length: false, count: 0, guess: false, email: false });
  });

  it('a stem followed by letters is not a stem password', () => {
    expect(hardToGuess('qwertyisnotmypassword')).toBe(true);
    expect(hardToGuess('')).toBe(false);
  });

  it.each<[string, string | null]>([
    ['', 'Enter your password.'],
    ['aaaaaaaaaaaaaaaaaaa', 'This password is easy to guess. Pick one of your own.'],
    ['ada@example.test', 'Do not use your email address as the password.'],
    ['plain but short', null],
    ['plain but shor', 'Use at least 15 characters.'],
    ['x1'.repeat(101), 'Use at most 200 characters.'],
  ])('a new password %j', (password, text) => {
    expect(checkPasswordField(password, 'ada@example.test', true)).toBe(text);
  });

  it('sign-in checks only that a password was typed', () => {
    expect(checkPasswordField('a', 'ada@example.test', false)).toBeNull();
    expect(checkNewPassword('a', 'ada@example.test')).not.toBeNull();
  });
});

describe('rate-limit countdown', () => {
  it.each<[number | undefined, number]>([
    [undefined, 60],
    [0, 60],
    [0.2, 1],
    [61.5, 62],
    [3600, 3600],
  ])('retryAfter %j waits %d s', (retryAfter, seconds) => {
    expect(retrySeconds(retryAfter)).toBe(seconds);
  });

  it('writes the time left as minutes and two-digit seconds in both languages', () => {
    expect(clockText(60)).toBe('1:00');
    expect(clockText(9)).toBe('0:09');
    expect(retryButtonText(60)).toBe('Try again in 1:00');
    setLanguage('tr');
    expect(retryButtonText(125)).toBe('2:05 sonra tekrar dene');
  });

  it('the banner rounds to whole minutes, at least one', () => {
    expect(retryBanner(20)).toContain('about 1 minute.');
    expect(retryBanner(150)).toContain('about 3 minutes.');
  });
});

describe('failure marks', () => {
  it.each<[string, Parameters<typeof failureMark>[0], Partial<ReturnType<typeof failureMark>>]>([
    ['wrong credentials under the password, selected', { kind: 'wrongCredentials' }, { kind: 'field', field: 'password', select: true }],
    ['a validation field before its dot', { kind: 'validation', code: 'email', field: 'email.x' }, { kind: 'field', field: 'email', text: 'Enter an email address, like name@example.com.' }],
    ['a conflict under the e-mail', { kind: 'conflict', code: 'kayitli', field: 'email' }, { kind: 'field', field: 'email' }],
    ['a validation of another field as a banner', { kind: 'validation', code: 'required', field: 'current' }, { kind: 'banner', tone: 'error' }],
    ['an unverified e-mail', { kind: 'emailUnverified' }, { kind: 'banner', tone: 'info' }],
    ['a rate limit without a time', { kind: 'rateLimited' }, { kind: 'wait', seconds: 60 }],
    ['offline', { kind: 'offline' }, { kind: 'banner', text: 'The site could not be reached. Check your connection and try again.' }],
    ['a server error with its own text', { kind: 'server', status: 500 }, { kind: 'banner', tone: 'error' }],
  ])('%s', (_name, error, expected) => {
    expect(failureMark(error)).toMatchObject(expected);
  });
});
