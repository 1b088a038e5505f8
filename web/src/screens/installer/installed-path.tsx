// A record's path as code text cut with an ellipsis, whole in its tooltip; the no-path text
// when the record has none.
import { pickText } from '../../i18n';
import { OutsideText, Tooltip, shownOutsideName } from '../../ui';

export function InstalledPath({ path }: { path: unknown }) {
  const text = typeof path === 'string' ? path.trim() : '';
  if (text === '') return <span className="it-path" data-empty="">{pickText('No path recorded', 'Konum kaydı yok')}</span>;
  return (
    <Tooltip content={shownOutsideName(text)}>
      <code className="it-path">
        <OutsideText text={text} />
      </code>
    </Tooltip>
  );
}
