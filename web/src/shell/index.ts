// The frame's pieces that stand above every screen: the toast channel and its layer, the error
// boundary around the whole interface, links out of outside text, the document renderer, the
// navigation bus and the interface frame with its top bar.
export {
  type Notice,
  type ShownNotice,
  NOTICE_LIFETIME_MS,
  clearToast,
  currentNotice,
  showToast,
  subscribeNotices,
  useCurrentNotice,
} from './toast-channel';
export { ToastLayer } from './toast-layer';
export { ErrorBoundary } from './error-boundary';
export * from './links';
export * from './document';
export { InterfaceFrame, type InterfaceFrameProps } from './frame/interface-frame';
export {
  type NavigationRequest,
  openConversation,
  openMessages,
  openOwnProfile,
  openPeople,
  openProfile,
  requestNavigation,
  subscribeNavigation,
} from './navigation';
export { EntryBar, type EntryBarProps } from './topbar/entry-bar';
export { installSummary, stageWord, type InstallJob, type InstallSummary } from './topbar/install-summary';
