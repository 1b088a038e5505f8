// The fix list as step 3 shows it: a heading with the count and a "Fix" button per problem, or
// "Ready to publish".
import { countLabel, pickText } from '../../../i18n';
import { Button } from '../../../ui';
import type { FlowProblem } from './fix-list';

export interface FixListViewProps {
  problems: readonly FlowProblem[];
  onOpen: (problem: FlowProblem) => void;
}

export function FixListView({ problems, onOpen }: FixListViewProps) {
  if (problems.length === 0) {
    return <p className="dv-ready">{pickText('Ready to publish', 'Yayınlamaya hazır')}</p>;
  }
  const heading =
    problems.length === 1
      ? pickText('One thing to fix before publishing', 'Yayınlamadan önce düzeltilecek bir şey var')
      : pickText(
        `${countLabel(problems.length, ['thing', 'things'], '')} to fix before publishing`,
        `Yayınlamadan önce düzeltilecek ${problems.length} şey var`,
      );
  return (
    <section className="dv-fixes" aria-labelledby="dv-fixes-heading">
      <h3 id="dv-fixes-heading">{heading}</h3>
      <ul>
        {problems.map((problem, index) => (
          <li key={`${problem.id}-${problem.field}`} className="dv-fix" data-problem={problem.id}>
            <span>{problem.message}</span>
            <Button id={`dv-fix-${index}`} size="sm" variant="secondary" onClick={() => onOpen(problem)}>
              {pickText('Fix', 'Düzelt')}
            </Button>
          </li>
        ))}
      </ul>
    </section>
  );
}
