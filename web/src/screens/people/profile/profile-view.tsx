// A person's profile, by key or the user's own: the cover and avatar, the name with its marks,
// the connection steps, "Message" and "More" (mute, block, report), then what the person shows:
// bio, links, agents, milestones, products, picks, repositories, activity and communities.
import { useCallback, useEffect, useState, type ReactNode } from 'react';
import { ArrowLeft, Check, Ellipsis } from 'lucide-react';
import { GITHUB_WEB_URL, SITE_URL } from '../../../config/build-settings';
import { formatDate, formatLongDate, formatNumber } from '../../../i18n/format';
import { countLabel, pickText } from '../../../i18n/text';
import { useLanguage } from '../../../i18n/language';
import { agentName } from '../../../ipc/agents';
import type { BlockKind, ConnectAction, Profile } from '../../../ipc/people-types';
import { siteCall, toSiteError } from '../../../ipc/site-call';
import type { SiteErrorRecord } from '../../../ipc/site-errors';
import { productPageUrl } from '../../../shell/links/product-page-url';
import { safeHttpsUrl } from '../../../shell/links/safe-https-url';
import { openConversation, openPeople } from '../../../shell/navigation';
import { ensureSignedIn, RetryNotice, SiteAvatar, StaffMark, useAccountKey, useSitePicture } from '../../../shell/site-kit';
import { Button, Menu, Skeleton, type MenuItem } from '../../../ui';
import { blockedPeople } from '../blocked-people';
import { ConfirmDialog } from '../confirm-dialog';
import { peopleErrorText } from '../people-error-text';
import { usePeoplePage } from '../people-page';
import { ReportDialog } from '../report-dialog';
import { activityRows, type ActivityRow } from './activity-rows';
import { connectionChoices, connectionDoneText } from './connection-choices';

type Loaded = { status: 'loading' } | { status: 'error'; error: SiteErrorRecord } | { status: 'ready'; profile: Profile };

function featLabel(key: string): string {
  switch (key) {
    case 'ilk-yayin':
      return pickText('First skill published', 'İlk skill yayımlandı');
    case 'ilk-satis':
      return pickText('First sale', 'İlk satış');
    default:
      return key;
  }
}

function roleLabel(role: string | null): string | null {
  if (role === 'sahip') return pickText('Owner', 'Sahip');
  if (role === 'yonetici') return pickText('Moderator', 'Yönetici');
  return null;
}

function activityKindLabel(kind: ActivityRow['kind']): string {
  if (kind === 'topic') return pickText('Topic', 'Konu');
  if (kind === 'comment') return pickText('Comment', 'Yorum');
  return pickText('Update', 'Güncelleme');
}

function linkLabel(url: string): string {
  try {
    const parsed = new URL(url);
    return `${parsed.host}${parsed.pathname === '/' ? '' : parsed.pathname}`;
  } catch {
    return url;
  }
}

function Section({ id, title, children }: { id: string; title: string; children: ReactNode }) {
  return (
    <section className="pp-profile-section" aria-labelledby={id}>
      <h2 id={id} className="pp-section-title">
        {title}
      </h2>
      {children}
    </section>
  );
}

function ProfileBody({ profile }: { profile: Profile }) {
  const page = usePeoplePage();
  const links = profile.links.flatMap((link) => {
    const safe = safeHttpsUrl(link);
    return safe === undefined ? [] : [safe];
  });
  const activity = activityRows(profile.activity);
  return (
    <div className="pp-profile-body">
      {profile.bio ? (
        <Section id="pp-about" title={pickText('About', 'Hakkında')}>
          <p className="pp-bio">{profile.bio}</p>
        </Section>
      ) : null}
      {links.length > 0 || profile.agents.length > 0 ? (
        <Section id="pp-links" title={pickText('Links and agents', 'Bağlantılar ve ajanlar')}>
          {links.length > 0 ? (
            <ul className="pp-links">
              {links.map((link) => (
                <li key={link}>
                  <button type="button" className="pp-link" onClick={() => page.openLink(link)}>
                    {linkLabel(link)}
                  </button>
                </li>
              ))}
            </ul>
          ) : null}
          {profile.agents.length > 0 ? (
            <ul className="pp-chips" aria-label={pickText('Agents', 'Ajanlar')}>
              {profile.agents.map((agent) => (
                <li key={agent} className="pp-chip">
                  {agentName(agent)}
                </li>
              ))}
            </ul>
          ) : null}
        </Section>
      ) : null}
      {profile.feats.length > 0 ? (
        <Section id="pp-feats" title={pickText('Milestones', 'Kilometre taşları')}>
          <ul className="pp-feats">
            {profile.feats.map((feat) => (
              <li key={feat.key} className="pp-feat">
                <span className="pp-feat-name">{featLabel(feat.key)}</span>
                {feat.at !== null ? <span className="pp-feat-at">{formatDate(feat.at)}</span> : null}
              </li>
            ))}
          </ul>
        </Section>
      ) : null}
      {profile.products.length > 0 ? (
        <Section id="pp-products" title={pickText('Products', 'Ürünler')}>
          <ul className="pp-tiles">
            {profile.products.map((product) => (
              <li key={product.id} className="pp-tile">
                <button type="button" className="pp-tile-open" onClick={() => page.openLink(productPageUrl(product.id))}>
                  <span className="pp-tile-title">{product.title || product.id}</span>
                  {product.summary ? <span className="pp-tile-text">{product.summary}</span> : null}
                  <span className="pp-tile-meta">{countLabel(product.price, ['credit', 'credits'], 'kredi')}</span>
                </button>
              </li>
            ))}
          </ul>
        </Section>
      ) : null}
      {profile.picks.length > 0 ? (
        <Section id="pp-picks" title={pickText('Showcase', 'Vitrin')}>
          <ul className="pp-tiles">
            {profile.picks.map((pick) => (
              <li key={pick.skill} className="pp-tile">
                <button type="button" className="pp-tile-open" onClick={() => page.openTool(pick.localId ?? pick.skill)}>
                  <span className="pp-tile-title">{pick.title ?? pick.skill}</span>
                  {pick.description ? <span className="pp-tile-text">{pick.description}</span> : null}
                  {pick.stars !== null ? <span className="pp-tile-meta">★ {formatNumber(pick.stars)}</span> : null}
                </button>
              </li>
            ))}
          </ul>
        </Section>
      ) : null}
      {profile.repos.length > 0 ? (
        <Section id="pp-repos" title={pickText('Repositories', 'Depolar')}>
          <ul className="pp-links">
            {profile.repos.map((repo) => (
              <li key={repo}>
                <button type="button" className="pp-link pp-mono" onClick={() => page.openLink(`${GITHUB_WEB_URL}/${repo}`)}>
                  {repo}
                </button>
              </li>
            ))}
          </ul>
        </Section>
      ) : null}
      {activity.length > 0 ? (
        <Section id="pp-activity" title={pickText('Recent activity', 'Son etkinlikler')}>
          <ul className="pp-activity">
            {activity.map((row) => {
              const link = row.link;
              const text = <span className="pp-activity-text">{row.text}</span>;
              return (
                <li key={row.key} className="pp-activity-row">
                  <span className="pp-activity-kind">{activityKindLabel(row.kind)}</span>
                  {link ? (
                    <button type="button" className="pp-link" onClick={() => page.openLink(link)}>
                      {text}
                    </button>
                  ) : (
                    text
                  )}
                  {row.at !== null ? <span className="pp-activity-at">{formatDate(row.at)}</span> : null}
                </li>
              );
            })}
          </ul>
        </Section>
      ) : null}
      {profile.communities.length > 0 ? (
        <Section id="pp-communities" title={pickText('Communities', 'Topluluklar')}>
          <ul className="pp-communities">
            {profile.communities.map((community) => (
              <li key={community.slug || community.id}>
                <button type="button" className="pp-community" onClick={() => page.openLink(`${SITE_URL}/c/${encodeURIComponent(community.slug)}`)}>
                  <SiteAvatar name={community.name || community.slug} path={community.avatar} size={32} />
                  <span className="pp-community-name">{community.name || community.slug}</span>
                  {roleLabel(community.role) ? <span className="pp-community-role">{roleLabel(community.role)}</span> : null}
                </button>
              </li>
            ))}
          </ul>
        </Section>
      ) : null}
    </div>
  );
}

type Asking = 'block' | 'remove' | 'report' | null;

function ProfileHead({ profile, onChange }: { profile: Profile; onChange: (profile: Profile) => void }) {
  const page = usePeoplePage();
  const accountKey = useAccountKey();
  const cover = useSitePicture(profile.cover);
  const [busy, setBusy] = useState<string | null>(null);
  const [error, setError] = useState('');
  const [asking, setAsking] = useState<Asking>(null);
  const name = profile.name || profile.handle || profile.id;
  const choices = connectionChoices(profile);
  const closeAsking = () => {
    setAsking(null);
    setError('');
  };
  const mine = profile.rel?.mine ?? null;

  const connect = async (action: ConnectAction) => {
    if (busy !== null) return;
    setError('');
    if (!(await ensureSignedIn(page, true, pickText('Verify your email to connect with people.', 'Kişilerle bağlantı kurmak için e-postanı doğrula.')))) return;
    setBusy(action);
    try {
      const result = await siteCall('site_people_connect', { user: profile.id, action });
      onChange({ ...profile, rel: { state: result.state, mine: profile.rel?.mine ?? null } });
      page.flash(connectionDoneText(action, name));
      setAsking(null);
    } catch (failure) {
      setError(peopleErrorText(toSiteError(failure), 'action'));
    } finally {
      setBusy(null);
      page.refreshNotifications();
    }
  };

  const block = async (kind: BlockKind | null) => {
    if (busy !== null) return;
    setError('');
    if (!(await ensureSignedIn(page, false))) return;
    setBusy(kind ?? 'lift');
    try {
      const result = await siteCall('site_people_block', { user: profile.id, kind });
      onChange({ ...profile, rel: { state: profile.rel?.state ?? 'none', mine: result.kind } });
      blockedPeople.note(accountKey, profile.id, result.kind);
      page.flash(
        result.kind === 'engel'
          ? pickText(`You blocked ${name}.`, `${name} engellendi.`)
          : result.kind === 'sessiz'
            ? pickText(`You muted ${name}.`, `${name} sessize alındı.`)
            : pickText(`${name} is no longer blocked or muted.`, `${name} artık engelli ya da sessizde değil.`),
      );
      setAsking(null);
    } catch (failure) {
      setError(peopleErrorText(toSiteError(failure), 'action'));
    } finally {
      setBusy(null);
    }
  };

  const moreItems: MenuItem[] = [
    ...(mine === 'engel'
      ? [{ id: 'unblock', label: pickText('Unblock', 'Engeli kaldır'), onSelect: () => void block(null) }]
      : [
          mine === 'sessiz'
            ? { id: 'unmute', label: pickText('Unmute', 'Sessizden çıkar'), onSelect: () => void block(null) }
            : { id: 'mute', label: pickText('Mute', 'Sessize al'), onSelect: () => void block('sessiz') },
          { id: 'block', label: pickText('Block', 'Engelle'), tone: 'danger' as const, onSelect: () => setAsking('block') },
        ]),
    { type: 'separator', id: 'line' },
    { id: 'report', label: pickText('Report', 'Şikâyet et'), tone: 'danger', onSelect: () => setAsking('report') },
  ];

  const since = profile.since !== null ? pickText(`Member since ${formatLongDate(profile.since)}`, `${formatLongDate(profile.since)} tarihinden beri üye`) : null;

  return (
    <header className="pp-profile-head">
      <div className="pp-cover" data-picture={cover ? 'true' : undefined}>
        {cover ? <img className="pp-cover-image" src={cover} alt="" draggable={false} /> : null}
      </div>
      <div className="pp-profile-id">
        <SiteAvatar name={name} path={profile.avatar} size={96} className="pp-profile-avatar" />
        <div className="pp-profile-names">
          <h2 className="pp-profile-name" id="pp-profile-title" tabIndex={-1}>
            {name}
          </h2>
          <p className="pp-profile-handles">
            {profile.handle ? <span className="pp-profile-handle">@{profile.handle}</span> : null}
            {profile.mate ? <span className="pp-profile-mate">{pickText(`Mate: ${profile.mate}`, `Eşlikçi: ${profile.mate}`)}</span> : null}
          </p>
          <p className="pp-marks">
            {profile.staff ? <StaffMark /> : null}
            {profile.verified ? <span className="pp-mark pp-mark-verified">{pickText('Verified', 'Onaylı')}</span> : null}
            {profile.publisher ? <span className="pp-mark">{pickText('Publisher', 'Yayıncı')}</span> : null}
            {profile.me ? <span className="pp-mark">{pickText('You', 'Sen')}</span> : null}
          </p>
          {profile.motto ? <p className="pp-profile-motto">{profile.motto}</p> : null}
          <p className="pp-profile-meta">
            {since ? <span>{since}</span> : null}
            <span>{countLabel(profile.connections, ['connection', 'connections'], 'bağlantı')}</span>
          </p>
        </div>
        {profile.me ? null : (
          <div className="pp-profile-actions">
            {choices.map((choice) => (
              <Button
                key={choice.action}
                variant={choice.variant}
                loading={busy === choice.action}
                leadingIcon={choice.action === 'remove' ? <Check aria-hidden /> : undefined}
                onClick={() => (choice.confirm ? setAsking('remove') : void connect(choice.action))}
              >
                {choice.label}
              </Button>
            ))}
            {profile.can?.message ? (
              <Button variant="secondary" onClick={() => openConversation({ user: profile.id, name })}>
                {pickText('Message', 'Mesaj')}
              </Button>
            ) : null}
            <Menu
              label={pickText(`More for ${name}`, `${name} için diğer`)}
              placement="bottom-end"
              items={moreItems}
              trigger={
                <Button variant="ghost" aria-label={pickText('More', 'Diğer')} leadingIcon={<Ellipsis aria-hidden />}>
                  {pickText('More', 'Diğer')}
                </Button>
              }
            />
          </div>
        )}
      </div>
      {error && asking === null ? (
        <p className="pp-action-error" role="alert">
          {error}
        </p>
      ) : null}
      <ConfirmDialog
        open={asking === 'block'}
        title={pickText(`Block ${name}?`, `${name} engellensin mi?`)}
        body={pickText(
          `${name} can no longer connect with you or message you, and you will not see each other in people lists. You can unblock them later.`,
          `${name} artık seninle bağlantı kuramaz, sana mesaj yazamaz ve kişi listelerinde birbirinizi görmezsiniz. Engeli sonra kaldırabilirsin.`,
        )}
        confirm={pickText('Block', 'Engelle')}
        busy={busy === 'engel'}
        error={asking === 'block' ? error : ''}
        onConfirm={() => void block('engel')}
        onClose={closeAsking}
      />
      <ConfirmDialog
        open={asking === 'remove'}
        title={pickText(`Remove ${name} from your connections?`, `${name} bağlantılarından çıkarılsın mı?`)}
        body={pickText('You can ask to connect again later.', 'Daha sonra yeniden bağlantı isteği gönderebilirsin.')}
        confirm={pickText('Remove connection', 'Bağlantıyı kaldır')}
        busy={busy === 'remove'}
        error={asking === 'remove' ? error : ''}
        onConfirm={() => void connect('remove')}
        onClose={closeAsking}
      />
      <ReportDialog
        open={asking === 'report'}
        subject={name}
        what="person"
        onClose={() => setAsking(null)}
        send={async (reason, note) => {
          if (!(await ensureSignedIn(page, true))) throw { kind: 'unauthenticated' };
          return siteCall('site_people_report', { user: profile.id, reason, note: note === '' ? null : note });
        }}
        onDone={page.flash}
        errorText={(failure) => peopleErrorText(failure, 'action')}
      />
    </header>
  );
}

const fetchProfile = (key: string) => siteCall('site_people_profile', { key: key === '' ? null : key });

export function ProfileView({ profileKey }: { profileKey: string }) {
  useLanguage();
  const [loaded, setLoaded] = useState<Loaded>({ status: 'loading' });
  const [attempt, setAttempt] = useState(0);

  useEffect(() => {
    let current = true;
    setLoaded({ status: 'loading' });
    fetchProfile(profileKey).then(
      (profile) => {
        if (current) setLoaded({ status: 'ready', profile });
      },
      (failure: unknown) => {
        if (current) setLoaded({ status: 'error', error: toSiteError(failure) });
      },
    );
    return () => {
      current = false;
    };
  }, [profileKey, attempt]);

  const change = useCallback((profile: Profile) => setLoaded({ status: 'ready', profile }), []);

  return (
    <div className="pp-profile">
      <div className="pp-profile-back">
        <Button variant="ghost" size="sm" leadingIcon={<ArrowLeft aria-hidden />} onClick={() => openPeople()}>
          {pickText('All people', 'Tüm kişiler')}
        </Button>
      </div>
      {loaded.status === 'loading' ? (
        <div className="pp-profile-loading" aria-busy="true">
          <Skeleton shape="block" className="pp-cover" />
          <Skeleton shape="text" />
          <Skeleton shape="text" />
        </div>
      ) : loaded.status === 'error' ? (
        loaded.error.kind === 'notFound' ? (
          <p className="pp-notice" role="alert">
            {peopleErrorText(loaded.error, 'profile')}
          </p>
        ) : (
          <RetryNotice text={peopleErrorText(loaded.error, 'profile')} onRetry={() => setAttempt((n) => n + 1)} />
        )
      ) : (
        <article className="pp-profile-card" aria-labelledby="pp-profile-title">
          <ProfileHead profile={loaded.profile} onChange={change} />
          <ProfileBody profile={loaded.profile} />
        </article>
      )}
    </div>
  );
}
