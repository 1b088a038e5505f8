// A name or short text from outside, isolated from the text around it (a `bdi`, which takes its
// own direction from its first strong letter and lends none to its neighbours) and with its
// hidden and order-changing characters shown.
import { shownOutsideName } from './outside-name';

export interface OutsideTextProps {
  text: string;
  className?: string;
}

export function OutsideText({ text, className }: OutsideTextProps) {
  return <bdi className={className}>{shownOutsideName(text)}</bdi>;
}
