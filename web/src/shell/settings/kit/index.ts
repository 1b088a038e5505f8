// The settings kit: the widgets and helpers every settings panel is built from.
export * from './widgets';
export * from './format';
export { agentName } from '../../../ipc/agents';
