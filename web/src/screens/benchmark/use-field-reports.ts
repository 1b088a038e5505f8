// The Field reports' loads: the community summary, at opening and at each "Try again", and this
// desktop's report summary, once at opening. Both run beside the market and leaderboard loads; an
// answer that comes after the screen was left or after a newer "Try again" is dropped.
import { useCallback, useEffect, useMemo, useState } from 'react';
import { type ReportsSummary, desktopApi } from '../../ipc';
import { siteBenchmarkSummary } from '../../ipc/site-updates';

export interface FieldReports {
  /** The summary answering the current attempt: undefined while it loads, null when it failed. */
  community: unknown;
  retryCommunity: () => void;
  /** This desktop's summary; undefined while it loads, null when it failed. */
  local: ReportsSummary | null | undefined;
}

interface CommunityAnswer {
  attempt: number;
  value: unknown;
}

export function useFieldReports(native: boolean): FieldReports {
  const [attempt, setAttempt] = useState(0);
  const [answer, setAnswer] = useState<CommunityAnswer | null>(null);
  const [local, setLocal] = useState<ReportsSummary | null | undefined>(native ? undefined : null);

  useEffect(() => {
    if (!native) return undefined;
    let live = true;
    const asked = attempt;
    siteBenchmarkSummary().then(
      (value: unknown) => {
        if (live) setAnswer({ attempt: asked, value: value ?? null });
      },
      () => {
        if (live) setAnswer({ attempt: asked, value: null });
      },
    );
    return () => {
      live = false;
    };
  }, [native, attempt]);

  useEffect(() => {
    if (!native) return undefined;
    let live = true;
    desktopApi.reportsSummary().then(
      (summary) => {
        if (live) setLocal(summary);
      },
      () => {
        if (live) setLocal(null);
      },
    );
    return () => {
      live = false;
    };
  }, [native]);

  const community = !native ? null : answer !== null && answer.attempt === attempt ? answer.value : undefined;
  const retryCommunity = useCallback(() => setAttempt((current) => current + 1), []);
  // The same object while nothing in it changed, so the section is not drawn again for nothing.
  return useMemo(() => ({ community, retryCommunity, local }), [community, retryCommunity, local]);
}
