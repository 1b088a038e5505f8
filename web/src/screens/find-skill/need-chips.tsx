// The search terms as chips: the kind as facet, the term, an edit button, a remove button and
// the reason below.
import { Pencil } from 'lucide-react';
import { Chip, IconButton } from '../../ui';
import type { Need } from '../../ipc';
import { editTermLabel, texts, typeLabel } from './find-texts';

export interface NeedChipsProps {
  needs: readonly Need[];
  editing: number | null;
  disabled: boolean;
  onEdit: (index: number) => void;
  onRemove: (index: number) => void;
}

export function NeedChips({ needs, editing, disabled, onEdit, onRemove }: NeedChipsProps) {
  if (needs.length === 0) return null;
  return (
    <ul className="fk-chips" aria-label={texts.searchTerms()}>
      {needs.map((need, index) => (
        <li key={`${index}:${need.q}`} className="fk-chip" data-editing={editing === index ? '' : undefined}>
          <div className="fk-chip-row">
            <Chip facet={typeLabel(need.type)} onRemove={() => onRemove(index)} disabled={disabled}>
              {need.q}
            </Chip>
            <IconButton
              size="sm"
              label={editTermLabel(need.q)}
              icon={<Pencil aria-hidden />}
              disabled={disabled}
              onClick={() => onEdit(index)}
            />
          </div>
          {need.why ? <span className="fk-chip-why">{need.why}</span> : null}
        </li>
      ))}
    </ul>
  );
}
