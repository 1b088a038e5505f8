// Links out of text from outside: the https rule, the split between the site's pages and the
// user's browser, the dialogs and the document link; the key labels of shortcuts; and the
// content-action opener of the site's feeds.
export {
  BACK_SHORTCUT,
  COPY_SHORTCUT,
  SEND_SHORTCUT,
  type KeyLabels,
  isMac,
  isMacDesktop,
  keyLabelsFor,
  namesMac,
  shortcutKeys,
  shortcutLabel,
} from './platform-keys';
export { safeHttpsUrl } from './safe-https-url';
export { type LinkClass, classifyLink } from './classify-link';
export { ExternalLinkDialog, type ExternalLinkDialogProps } from './external-link-dialog';
export { LinkFailureDialog, type LinkFailureDialogProps } from './link-failure-dialog';
export { DocumentLink, type DocumentLinkProps } from './document-link';
export { productPageUrl } from './product-page-url';
export {
  type ContentActions,
  ContentActionsContext,
  type ContentTarget,
  canOpenWith,
  linkKey,
  useCanOpenLink,
  useContentActions,
} from './content-actions';
export {
  type ContentEntry,
  type PickEntry,
  bundleTarget,
  communityPageUrl,
  contentActionTarget,
  personPageUrl,
  pickActionTarget,
  productTarget,
  toolTarget,
} from './content-target';
export { BundleSheet, type BundleLoaders, type BundleSheetProps } from './bundle-sheet';
export { type Say, type SiteLinkOpener, useSiteLinkOpener } from './site-link-opener';
