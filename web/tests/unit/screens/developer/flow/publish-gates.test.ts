import { afterEach, describe, expect, it } from 'vitest';
import { setLanguage } from '../../../../../src/i18n';
import type { SessionSnapshot } from '../../../../../src/ipc/session-store';
import {
  check_application,
  needs_seller_record,
  publish_gate,
  seller_view,
  sending_text,
  type SellerState,
} from '../../../../../src/screens/developer/flow/publish-gates';

afterEach(() => setLanguage('en'));

const USER = { id: 'u-1', name: 'Ada', email: 'ada@example.test', joined: null, emailVerified: true, locale: 'en' };

function session(status: SessionSnapshot['status'], user: typeof USER | null = USER): SessionSnapshot {
  return { status, user, me: null, error: null, protected: false };
}

const unverified = session('signed-in', { ...USER, emailVerified: false });
const approved: SellerState = { kind: 'known', status: 'onayli' };
const inReview: SellerState = { kind: 'known', status: 'basvuru' };

describe('publish_gate', () => {
  it.each<[string, SessionSnapshot, boolean, boolean, SellerState, ReturnType<typeof publish_gate>]>([
    ['signing in without a user', session('signing-in', null), false, false, approved, { kind: 'signin', checking: true }],
    ['signed out', session('signed-out', null), true, false, approved, { kind: 'signin', checking: false }],
    ['a failed session', session('error', USER), false, false, approved, { kind: 'signin', checking: false }],
    ['free and signed in', session('signed-in'), false, false, inReview, null],
    ['free and not verified', unverified, false, true, inReview, null],
    ['paid and not verified by the record', unverified, true, false, approved, { kind: 'email' }],
    ['paid, verified by the record, refused by the site', session('signed-in'), true, true, approved, { kind: 'email' }],
    ['paid and approved', session('signed-in'), true, false, approved, null],
    ['paid and in review', session('signed-in'), true, false, inReview, { kind: 'seller', seller: inReview }],
    ['paid while the seller record loads', session('signed-in'), true, false, { kind: 'loading' }, { kind: 'seller', seller: { kind: 'loading' } }],
    ['paid with a failed seller record', session('signed-in'), true, false, { kind: 'failed', text: 'x' }, { kind: 'seller', seller: { kind: 'failed', text: 'x' } }],
  ])('%s', (_, snapshot, paid, siteSaysUnverified, seller, gate) => {
    expect(publish_gate({ session: snapshot, paid, siteSaysUnverified, seller })).toEqual(gate);
  });

  it('asks for the seller record only where the seller gate applies', () => {
    expect(needs_seller_record({ session: session('signed-in'), paid: true, siteSaysUnverified: false })).toBe(true);
    expect(needs_seller_record({ session: session('signed-in'), paid: false, siteSaysUnverified: false })).toBe(false);
    expect(needs_seller_record({ session: unverified, paid: true, siteSaysUnverified: false })).toBe(false);
    expect(needs_seller_record({ session: session('signed-out', null), paid: true, siteSaysUnverified: false })).toBe(false);
  });
});

describe('seller_view', () => {
  it.each<[string, ReturnType<typeof seller_view>]>([
    ['onayli', null],
    ['basvuru', 'review'],
    ['red', 'reapply'],
    ['iptal', 'reapply'],
    ['yok', 'apply'],
    ['', 'apply'],
  ])('%j', (status, view) => {
    expect(seller_view(status)).toBe(view);
  });
});

describe('check_application', () => {
  const pitch = 'x'.repeat(30);
  const PITCH_PROBLEM = 'Write 30 to 600 characters about yourself.';
  const LINKS_PROBLEM = 'Add up to 3 links, each starting with https://.';
  it.each<[string, string, string, string | string[]]>([
    ['29 characters', 'x'.repeat(29), '', PITCH_PROBLEM],
    ['29 characters padded with spaces', `  ${'x'.repeat(29)}  `, '', PITCH_PROBLEM],
    ['30 characters', pitch, '', []],
    ['600 characters', 'x'.repeat(600), '', []],
    ['601 characters', 'x'.repeat(601), '', PITCH_PROBLEM],
    ['three links split at any white space', pitch, ' https://a.test\n\thttps://b.test  https://c.test ', ['https://a.test', 'https://b.test', 'https://c.test']],
    ['four links', pitch, 'https://a.test https://b.test https://c.test https://d.test', LINKS_PROBLEM],
    ['an http link', pitch, 'http://a.test', LINKS_PROBLEM],
    ['a link too short after https://', pitch, 'https://abc', LINKS_PROBLEM],
    ['a link of 200 characters after https://', pitch, `https://${'a'.repeat(200)}`, [`https://${'a'.repeat(200)}`]],
    ['a link of 201 characters after https://', pitch, `https://${'a'.repeat(201)}`, LINKS_PROBLEM],
  ])('%s', (_, pitchText, linksText, expected) => {
    const checked = check_application(pitchText, linksText);
    if (typeof expected === 'string') expect(checked).toEqual({ ok: false, message: expected });
    else expect(checked).toEqual({ ok: true, pitch: pitchText.trim(), links: expected });
  });
});

describe('sending_text', () => {
  const file = (path: string) => ({ id: path, path, content: 'x'.repeat(500) });
  it.each<[string, ReturnType<typeof file>[], string]>([
    ['SKILL.md alone counts one file', [], 'Uploading 1 file (1 KB)…'],
    ['SKILL.md is counted with the others', [file('a.md'), file('b.md')], 'Uploading 3 files (2 KB)…'],
  ])('%s', (_, files, text) => {
    expect(sending_text({ skill: 'x'.repeat(1000), files }, true)).toBe(text);
  });

  it('names the site for a free draft', () => {
    expect(sending_text({ skill: '', files: [] }, false)).toMatch(/^Sending to \S+…$/u);
  });

  it('speaks Turkish', () => {
    setLanguage('tr');
    expect(sending_text({ skill: 'x'.repeat(1000), files: [file('a.md')] }, true)).toBe('2 dosya yükleniyor (1,5 KB)…');
  });
});
