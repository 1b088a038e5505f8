// A text written on the site (a title, a body, a reply): text nodes with their line breaks kept,
// never markup; "@handle" mentions become links to the person's profile.
import { PersonLink } from '../../shell/site-kit/person-link';
import { splitMentions } from './discussion-text';

export function SiteText({ text, className }: { text: string; className?: string }) {
  return (
    <p className={className ? `dc-text ${className}` : 'dc-text'}>
      {splitMentions(text).map((piece, index) =>
        piece.kind === 'text' ? piece.text : <PersonLink key={index} className="dc-mention" person={{ name: `@${piece.handle}`, handle: piece.handle }} />,
      )}
    </p>
  );
}
