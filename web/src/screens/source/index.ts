// The source screen, loaded by the tool page on first use: `SourceDetail` is its entry (also the
// module's default export), with the sections an item's page offers.
export { SourceDetail, SourceDetail as default } from './source-detail';
export type { SourceDetailProps } from './source-view-props';
export { type SourceSection, sourceSections, sourceViewKind } from './source-links';
