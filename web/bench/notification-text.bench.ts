// Benchmarks of the notification texts' English rendering (not tests; run with
// `npm run bench:notifications`): seven texts of 100 KB made of the pattern table's own
// separators, each read once through the whole table (target under 5 ms each).
import { bench, describe } from 'vitest';
import { englishNotificationText } from '../src/screens/notifications/english-text';
import { hostileNotifications } from '../tests/unit/support/hostile-notifications';

describe('englishNotificationText on 100 KB hostile texts', () => {
  for (const hostile of hostileNotifications(100_000)) {
    bench(hostile.name, () => {
      englishNotificationText(hostile.text);
    });
  }
});
