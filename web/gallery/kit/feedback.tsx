// Spinners, progress bars, skeletons and empty states.
import { Inbox, RotateCw } from 'lucide-react';
import { pickText } from '../../src/i18n';
import { Button, EmptyState, Progress, Skeleton, Spinner } from '../../src/ui';
import { Demo, Row } from './demo';

export function FeedbackDemos() {
  return (
    <Demo id="feedback" title="Spinner · Progress · Skeleton">
      <Row label="spinner">
        <Spinner />
        <Spinner size="md" />
        <Spinner size="lg" label={pickText('Loading', 'Yükleniyor')} />
      </Row>
      <div className="gl-kit-stack">
        <Progress value={-5} label="-5" />
        <Progress value={42} tone="accent" label="42" />
        <Progress value={70} tone="success" label="70" />
        <Progress value={150} tone="danger" label="150" />
        <Progress size="sm" value={60} label="60" />
        <Progress label={pickText('Loading', 'Yükleniyor')} />
      </div>
      <Row label="skeleton">
        <Skeleton shape="circle" width={36} height={36} />
        <div className="gl-kit-stack gl-kit-grow">
          <Skeleton shape="text" width="60%" />
          <Skeleton shape="text" width="90%" />
        </div>
        <Skeleton shape="block" width={96} height={56} />
        <Skeleton width={72} />
      </Row>
    </Demo>
  );
}

export function EmptyStateDemos() {
  return (
    <Demo id="empty" title="EmptyState">
      <EmptyState
        art={<Inbox aria-hidden />}
        title={pickText('No skills here yet', 'Burada henüz skill yok')}
        body={pickText(
          'Skills you install for your agents show up in this list.',
          'Ajanların için kurduğun skill’ler bu listede görünür.',
        )}
        actions={
          <>
            <Button variant="primary">{pickText('Browse the catalog', 'Kataloğa göz at')}</Button>
            <Button leadingIcon={<RotateCw aria-hidden />}>{pickText('Check again', 'Tekrar kontrol et')}</Button>
          </>
        }
      />
    </Demo>
  );
}
