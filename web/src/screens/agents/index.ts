// The agents' settings pieces: the agents section, the reports section with its health panel,
// task reports, figures and sharing, and the one agent-health store per client they share.
export { AgentsSection, type AgentsSectionProps } from './agents-section';
export { HealthPanel, type HealthPanelProps, repairedText } from './health-panel';
export { type MeasurementBlockProps, ReportsSection, type ReportsSectionProps } from './reports-section';
export { AgentHealthStore, type AgentHealthSnapshot, agentHealthStore, useAgentHealth } from './agent-health-store';
export { type HealthClient, type ReportsClient, defaultHealthClient, defaultReportsClient } from './health-client';
export { healthIssueCount, configBadge, recordStatusLabel } from './health-counts';
export { type ActionRunner, type SectionMessage, useActionRunner } from './action-runner';
