// The pieces that every site screen shares: the account gate, the sign-in step before an
// action, the report form, the staff mark and the site's pictures.
import './site-kit.css';
export { GatePanel, gatePromptText, type GatePanelProps, type GatePurpose } from './gate-panel';
export { ensureSignedIn, type SignInAsks } from './ensure-signed-in';
export {
  REPORT_NOTE_LIMIT,
  REPORT_REASONS,
  ReportFormFields,
  reportReasonLabel,
  reportThanksText,
  useReportForm,
  type ReportForm,
  type ReportFormFieldsProps,
  type ReportReason,
} from './report-form';
export { StaffMark } from './staff-mark';
export { createPictureCache, PICTURE_CACHE_LIMIT, sitePictures, type PictureCache } from './picture-cache';
export { SiteAvatar, useSitePicture } from './site-picture';
export { accountKeyOf, useAccountKey, useSessionGate, useSessionSnapshot } from './session-gate';
export { RetryNotice } from './retry-notice';
export { createSiteConfigSource, siteConfigSource, type SiteConfigSource } from './site-config-source';
export { communityErrorText, type CommunityErrorContext } from './community-error-text';
export { visibilityLabel } from './community-words';
export { COMMUNITY_FIELDS, fieldLabel, fieldsByLabel } from './community-fields';
export { avatarSizeClass, CommunityAvatar, CommunityCover, type AvatarSizeClass, type CommunityAvatarProps } from './community-picture';
export { PersonLink, type LinkedPerson } from './person-link';
export { signedInEmail, siteDataLoader, useSiteData, type SiteData, type SiteDataLoader, type SiteDataState, type SiteDataStatus } from './site-data-loader';
export { CHANNEL_CODES, channelLabel, channelLabels, channelOf, type ChannelLabel } from './channel-labels';
export {
  COMMUNITY_PICTURE_QUALITY_STEPS,
  PICTURE_QUALITY_STEPS,
  PICTURE_READ_LIMIT,
  PREPARED_PICTURE_ACCEPT,
  PREPARED_PICTURE_TYPES,
  encodeWithin,
  keepsWholePicture,
  pictureCrop,
  pictureRefusalBeforeReading,
  pictureRefusalReasonText,
  preparePicture,
  readBlobAsDataUrl,
  type DecodedPicture,
  type PictureCrop,
  type PictureRefusalReason,
  type PictureTarget,
  type PictureWorks,
  type PreparedPicture,
} from './picture-prepare';
