// A folder or file path as code text, its full text as tooltip; "—" when there is none.
import { Tooltip } from '../../ui';

/** The overview may leave an agent's paths out (the browser preview does): only text counts. */
export function pathOf(value: unknown): string {
  return typeof value === 'string' ? value : '';
}

export function PathText({ path }: { path: string }) {
  if (!path) return <code className="ag-path">—</code>;
  return (
    <Tooltip content={path}>
      <code className="ag-path" tabIndex={0}>
        {path}
      </code>
    </Tooltip>
  );
}
