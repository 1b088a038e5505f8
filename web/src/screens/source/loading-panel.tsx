// The placeholder of a section while its read is under way.
import { Skeleton, Spinner } from '../../ui';

export function LoadingPanel({ label }: { label: string }) {
  return (
    <div className="sv-loading" role="status" aria-label={label}>
      <div className="sv-loading-line">
        <Spinner size="sm" />
        <span>{label}</span>
      </div>
      <Skeleton shape="text" width="62%" />
      <Skeleton shape="text" width="88%" />
      <Skeleton shape="text" width="74%" />
    </div>
  );
}
