// The source screen of the tool page: the GitHub view for an item kept in a GitHub repository,
// the registry view for every other item. The tool page keys it by the item's id, so another
// item starts afresh.
import './source.css';
import { desktopApi, isDesktop } from '../../ipc';
import { ExternalSourceView } from './external-source-view';
import { GitHubSourceView } from './github-source-view';
import { type SourceSection, sourceSections, sourceViewKind } from './source-links';
import type { SourceDetailProps } from './source-view-props';

const readFromProgram = desktopApi.source;

/** The section shown: the tool page's, when the item offers it; else the overview. */
function shownSection(item: SourceDetailProps['item'], section: string): SourceSection {
  return sourceSections(item).find((offered) => offered === section) ?? 'overview';
}

export function SourceDetail({ read = readFromProgram, live = isDesktop, section, ...props }: SourceDetailProps) {
  const View = sourceViewKind(props.item) === 'github' ? GitHubSourceView : ExternalSourceView;
  return <View {...props} section={shownSection(props.item, section)} read={read} live={live} />;
}
