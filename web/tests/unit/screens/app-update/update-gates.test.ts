// When the controller checks, what it does with a found release, and what the island offers.
import { describe, expect, it } from 'vitest';
import { decideAutoAction, shouldCheck, updateOffer } from '../../../../src/screens/app-update/update-gates';
import { INITIAL_UPDATE_STATE, type UpdatePhase, type UpdateState } from '../../../../src/screens/app-update/update-store';
import type { Attempt } from '../../../../src/screens/app-update/update-types';

const HOUR = 3_600_000;
const NOW = 1_800_000_000_000;

describe('shouldCheck', () => {
  const cases: Array<[string, boolean, UpdatePhase, number | null, boolean, boolean]> = [
    // name, online, phase, lastChecked, force, expected
    ['never checked', true, 'idle', null, false, true],
    ['checked under 4 h ago', true, 'current', NOW - 4 * HOUR + 1, false, false],
    ['checked exactly 4 h ago', true, 'current', NOW - 4 * HOUR, false, true],
    ['forced under 4 h', true, 'current', NOW - 1, true, true],
    ['offline, even forced', false, 'idle', null, true, false],
    ['off, even forced', true, 'off', null, true, false],
    ['checking, even forced', true, 'checking', null, true, false],
    ['downloading, even forced', true, 'downloading', null, true, false],
    ['installing, even forced', true, 'installing', null, true, false],
    ['ready, not forced', true, 'ready', null, false, false],
    ['ready, forced', true, 'ready', NOW - 1, true, true],
    ['failed long ago', true, 'failed', NOW - 5 * HOUR, false, true],
    ['a clock gone back', true, 'current', NOW + HOUR, false, true],
  ];
  it.each(cases)('%s', (_name, online, phase, lastChecked, force, expected) => {
    expect(shouldCheck(online, phase, lastChecked, NOW, undefined, force)).toBe(expected);
  });

  it('takes another interval', () => {
    expect(shouldCheck(true, 'current', NOW - 10, NOW, 10)).toBe(true);
    expect(shouldCheck(true, 'current', NOW - 9, NOW, 10)).toBe(false);
  });
});

describe('decideAutoAction', () => {
  const tried = (version: string, ago: number): Attempt => ({ version, from: '1.0.0', at: NOW - ago, notes: null });
  const cases: Array<[string, boolean, boolean, boolean, number, readonly Attempt[], string]> = [
    // name, auto, installing, formOpen, sinceLaunch, attempts, expected
    ['auto off', false, false, false, 0, [], 'notify'],
    ['auto off wins over everything', false, true, true, 99_000, [], 'notify'],
    ['within 45 s, nothing in the way', true, false, false, 45_000, [], 'install'],
    ['past 45 s', true, false, false, 45_001, [], 'background'],
    ['an item install running or waiting', true, true, false, 0, [], 'background'],
    ['unsaved input', true, false, true, 0, [], 'background'],
    ['one attempt within 24 h', true, false, false, 0, [tried('2.0.0', HOUR)], 'install'],
    ['two attempts within 24 h', true, false, false, 0, [tried('2.0.0', HOUR), tried('v2.0.0', 0)], 'background'],
    ['two attempts, one older than 24 h', true, false, false, 0, [tried('2.0.0', HOUR), tried('2.0.0', 24 * HOUR)], 'install'],
    ['two attempts of another version', true, false, false, 0, [tried('1.9.0', HOUR), tried('1.9.0', HOUR)], 'install'],
    ['two attempts stamped in the future', true, false, false, 0, [tried('2.0.0', -HOUR), tried('2.0.0', -HOUR)], 'install'],
  ];
  it.each(cases)('%s', (_name, auto, installing, formOpen, since, attempts, expected) => {
    expect(decideAutoAction(auto, installing, formOpen, since, '2.0.0', attempts, NOW)).toBe(expected);
  });
});

describe('updateOffer', () => {
  const release = { version: '2.0.0', notes: null, date: null };
  const state = (fields: Partial<UpdateState>): UpdateState => ({ ...INITIAL_UPDATE_STATE, release, ...fields });
  const cases: Array<[string, Partial<UpdateState>, 'ready' | 'available' | null]> = [
    ['ready', { phase: 'ready' }, 'ready'],
    ['ready with auto off', { phase: 'ready', auto: false }, 'ready'],
    ['available with auto off', { phase: 'available', auto: false }, 'available'],
    ['available with auto on', { phase: 'available' }, null],
    ['in the overlay', { phase: 'ready', foreground: true }, null],
    ['without a release', { phase: 'ready', release: null }, null],
    ['dismissed', { phase: 'ready', dismissed: '2.0.0' }, null],
    ['another version dismissed', { phase: 'ready', dismissed: '1.5.0' }, 'ready'],
    ['downloading', { phase: 'downloading' }, null],
    ['failed', { phase: 'failed', auto: false }, null],
  ];
  it.each(cases)('%s', (_name, fields, mode) => {
    const offer = updateOffer(state(fields));
    expect(offer === null ? null : offer.mode).toBe(mode);
    if (offer) expect(offer.release).toBe(release);
  });
});
