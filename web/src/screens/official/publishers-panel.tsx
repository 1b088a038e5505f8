// The publishers tab of the official community: every publisher of the ecosystem, with filter
// chips, pages, their community, and follow buttons that act at once and are undone on failure.
import { UserCheck, UserPlus, Users } from 'lucide-react';
import { countLabel, pickText } from '../../i18n/text';
import type { Publisher } from '../../ipc/official-types';
import { useContentActions } from '../../shell/links/content-actions';
import { communityPageUrl } from '../../shell/links/content-target';
import { openProfile } from '../../shell/navigation';
import { CommunityAvatar, communityErrorText, RetryNotice, StaffMark, useAccountKey } from '../../shell/site-kit';
import { Button, Chip, EmptyState, LabelBadge } from '../../ui';
import { ListFailure, LoadingList } from './official-parts';
import { isNewPublisher, publisherTierLabel } from './publisher-rules';
import { usePublishers, type PublisherCalls, type PublishersState } from './use-publishers';

export interface PublishersPanelProps extends PublisherCalls {
  onSignIn?: () => void;
  /** The clock of the "New" mark. */
  now?: () => number;
}

const NO_SIGN_IN = () => undefined;

const FILTER_CHIPS: readonly { value: string; label: readonly [string, string]; count?: 'all' | 'partner' | 'approved' }[] = [
  { value: 'hepsi', label: ['All', 'Tümü'], count: 'all' },
  { value: 'partner', label: ['Partner', 'Partner'], count: 'partner' },
  { value: 'onayli', label: ['Approved', 'Onaylı'], count: 'approved' },
  { value: 'yeni', label: ['New', 'Yeni'] },
  { value: 'takip', label: ['Most followed', 'En çok takip edilen'] },
];

const profileKey = (publisher: Publisher) => ((publisher.handle ?? '').trim() || publisher.id.trim()).replace(/^@/, '');

function PublisherRow({ publisher, state, now }: { publisher: Publisher; state: PublishersState; now: number }) {
  const { openLink } = useContentActions();
  const tier = publisherTierLabel(publisher.tier);
  const key = profileKey(publisher);
  const followed = state.following.has(publisher.id);
  const own = state.me !== null && state.me === publisher.id;
  const name = publisher.name;
  return (
    <li className="cm-publisher">
      <CommunityAvatar name={publisher.handle || name} path={publisher.avatar} size={40} />
      <div className="cm-publisher-main">
        <p className="cm-publisher-names">
          <Button
            variant="ghost"
            size="sm"
            disabled={key === ''}
            aria-label={pickText(`${name}, open profile`, `${name}, profili aç`)}
            onClick={() => openProfile(key, { name })}
          >
            {name}
          </Button>
          {publisher.staff ? <StaffMark /> : null}
          <LabelBadge tone={tier.outline ? 'outline' : 'neutral'}>{tier.text}</LabelBadge>
          {isNewPublisher(publisher.since, now) ? <LabelBadge tone="info">{pickText('New', 'Yeni')}</LabelBadge> : null}
        </p>
        <p className="cm-publisher-counts">
          {countLabel(publisher.followers, ['follower', 'followers'], 'takipçi')}
          {publisher.products > 0 ? ` · ${countLabel(publisher.products, ['skill', 'skills'], 'skill')}` : null}
          {publisher.repos > 0 ? ` · ${countLabel(publisher.repos, ['repo', 'repos'], 'repo')}` : null}
        </p>
      </div>
      <div className="cm-publisher-side">
        {publisher.community ? (
          <Button
            variant="ghost"
            size="sm"
            disabled={!openLink}
            aria-label={pickText(`${name}'s community`, `${name} topluluğu`)}
            leadingIcon={<Users aria-hidden />}
            onClick={() => openLink?.(communityPageUrl(publisher.community as string))}
          >
            {pickText('Their community', 'Topluluğu')}
          </Button>
        ) : null}
        {own ? null : followed ? (
          <Button
            variant="secondary"
            size="sm"
            aria-pressed
            aria-label={pickText(`Following ${name}. Unfollow`, `${name} takip ediliyor. Takibi bırak`)}
            loading={state.changing === publisher.id}
            disabled={state.changing !== null && state.changing !== publisher.id}
            leadingIcon={<UserCheck aria-hidden />}
            onClick={() => state.toggleFollow(publisher)}
          >
            {pickText('Following', 'Takip ediliyor')}
          </Button>
        ) : (
          <Button
            variant="primary"
            size="sm"
            aria-label={pickText(`Follow ${name}`, `${name} takip et`)}
            loading={state.changing === publisher.id}
            disabled={state.changing !== null && state.changing !== publisher.id}
            leadingIcon={<UserPlus aria-hidden />}
            onClick={() => state.toggleFollow(publisher)}
          >
            {pickText('Follow', 'Takip et')}
          </Button>
        )}
      </div>
    </li>
  );
}

export function PublishersPanel({ onSignIn = NO_SIGN_IN, now = Date.now, ...calls }: PublishersPanelProps) {
  const canFollow = useAccountKey() !== null;
  const state = usePublishers(canFollow, onSignIn, calls);
  const listed = () => {
    if (state.status === 'loading') return <LoadingList label={pickText('Loading publishers', 'Yayıncılar yükleniyor')} />;
    if (state.status === 'error' && state.error && !state.laterError) {
      return (
        <ListFailure
          error={state.error}
          notOpened={[pickText('Publishers are not available yet', 'Yayıncılar henüz açık değil'), pickText('The site has not opened this list yet.', 'Site bu listeyi henüz açmadı.')]}
          failed={pickText('Publishers could not load.', 'Yayıncılar yüklenemedi.')}
          onRetry={state.retry}
        />
      );
    }
    if (state.items.length === 0) {
      return (
        <EmptyState
          title={state.filter === 'hepsi' ? pickText('No publishers yet', 'Henüz yayıncı yok') : pickText('No publishers with this filter', 'Bu süzgeçte yayıncı yok')}
          body={pickText(
            'People who publish skills, MCP servers and repositories appear here.',
            'Skill, MCP sunucusu ve repo yayımlayanlar burada görünür.',
          )}
        />
      );
    }
    const at = now();
    return (
      <ul className="cm-publishers" aria-label={pickText('Publishers', 'Yayıncılar')}>
        {state.items.map((publisher) => (
          <PublisherRow key={publisher.id} publisher={publisher} state={state} now={at} />
        ))}
      </ul>
    );
  };
  return (
    <div className="cm-publishers-pane">
      <p className="cm-publishers-lead">{pickText('Every publisher in the ecosystem.', 'Ekosistemdeki her yayıncı.')}</p>
      <div className="cm-publishers-chips" role="group" aria-label={pickText('Filter publishers', 'Yayıncıları süz')}>
        {FILTER_CHIPS.map((chip) => (
          <Chip
            key={chip.value}
            selected={state.filter === chip.value}
            count={chip.count && state.counts ? state.counts[chip.count] : undefined}
            onClick={() => state.chooseFilter(chip.value)}
          >
            {pickText(chip.label[0], chip.label[1])}
          </Chip>
        ))}
      </div>
      {listed()}
      {state.laterError && state.error ? (
        <RetryNotice text={`${pickText('Publishers could not load.', 'Yayıncılar yüklenemedi.')} ${communityErrorText(state.error)}`} onRetry={state.retry} />
      ) : null}
      {state.next !== null && !state.laterError && state.status !== 'loading' ? (
        <Button variant="secondary" size="sm" className="cm-publishers-more" loading={state.status === 'more'} onClick={state.loadMore}>
          {pickText('Show more', 'Daha fazla göster')}
        </Button>
      ) : null}
      <p className="cm-publishers-status cm-news-status" role="status" data-tone={state.message?.danger ? 'danger' : undefined}>
        {state.message?.text ?? ''}
      </p>
    </div>
  );
}
