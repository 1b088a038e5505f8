// The timers of the measurement settings: the status again every 15 seconds while a deletion is
// pending, and the recent task reports at once and every minute while measurement is on. Both
// stop with their condition and with the settings; answers after that are dropped.
import { useEffect, useState } from 'react';
import { desktopApi } from '../../ipc';
import { type MeasurementStatus, measurementStatus } from '../../ipc/measurement-status';
import { RECENT_REPORTS_ASKED, type RecentReport, recentReportsWithSkills } from './recent-reports';

export const PENDING_POLL_MS = 15_000;
export const RECENT_REPORTS_EVERY_MS = 60_000;

const ignore = () => undefined;

/** The recent reports with skills while measurement is on; empty otherwise. */
export function useMeasurementWatch(status: MeasurementStatus | null): RecentReport[] {
  const pending = status?.deletionPending === true;
  const enabled = status?.enabled === true;
  const [reports, setReports] = useState<RecentReport[]>([]);

  useEffect(() => {
    if (!pending) return undefined;
    const timer = setInterval(() => void measurementStatus.load().catch(ignore), PENDING_POLL_MS);
    return () => clearInterval(timer);
  }, [pending]);

  useEffect(() => {
    if (!enabled) {
      setReports([]);
      return undefined;
    }
    let shown = true;
    const fetch = () =>
      void desktopApi.reportsList(RECENT_REPORTS_ASKED).then((entries) => {
        if (shown) setReports(recentReportsWithSkills(entries));
      }, ignore);
    fetch();
    const timer = setInterval(fetch, RECENT_REPORTS_EVERY_MS);
    return () => {
      shown = false;
      clearInterval(timer);
    };
  }, [enabled]);

  return enabled ? reports : [];
}
