// A counter that goes up each time an install job finishes well: the companion cheers on it.
import { useRef } from 'react';

interface FinishingJob {
  id: string;
  status: string;
}

export function useInstallCheer(jobs: readonly FinishingJob[]): number {
  const seen = useRef<Set<string> | null>(null);
  const count = useRef(0);
  const done = jobs.filter((job) => job.status === 'done');
  if (seen.current === null) {
    // Jobs already finished when the frame appears are not news.
    seen.current = new Set(done.map((job) => job.id));
    return 0;
  }
  for (const job of done) {
    if (seen.current.has(job.id)) continue;
    seen.current.add(job.id);
    count.current += 1;
  }
  return count.current;
}
