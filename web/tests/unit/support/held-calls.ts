// Holds the answer of every call the mocked shell `invoke` gets until the test settles it, so a
// test can look at the screen while a call runs and then answer or fail it.
import { beforeEach, type Mock } from 'vitest';
import { deferred, type Deferred } from './deferred';

export interface HeldCall {
  command: string;
  args: unknown;
  answer: Deferred<unknown>;
}

/** The calls of the running test, in order; emptied before each test. */
export function holdShellCalls(invoke: Mock): HeldCall[] {
  const sent: HeldCall[] = [];
  beforeEach(() => {
    sent.length = 0;
    invoke.mockReset();
    invoke.mockImplementation((command: string, args: unknown) => {
      const answer = deferred<unknown>();
      sent.push({ command, args, answer });
      return answer.promise;
    });
  });
  return sent;
}
