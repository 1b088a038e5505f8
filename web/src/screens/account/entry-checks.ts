// The entry form's own checks, run on submit before anything is sent: the first failing check
// of a field gives its text; the step's fields are checked in their order.
import { pickText } from '../../i18n/text';
import { checkPassword, codePointCount, PASSWORD_MAX, PASSWORD_MIN } from './password-rules';

export const NAME_MIN = 2;
export const NAME_MAX = 40;
export const EMAIL_MAX = 254;
export const LINK_MAX = 400;

export type EntryField = 'name' | 'email' | 'password' | 'token';
export type FieldMarks = Partial<Record<EntryField, string>>;

const EMAIL_PATTERN = /^[^\s@]+@[^\s@]+\.[^\s@.]+$/;

export function checkName(name: string): string | null {
  const count = codePointCount(name.trim());
  if (count === 0) return pickText('Enter a display name.', 'Bir görünen ad gir.');
  if (count < NAME_MIN) return pickText(`Use at least ${NAME_MIN} characters.`, `En az ${NAME_MIN} karakter kullan.`);
  if (count > NAME_MAX) return pickText(`Use at most ${NAME_MAX} characters.`, `En fazla ${NAME_MAX} karakter kullan.`);
  return null;
}

export function checkEmail(email: string): string | null {
  const trimmed = email.trim();
  if (trimmed === '') return pickText('Enter your email address.', 'E-posta adresini gir.');
  if (!EMAIL_PATTERN.test(trimmed)) {
    return pickText('Enter an email address, like name@example.com.', 'name@example.com gibi bir e-posta adresi gir.');
  }
  return null;
}

/** Sign-in asks only for a typed password; a new password must pass every rule. */
export function checkPasswordField(password: string, email: string, newPassword: boolean): string | null {
  if (password === '') return pickText('Enter your password.', 'Şifreni gir.');
  if (!newPassword) return null;
  return checkNewPassword(password, email);
}

export function checkNewPassword(password: string, email: string): string | null {
  const rules = checkPassword(password, email);
  if (!rules.guess) return pickText('This password is easy to guess. Pick one of your own.', 'Bu şifre kolay tahmin edilir. Sana özel bir şifre seç.');
  if (!rules.email) return pickText('Do not use your email address as the password.', 'E-posta adresini şifre olarak kullanma.');
  if (!rules.length) return pickText(`Use at least ${PASSWORD_MIN} characters.`, `En az ${PASSWORD_MIN} karakter kullan.`);
  if (password.length > PASSWORD_MAX) return pickText(`Use at most ${PASSWORD_MAX} characters.`, `En fazla ${PASSWORD_MAX} karakter kullan.`);
  return null;
}

export function checkLink(link: string): string | null {
  return link.trim() === '' ? pickText('Paste the link from the email.', 'E-postadaki bağlantıyı yapıştır.') : null;
}

/** Drops the fields whose check passed. */
export function marksOf(entries: Array<[EntryField, string | null]>): FieldMarks {
  const marks: FieldMarks = {};
  for (const [field, text] of entries) if (text !== null) marks[field] = text;
  return marks;
}
