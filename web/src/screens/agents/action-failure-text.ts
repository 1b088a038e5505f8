// The wording of a failed repair: the same sentences as a failed install, since a repair is a
// reinstall of the record's item.
import { installErrorText } from '../../ui/install-error-text';
import { failureText } from './health-client';

export function repairFailureText(error: unknown): string {
  return installErrorText(failureText(error));
}
