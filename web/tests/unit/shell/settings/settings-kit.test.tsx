// @vitest-environment jsdom
// The settings kit's helpers and the page's one save routine.
import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setLanguage } from '../../../../src/i18n';
import { calendarDate, clockTime, dayLabel, groupByDay, parseDate, settingsNumber, settingsPercent, textMatches } from '../../../../src/shell/settings/kit';
import { SAVED_SHOWN_MS, useSaveRoutine } from '../../../../src/shell/settings/save-routine';
import { renderHook } from '../../support/render';

afterEach(() => setLanguage('en'));

describe('the text match', () => {
  it.each<[string, string, string[], boolean]>([
    ['an empty query matches everything', '   ', ['anything'], true],
    ['a capital dotted İ in the field, a lower-case i in the query', 'istanbul', ['İstanbul notları'], true],
    ['a dotless ı is not an i', 'ilk', ['ılık'], false],
    ['two words need both, in any field', 'claude notes', ['Release notes', 'Claude Code'], true],
    ['two words, one missing', 'claude lint', ['Release notes', 'Claude Code'], false],
    ['the fields are joined by a space, so a word may not span them', 'notesclaude', ['notes', 'claude'], false],
  ])('%s', (_name, query, fields, matches) => {
    expect(textMatches(query, fields)).toBe(matches);
  });
});

describe('dates and numbers', () => {
  const now = new Date(2026, 11, 17, 15, 0);

  it.each<[string, 'en' | 'tr', string, string]>([
    ['today', 'en', new Date(2026, 11, 17, 9, 5).toISOString(), 'Today'],
    ['yesterday in Turkish', 'tr', new Date(2026, 11, 16, 23, 59).toISOString(), 'Dün'],
    ['this year without the year', 'en', new Date(2026, 2, 3, 12).toISOString(), 'Tuesday, March 3'],
    ['another year with it', 'en', new Date(2025, 2, 3, 12).toISOString(), 'Monday, March 3, 2025'],
    ['unreadable', 'tr', 'yesterday-ish', 'Tarih bilinmiyor'],
  ])('the day label: %s', (_name, language, at, label) => {
    setLanguage(language);
    expect(dayLabel(parseDate(at), now)).toBe(label);
  });

  it('writes unreadable dates and missing numbers plainly', () => {
    expect(calendarDate(null)).toBe('Unknown date');
    expect(clockTime(parseDate(''))).toBe('—');
    expect(settingsNumber(null)).toBe('—');
    expect(settingsPercent(undefined)).toBe('—');
    expect(calendarDate(new Date(2026, 0, 5))).toBe('Jan 5, 2026');
    expect(clockTime(new Date(2026, 0, 5, 9, 7))).toBe('9:07 AM');
    expect(settingsNumber(1234.567, 1)).toBe('1,234.6');
    expect(settingsPercent(75)).toBe('75%');
    setLanguage('tr');
    expect(settingsPercent(75)).toBe('%75');
    expect(clockTime(new Date(2026, 0, 5, 21, 7))).toBe('21:07');
  });

  it('groups records by day, newest first, with the unreadable ones together', () => {
    const records = [
      { id: 'old', at: new Date(2026, 11, 10, 8).toISOString() },
      { id: 'bad', at: 'not a date' },
      { id: 'late', at: new Date(2026, 11, 17, 14).toISOString() },
      { id: 'early', at: new Date(2026, 11, 17, 7).toISOString() },
      { id: 'empty', at: '' },
    ];
    const groups = groupByDay(records, now);
    expect(groups.map((group) => [group.label, group.items.map((item) => item.id)])).toEqual([
      ['Today', ['late', 'early']],
      ['Thursday, December 10', ['old']],
      ['Unknown date', ['bad', 'empty']],
    ]);
    expect(groups[2]?.key).toBe('unknown');
  });
});

describe('the save routine', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it('ignores a second save while one runs and clears "saved" after a while', async () => {
    const hook = renderHook(() => useSaveRoutine(), null);
    let finish = () => undefined as void;
    const first = vi.fn(() => new Promise<void>((resolve) => (finish = resolve)));
    const second = vi.fn(async () => undefined);
    let running: Promise<void> = Promise.resolve();
    act(() => {
      running = hook.value.save('theme', first);
    });
    expect(hook.value.statusOf('theme')).toEqual({ key: 'theme', phase: 'saving' });
    await act(() => hook.value.save('theme', second));
    expect(second).not.toHaveBeenCalled();
    await act(async () => {
      finish();
      await running;
    });
    expect(hook.value.statusOf('theme')).toEqual({ key: 'theme', phase: 'saved' });
    expect(hook.value.statusOf('layout')).toBeNull();
    act(() => vi.advanceTimersByTime(SAVED_SHOWN_MS));
    expect(hook.value.status).toBeNull();
    hook.unmount();
  });

  it('shows the command’s text only for the folder buttons', async () => {
    const hook = renderHook(() => useSaveRoutine(), null);
    await act(() => hook.value.save('motion', () => Promise.reject(new Error('quota'))));
    expect(hook.value.status).toEqual({ key: 'motion', phase: 'error' });
    await act(() => hook.value.save('folder', () => Promise.reject(new Error('Klasör bulunamadı.'))));
    expect(hook.value.status).toEqual({ key: 'folder', phase: 'error', message: 'Klasör bulunamadı.' });
    hook.unmount();
  });
});
