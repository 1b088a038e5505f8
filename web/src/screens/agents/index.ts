// The agents' settings pieces: the agents section, the reports section with its health panel,
// and the one agent-health store per client they share.
export { AgentsSection, type AgentsSectionProps } from './agents-section';
export { HealthPanel, type HealthPanelProps, repairedText } from './health-panel';
export { ReportsSection, type ReportsSectionProps } from './reports-section';
export { AgentHealthStore, type AgentHealthSnapshot, agentHealthStore, useAgentHealth } from './agent-health-store';
export { type HealthClient, defaultHealthClient } from './health-client';
export { healthIssueCount, configBadge, recordStatusLabel } from './health-counts';
export { type ActionRunner, type SectionMessage, useActionRunner } from './action-runner';
