// The blocked and muted people under the privacy settings, with "Unblock" or "Unmute" on each
// row and "Show more" while the site offers a further page.
import { pickText } from '../../../i18n/text';
import { Group } from '../../../shell/settings/kit';
import { RetryNotice } from '../../../shell/site-kit';
import { Button, Spinner } from '../../../ui';
import { peopleErrorText } from '../people-error-text';
import { useBlockList, type BlockListCalls } from './use-block-list';

export function BlockedList({ accountKey, calls }: { accountKey: string | null; calls?: BlockListCalls }) {
  const list = useBlockList(accountKey, calls);
  let body;
  if (list.status === 'loading' || list.status === 'idle') {
    body = (
      <p className="pv-loading" role="status">
        <Spinner size="sm" />
        {pickText('Loading…', 'Yükleniyor…')}
      </p>
    );
  } else if (list.status === 'error' && list.items.length === 0) {
    body = <RetryNotice text={peopleErrorText(list.error ?? { kind: 'internal' }, 'action')} onRetry={list.retry} />;
  } else if (list.items.length === 0) {
    body = <p className="pv-empty">{pickText('You have not blocked or muted anyone.', 'Kimseyi engellemedin ya da sessize almadın.')}</p>;
  } else {
    body = (
      <ul className="pv-blocked" aria-label={pickText('Blocked and muted people', 'Engellenen ve sessize alınan kişiler')}>
        {list.items.map((item) => {
          const muted = item.kind === 'sessiz';
          const error = list.rowErrors[item.id];
          return (
            <li key={item.id} className="pv-blocked-row">
              <span className="pv-blocked-copy">
                <span className="pv-blocked-name">{item.name}</span>
                {item.handle ? <span className="pv-blocked-handle">@{item.handle}</span> : null}
                <span className="pv-blocked-kind">{muted ? pickText('Muted', 'Sessizde') : pickText('Blocked', 'Engelli')}</span>
                {error ? (
                  <span className="st-row-error" role="alert">
                    {peopleErrorText(error, 'action')}
                  </span>
                ) : null}
              </span>
              <Button
                size="sm"
                loading={list.lifting === item.id}
                aria-label={muted ? pickText(`Unmute ${item.name}`, `${item.name} sessizden çıkar`) : pickText(`Unblock ${item.name}`, `${item.name} engelini kaldır`)}
                onClick={() => list.lift(item.id)}
              >
                {muted ? pickText('Unmute', 'Sessizden çıkar') : pickText('Unblock', 'Engeli kaldır')}
              </Button>
            </li>
          );
        })}
      </ul>
    );
  }
  return (
    <Group title={pickText('Blocked and muted', 'Engellenen ve sessize alınanlar')}>
      <div className="pv-blocked-body">
        {body}
        {list.status === 'error' && list.items.length > 0 ? <RetryNotice text={peopleErrorText(list.error ?? { kind: 'internal' }, 'action')} onRetry={list.retry} /> : null}
        {list.next !== null && list.status !== 'error' ? (
          <Button size="sm" variant="ghost" loading={list.status === 'more'} onClick={list.more}>
            {pickText('Show more', 'Daha fazla göster')}
          </Button>
        ) : null}
      </div>
    </Group>
  );
}
