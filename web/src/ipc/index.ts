// The command-call layer: the only road from the interface to the program.
export { isDesktop, invoke, listen, currentWindow, type ShellBridge, type ShellEvent } from './shell-adapter';
export { desktopApi, type DesktopApi, type WindowAction, type Unsubscribe } from './desktop-api';
export { AGENT_NAMES, agentName, reportAgentName } from './agents';
export { loadPreviewCatalog, previewRecipe, previewSourceAnswer } from './preview';
export * from './types';
export * from './find-types';
export * from './benchmark-types';
export * from './report-types';
