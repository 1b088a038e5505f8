// The head of a conversation view: the back button of the narrow layout and the other person
// (figure, name, team mark, handle), or a placeholder while the person is not known yet.
import type { ReactNode } from 'react';
import { pickText } from '../../../i18n/text';
import type { MessagePerson } from '../../../ipc/message-types';
import { StaffMark } from '../../../shell/site-kit';
import { Button, Sigil, Skeleton } from '../../../ui';

export interface PersonHeadProps {
  person: MessagePerson | null;
  onBack: () => void;
  /** Given: the person is a button that opens their profile. */
  onOpenPerson?: () => void;
  children?: ReactNode;
}

export function PersonHead({ person, onBack, onOpenPerson, children }: PersonHeadProps) {
  return (
    <header className="pm-head">
      <Button variant="ghost" size="sm" className="pm-narrow-only" onClick={onBack}>
        {pickText('Back to conversations', 'Sohbetlere dön')}
      </Button>
      {person === null ? (
        <div className="pm-head-loading" aria-hidden>
          <Skeleton shape="block" />
        </div>
      ) : onOpenPerson ? (
        <button type="button" className="pm-head-open" onClick={onOpenPerson}>
          <PersonName person={person} />
        </button>
      ) : (
        <PersonName person={person} />
      )}
      {children}
    </header>
  );
}

function PersonName({ person }: { person: MessagePerson }) {
  return (
    <span className="pm-head-person">
      <Sigil name={person.name || person.id} size={36} />
      <span className="pm-head-text">
        <span className="pm-head-name">
          <span className="pm-text">{person.name}</span>
          {person.staff ? <StaffMark /> : null}
        </span>
        {person.handle ? <span className="pm-head-handle">@{person.handle}</span> : null}
      </span>
    </span>
  );
}
