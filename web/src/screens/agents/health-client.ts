// What the agents, health and reports views call: the agent health, the repair of an install,
// the report commands and whether they run inside the desktop app. One shared default client
// (so that every view shares its one health store); tests and the gallery pass others.
import { type AgentHealth, type ReportSetup, type ReportsSummary, type SyncReport, desktopApi, isDesktop } from '../../ipc';

export interface HealthClient {
  /** True inside the desktop app, false in the browser preview. */
  native: boolean;
  agentHealth(): Promise<AgentHealth[]>;
  repairInstall(recordId: string): Promise<unknown>;
}

/** The health client with the operations of the reports section. */
export interface ReportsClient extends HealthClient {
  reportSetup(): Promise<ReportSetup>;
  setReportCollect(enabled: boolean): Promise<ReportSetup>;
  setReportAgent(agentId: string, enabled: boolean): Promise<ReportSetup>;
  reportsSummary(): Promise<ReportsSummary>;
  reportsSync(): Promise<SyncReport>;
  setReportUpload(enabled: boolean): Promise<boolean>;
}

export const defaultReportsClient: ReportsClient = {
  native: isDesktop,
  agentHealth: () => desktopApi.agentHealth(),
  repairInstall: (recordId) => desktopApi.repairInstall(recordId),
  reportSetup: () => desktopApi.reportSetup(),
  setReportCollect: (enabled) => desktopApi.setReportCollect(enabled),
  setReportAgent: (agentId, enabled) => desktopApi.setReportAgent(agentId, enabled),
  reportsSummary: () => desktopApi.reportsSummary(),
  reportsSync: () => desktopApi.reportsSync(),
  setReportUpload: (enabled) => desktopApi.setReportUpload(enabled),
};

/** The same object as the reports client, so that both sections find the same health store. */
export const defaultHealthClient: HealthClient = defaultReportsClient;

/** The text of a failed call: commands reject with their error text, the preview with an Error. */
export function failureText(error: unknown): string {
  if (typeof error === 'string') return error;
  if (error instanceof Error) return error.message;
  return String(error);
}
