// Whether measurement is on, asked of the program once per page life (a failure, also a command
// the program has not bound, counts as off), and the feedback vote on an installed item.
import { useEffect, useState } from 'react';
import { invoke, isDesktop } from '../../../ipc';

let asked: Promise<boolean> | null = null;

function measurementOn(): Promise<boolean> {
  if (!isDesktop) return Promise.resolve(false);
  asked ??= invoke('get_measurement_status').then(
    (status) => typeof status === 'object' && status !== null && (status as { enabled?: unknown }).enabled === true,
    () => false,
  );
  return asked;
}

/** Forgets the answer, so the next card asks again (after the setting changed). */
export function forgetMeasurementStatus(): void {
  asked = null;
}

export function useMeasurementOn(): boolean {
  const [on, setOn] = useState(false);
  useEffect(() => {
    let shown = true;
    void measurementOn().then((value) => {
      if (shown) setOn(value);
    });
    return () => {
      shown = false;
    };
  }, []);
  return on;
}

export function sendFeedback(itemId: string, useful: boolean, agentId: string): Promise<unknown> {
  return invoke('measurement_feedback', { itemId, useful, agentId });
}
