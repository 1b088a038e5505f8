// One vote button: pressed when voted, busy while the vote is out, an up arrow and the count.
import { ArrowBigUp } from 'lucide-react';
import { formatNumber } from '../../i18n/format';
import { pickText } from '../../i18n/text';

export interface VoteToggleProps {
  voted: boolean;
  votes: number;
  pending: boolean;
  onToggle: () => void;
  /** What is voted on, as the label names it: "“Title”", "the comment by Ada". */
  label: string;
  /** The Turkish form of the label, when it differs. */
  labelTr?: string;
}

export function voteLabel(voted: boolean, votes: number, label: string, labelTr: string = label): string {
  const count = formatNumber(votes);
  const noun = votes === 1 ? 'vote' : 'votes';
  return voted
    ? pickText(`Remove your vote from ${label}, ${count} ${noun}`, `${labelTr} için oyunu geri al, ${count} oy`)
    : pickText(`Up-vote ${label}, ${count} ${noun}`, `${labelTr} için oy ver, ${count} oy`);
}

export function VoteToggle({ voted, votes, pending, onToggle, label, labelTr }: VoteToggleProps) {
  return (
    <button
      type="button"
      className="dc-vote"
      aria-pressed={voted}
      aria-busy={pending || undefined}
      aria-label={voteLabel(voted, votes, label, labelTr)}
      data-voted={voted || undefined}
      onClick={onToggle}
    >
      <ArrowBigUp aria-hidden className="dc-vote-arrow" fill={voted ? 'currentColor' : 'none'} />
      <span className="dc-vote-count">{formatNumber(votes)}</span>
    </button>
  );
}
