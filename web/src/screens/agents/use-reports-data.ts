// The reports section's data: the last summary and report setup, loaded when the section opens,
// the summary again every minute, and, in the desktop app while sharing is on, a send followed
// by the summary every ten minutes. Every timer stops when the section closes; answers that
// arrive after it closed are dropped.
import { useCallback, useEffect, useRef, useState } from 'react';
import { type ReportSetup, type ReportsSummary, emptyReportSetup, emptyReportsSummary } from '../../ipc';
import { agentHealthStore } from './agent-health-store';
import type { ReportsClient } from './health-client';

export const SUMMARY_EVERY_MS = 60_000;
export const SYNC_EVERY_MS = 600_000;

export interface ReportsData {
  summary: ReportsSummary;
  setup: ReportSetup;
  /** Keeps the setup an action answered. */
  keepSetup: (setup: ReportSetup) => void;
  /** The health, the summary and the setup at once; rejects with the first failure of the last two. */
  reload: () => Promise<void>;
}

const ignore = () => undefined;

/** `onFirstFailure` hears of a failed first summary. */
export function useReportsData(client: ReportsClient, onFirstFailure: (error: unknown) => void): ReportsData {
  const [summary, setSummary] = useState<ReportsSummary>(emptyReportsSummary);
  const [setup, setSetup] = useState<ReportSetup>(emptyReportSetup);
  const open = useRef(false);
  const firstFailure = useRef(onFirstFailure);
  firstFailure.current = onFirstFailure;

  const keepSummary = useCallback((answer: ReportsSummary) => {
    if (open.current) setSummary(answer);
  }, []);
  const keepSetup = useCallback((answer: ReportSetup) => {
    if (open.current) setSetup(answer);
  }, []);

  useEffect(() => {
    open.current = true;
    client.reportsSummary().then(keepSummary, (error: unknown) => {
      if (open.current) firstFailure.current(error);
    });
    client.reportSetup().then(keepSetup, ignore);
    const timer = setInterval(() => void client.reportsSummary().then(keepSummary, ignore), SUMMARY_EVERY_MS);
    return () => {
      open.current = false;
      clearInterval(timer);
    };
  }, [client, keepSummary, keepSetup]);

  const sharing = client.native && summary.uploadEnabled;
  useEffect(() => {
    if (!sharing) return undefined;
    const timer = setInterval(() => {
      void client
        .reportsSync()
        .catch(ignore)
        .then(() => client.reportsSummary())
        .then(keepSummary, ignore);
    }, SYNC_EVERY_MS);
    return () => clearInterval(timer);
  }, [client, sharing, keepSummary]);

  const reload = useCallback(async () => {
    await Promise.all([agentHealthStore(client).refresh(), client.reportsSummary().then(keepSummary), client.reportSetup().then(keepSetup)]);
  }, [client, keepSummary, keepSetup]);

  return { summary, setup, keepSetup, reload };
}
