// The wording of a failed action of the reports section. Commands fail with their own text; a
// failure the interface raised itself is an Error and reads as such ("Error: …"). A text that
// begins with one of the installer's bracketed codes gets the installer's sentence: a repair is
// a reinstall of the record's item.
import { installErrorText } from '../../ui/install-error-text';

export function actionFailureText(error: unknown): string {
  return installErrorText(typeof error === 'string' ? error : String(error));
}
