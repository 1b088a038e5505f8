// The create form's rules: the address proposed from a name, the local checks with their texts
// and the record sent.
import { afterEach, describe, expect, it } from 'vitest';
import { setLanguage } from '../../../../src/i18n';
import { createCodeText, createErrors, newCommunityOf, proposedAddress, type CreateFields } from '../../../../src/screens/communities/create-form';

afterEach(() => setLanguage('en'));

const form = (change: Partial<CreateFields> = {}): CreateFields => ({ name: 'Ajanlar', address: 'ajanlar', about: '', field: '', visibility: 'acik', ...change });

describe('proposedAddress', () => {
  it.each([
    ['Çok Güzel Ajanlar', 'cok-guzel-ajanlar'],
    ['  İstanbul Şirketi  ', 'istanbul-sirketi'],
    ['Işık & Ağaç', 'isik-agac'],
    ['Kâğıt Îşçi Ûmut', 'kagit-isci-umut'],
    ['Café Résumé', 'cafe-resume'],
    ['ﬁne Ｆｕｌｌ', 'fine-full'],
    ['--Agents__2.0--', 'agents-2-0'],
    ['a'.repeat(40), 'a'.repeat(32)],
    [`${'a'.repeat(31)} bcd`, 'a'.repeat(31)],
    ['!!! ??? ***', ''],
    ['', ''],
  ])('%s → %s', (name, address) => {
    expect(proposedAddress(name)).toBe(address);
  });
});

describe('createErrors', () => {
  it.each<[string, Partial<CreateFields>, ReturnType<typeof createErrors>]>([
    ['a sound form', {}, {}],
    ['an empty name', { name: '   ' }, { name: 'required' }],
    ['a short name', { name: '  ab  ' }, { name: 'too-short' }],
    ['a name of 60 once its spaces are joined', { name: `${'n'.repeat(58)}     n` }, {}],
    ['a name of 60', { name: 'n'.repeat(60) }, {}],
    ['a name of 61', { name: 'n'.repeat(61) }, { name: 'too-long' }],
    ['an empty address', { address: ' ' }, { slug: 'required' }],
    ['an address of 2', { address: 'ab' }, { slug: 'gecersiz' }],
    ['an address of 33', { address: 'a'.repeat(33) }, { slug: 'gecersiz' }],
    ['an address of 32 in groups', { address: `${'a'.repeat(15)}-${'b'.repeat(16)}` }, {}],
    ['capitals', { address: 'Ajan' }, { slug: 'gecersiz' }],
    ['a leading hyphen', { address: '-ajan' }, { slug: 'gecersiz' }],
    ['two hyphens', { address: 'aj--an' }, { slug: 'gecersiz' }],
    ['an underscore', { address: 'aj_an' }, { slug: 'gecersiz' }],
    ['a description of 500 with spaces around', { about: ` ${'d'.repeat(500)} ` }, {}],
    ['a description of 501', { about: 'd'.repeat(501) }, { about: 'too-long' }],
    ['another visibility', { visibility: 'herkes' }, { visibility: 'gecersiz' }],
  ])('%s', (_label, change, errors) => {
    expect(createErrors(form(change))).toEqual(errors);
  });

  it.each([
    ['name', 'required', 'This field is required.'],
    ['name', 'too-short', 'At least 3 characters.'],
    ['name', 'too-long', 'At most 60 characters.'],
    ['about', 'too-long', 'At most 500 characters.'],
    ['slug', 'gecersiz', '3–32 lower-case letters, digits and single hyphens.'],
  ] as const)('the text of %s %s', (field, code, text) => {
    expect(createCodeText(field, code)).toBe(text);
  });

  it('speaks Turkish', () => {
    setLanguage('tr');
    expect(createCodeText('about', 'too-long')).toBe('En fazla 500 karakter.');
  });
});

describe('newCommunityOf', () => {
  it('sends the cleaned name, trimmed address and description, and null for no field', () => {
    expect(newCommunityOf(form({ name: '  Çok   Güzel ', address: ' cok-guzel ', about: '  ', field: '', visibility: 'onayli' }))).toEqual({
      name: 'Çok Güzel',
      slug: 'cok-guzel',
      about: '',
      category: null,
      visibility: 'onayli',
    });
    expect(newCommunityOf(form({ field: 'kod' })).category).toBe('kod');
  });
});
