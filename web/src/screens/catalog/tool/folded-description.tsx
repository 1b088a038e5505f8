// The item's description in the tool dialog, folded when it is longer than 240 characters.
import { useState } from 'react';
import { pickText } from '../../../i18n';
import { Button, OutsideText } from '../../../ui';

export const DESCRIPTION_FOLD = 240;

/** The text shown while folded: the whole text when short, else its first 240 characters and "…". */
export function foldedText(text: string): string {
  const characters = Array.from(text);
  if (characters.length <= DESCRIPTION_FOLD) return text;
  return `${characters.slice(0, DESCRIPTION_FOLD).join('').trimEnd()}…`;
}

export function FoldedDescription({ text }: { text: string }) {
  const [open, setOpen] = useState(false);
  const folds = foldedText(text) !== text;
  return (
    <div className="dt-description">
      <p>
        <OutsideText text={folds && !open ? foldedText(text) : text} />
      </p>
      {folds ? (
        <Button variant="ghost" size="sm" aria-expanded={open} onClick={() => setOpen(!open)}>
          {open ? pickText('Show less', 'Daha az göster') : pickText('Read full description', 'Açıklamanın tamamı')}
        </Button>
      ) : null}
    </div>
  );
}
