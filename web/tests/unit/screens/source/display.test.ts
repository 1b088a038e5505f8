// The source screen's display rules: dates in seconds (a registry's in milliseconds), sizes in
// bytes and kilobytes, counts in full or compact.
import { afterEach, describe, expect, it } from 'vitest';
import { setLanguage } from '../../../../src/i18n';
import { countText, dateText, registrySeconds, sizeText, stampText, timeOf } from '../../../../src/screens/source/display';

afterEach(() => setLanguage('en'));

describe('sizes', () => {
  it.each([
    [0, '—'],
    [-5, '—'],
    [null, '—'],
    ['12', '—'],
    [1, '1 B'],
    [1023, '1,023 B'],
    [1024, '1 KB'],
    [1536, '1.5 KB'],
    [1587, '1.5 KB'],
    [524_288, '512 KB'],
  ])('%j bytes read %s', (bytes, text) => {
    expect(sizeText(bytes)).toBe(text);
  });

  it('writes the decimal in the Turkish way', () => {
    setLanguage('tr');
    expect(sizeText(1536)).toBe('1,5 KB');
    expect(sizeText(1023)).toBe('1.023 B');
  });
});

describe('counts', () => {
  it.each([
    [9_999, '9,999', undefined],
    [10_000, '10K', '10,000'],
    [15_300, '15.3K', '15,300'],
    [0, '0', undefined],
    [1e15, '1E15', '1,000,000,000,000,000'],
  ])('%d reads %s', (count, text, title) => {
    expect(countText(count)).toEqual(title === undefined ? { text } : { text, title });
  });

  it('writes a count of 1e308 in scientific notation, its title in full', () => {
    const shown = countText(1e308);
    expect(shown.text).toBe('1E308');
    expect(shown.title).toMatch(/^100,000,000(,000)+$/);
  });

  it('writes a missing count as a dash', () => {
    expect(countText(undefined)).toEqual({ text: '—' });
    expect(countText('12')).toEqual({ text: '—' });
  });
});

describe('dates', () => {
  const noonSeconds = Date.UTC(2025, 2, 14, 12, 0, 0) / 1000;

  it('reads a number as seconds and a text as a date text', () => {
    expect(timeOf(noonSeconds)).toBe(noonSeconds * 1000);
    expect(timeOf('2025-03-14T12:00:00Z')).toBe(noonSeconds * 1000);
    expect(dateText(noonSeconds)).toBe('Mar 14, 2025');
    expect(dateText('2025-03-14T12:00:00Z')).toBe('Mar 14, 2025');
  });

  it('reads a registry time as milliseconds, rounded to seconds', () => {
    expect(registrySeconds(noonSeconds * 1000 + 499)).toBe(noonSeconds);
    expect(dateText(registrySeconds(noonSeconds * 1000))).toBe('Mar 14, 2025');
    // The same number read as seconds lies some 55,000 years ahead.
    expect(dateText(noonSeconds * 1000)).toBe('Apr 25, 57170');
    expect(registrySeconds('2025-03-14')).toBe('2025-03-14');
  });

  it.each([null, undefined, '', 'yesterday', Number.NaN, Number.POSITIVE_INFINITY, {}, 1e20])(
    'writes %j as unavailable',
    (value) => {
      expect(dateText(value)).toBe('Date unavailable');
      expect(stampText(value)).toBe('Date unavailable');
    },
  );

  it('says so in Turkish and writes dates in the Turkish way', () => {
    setLanguage('tr');
    expect(dateText(null)).toBe('Tarih belirtilmemiş');
    expect(dateText(noonSeconds)).toBe('14 Mar 2025');
  });

  it('stamps carry the time as well', () => {
    expect(stampText(noonSeconds)).toMatch(/^Mar 14, 2025, \d\d:\d\d/);
  });
});
