// A name or short text from outside, isolated from the text around it (a `bdi`, which takes its
// own direction from its first strong letter and lends none to its neighbours) and with its
// hidden and order-changing characters shown.
import { shownOutsideName } from './outside-name';

export interface OutsideTextProps {
  text: string;
  className?: string;
  title?: boolean;
}

/** `title`: also give the text, as shown, as the element's tooltip (for names cut with an ellipsis). */
export function OutsideText({ text, className, title = false }: OutsideTextProps) {
  const shown = shownOutsideName(text);
  return (
    <bdi className={className} title={title ? shown : undefined}>
      {shown}
    </bdi>
  );
}
