// The frame's pieces that stand above every screen: the toast channel and its layer, and the
// error boundary around the whole interface.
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
