// The create form's rules: the address proposed from the name, the local checks and the texts
// of their codes, and the record sent to the site.
import { pickText } from '../../i18n/text';
import type { NewCommunity } from '../../ipc/community-types';

export const NAME_MIN = 3;
export const NAME_MAX = 60;
export const NAME_INPUT_MAX = 80;
export const ADDRESS_MAX = 32;
export const ABOUT_MAX = 500;

export const VISIBILITIES = ['acik', 'onayli', 'gizli'] as const;
export type Visibility = (typeof VISIBILITIES)[number];

export interface CreateFields {
  name: string;
  address: string;
  about: string;
  field: string;
  visibility: string;
}

export type CreateField = 'name' | 'slug' | 'about' | 'visibility';
export type CreateCode = 'required' | 'too-short' | 'too-long' | 'gecersiz';
export type CreateErrors = Partial<Record<CreateField, CreateCode>>;

const TURKISH_LETTERS: Readonly<Record<string, string>> = { ç: 'c', ğ: 'g', ı: 'i', İ: 'i', ö: 'o', ş: 's', ü: 'u', â: 'a', î: 'i', û: 'u' };

const ADDRESS = /^[a-z0-9]+(?:-[a-z0-9]+)*$/;

/** The name with its white space runs made single spaces, trimmed. */
export const cleanName = (name: string): string => name.trim().replace(/\s+/g, ' ');

/** The address proposed for a name. */
export function proposedAddress(name: string): string {
  const mapped = [...name.trim()].map((letter) => TURKISH_LETTERS[letter] ?? letter).join('');
  const plain = mapped.normalize('NFKD').replace(/[\u0300-\u036f]/g, '').toLowerCase();
  return plain.replace(/[^a-z0-9]+/g, '-').replace(/^-+|-+$/g, '').slice(0, ADDRESS_MAX).replace(/-+$/, '');
}

export function createErrors(fields: CreateFields): CreateErrors {
  const errors: CreateErrors = {};
  const name = cleanName(fields.name);
  if (name === '') errors.name = 'required';
  else if (name.length < NAME_MIN) errors.name = 'too-short';
  else if (name.length > NAME_MAX) errors.name = 'too-long';
  const address = fields.address.trim();
  if (address === '') errors.slug = 'required';
  else if (address.length < 3 || address.length > ADDRESS_MAX || !ADDRESS.test(address)) errors.slug = 'gecersiz';
  if (fields.about.trim().length > ABOUT_MAX) errors.about = 'too-long';
  if (!(VISIBILITIES as readonly string[]).includes(fields.visibility)) errors.visibility = 'gecersiz';
  return errors;
}

/** The text under a field for a local code. */
export function createCodeText(field: CreateField, code: CreateCode): string {
  switch (code) {
    case 'required':
      return pickText('This field is required.', 'Bu alan gerekli.');
    case 'too-short':
      return pickText(`At least ${NAME_MIN} characters.`, `En az ${NAME_MIN} karakter.`);
    case 'too-long': {
      const max = field === 'about' ? ABOUT_MAX : field === 'slug' ? ADDRESS_MAX : NAME_MAX;
      return pickText(`At most ${max} characters.`, `En fazla ${max} karakter.`);
    }
    default:
      return pickText('3–32 lower-case letters, digits and single hyphens.', '3–32 küçük harf, rakam ve tek tire.');
  }
}

export function newCommunityOf(fields: CreateFields): NewCommunity {
  return {
    name: cleanName(fields.name),
    slug: fields.address.trim(),
    about: fields.about.trim(),
    category: fields.field === '' ? null : fields.field,
    visibility: fields.visibility as Visibility,
  };
}
