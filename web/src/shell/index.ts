// The frame's pieces that stand above every screen: the toast channel and its layer, the error
// boundary around the whole interface, links out of outside text and the document renderer.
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
