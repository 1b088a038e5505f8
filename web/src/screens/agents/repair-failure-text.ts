// The wording of a failed repair. The installer's screens turn its bracketed error codes into
// sentences; until the repair shares that wording, the command's own text is shown as it came.
import { failureText } from './health-client';

export function repairFailureText(error: unknown): string {
  return failureText(error);
}
