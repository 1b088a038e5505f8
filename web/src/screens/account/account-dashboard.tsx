// The "account" area: the account card (name, e-mail, confirmation state, credits and plan when
// the site named them), the favourites (inside the site activity's tab row when that is filled),
// the latest installs and history, and a way to start a discussion. In the local preview it
// offers signing in instead. Site texts render as text. Items are shown by their names, agents by
// their display names and changes by their words.
import { useState, useSyncExternalStore } from 'react';
import { agentName, desktopApi } from '../../ipc';
import { sessionStore, type SessionStore } from '../../ipc/session-store';
import type { Overview } from '../../ipc/types';
import { useLanguage } from '../../i18n/language';
import { pickText } from '../../i18n/text';
import { useSlots } from '../../shell/frame/slot-contract';
import { actionLabel } from '../../shell/workspace/activity-label';
import { Button, OutsideText, Skeleton } from '../../ui';
import './account.css';
import { installedEntries, historyEntries, planName } from './dashboard-records';
import { useItemNames } from './item-names';

export interface AccountDashboardProps {
  overview: Overview | null;
  openTool: (key: string) => void;
  /** Shows the community screen at one of its discussion topics. */
  openTopic?: (id: string) => void;
  navigate: (view: string) => void;
  requestSignIn: (reason?: string) => Promise<boolean>;
  requestVerification: (reason?: string) => Promise<boolean>;
  /** Toggles a favourite; answers the new list. */
  toggleFavorite?: (id: string) => Promise<string[]>;
  store?: SessionStore;
}

const LATEST = 5;

export function AccountDashboard({
  overview,
  openTool,
  openTopic = () => undefined,
  navigate,
  requestSignIn,
  requestVerification,
  toggleFavorite = (id) => desktopApi.favorite(id),
  store = sessionStore,
}: AccountDashboardProps) {
  useLanguage();
  const slots = useSlots();
  const session = useSyncExternalStore(store.subscribe, store.snapshot, store.snapshot);
  const [favorites, setFavorites] = useState<string[] | null>(null);
  const [favoriteError, setFavoriteError] = useState('');
  const shownFavorites = favorites ?? overview?.favorites ?? [];
  const user = session.user;
  const installed = installedEntries(overview?.installed ?? []).slice(-LATEST).reverse();
  const history = historyEntries(overview?.history ?? []).slice(0, LATEST);
  const credits = session.me?.credits?.total;
  const plan = planName(session.me?.plan);
  const itemName = useItemNames(shownFavorites, overview);
  const agentLabel = (id: string) => overview?.agents.find((agent) => agent.id === id)?.name || agentName(id);

  const unfavorite = async (id: string) => {
    setFavoriteError('');
    try {
      setFavorites(await toggleFavorite(id));
    } catch (failure) {
      setFavoriteError(failure instanceof Error ? failure.message : String(failure));
    }
  };

  const favoriteList = (
    <>
      {shownFavorites.length === 0 ? (
        <p className="ac-empty">{pickText('No favorites yet.', 'Henüz favori yok.')}</p>
      ) : (
        <ul className="ac-list">
          {shownFavorites.map((id) => {
            const name = itemName(id);
            return (
              <li key={id}>
                {name === null ? (
                  <Skeleton shape="text" width="12ch" />
                ) : (
                  <button type="button" className="ac-list-open" onClick={() => openTool(id)}>
                    <OutsideText text={name} />
                  </button>
                )}
                <Button
                  size="sm"
                  variant="ghost"
                  onClick={() => void unfavorite(id)}
                  aria-label={pickText(`Remove ${name ?? id} from favorites`, `${name ?? id} favorilerden çıkar`)}
                >
                  {pickText('Remove', 'Çıkar')}
                </Button>
              </li>
            );
          })}
        </ul>
      )}
      {favoriteError ? (
        <p className="ac-banner" data-tone="error" role="alert">
          {favoriteError}
        </p>
      ) : null}
    </>
  );

  return (
    <section className="ac-dashboard" aria-label={pickText('Dashboard', 'Panel')}>
      <h1 className="ac-dashboard-title">{pickText('Dashboard', 'Panel')}</h1>
      <div className="ac-dashboard-grid">
        {user ? (
          <article className="ac-panel ac-account-card" aria-label={pickText('Your account', 'Hesabın')}>
            <h2 className="ac-account-name">
              <OutsideText text={user.name || user.email} />
            </h2>
            <p className="ac-account-email">
              <OutsideText text={user.email} />
            </p>
            <slots.PersonBadges user={null} />
            <p className="ac-account-state" data-verified={user.emailVerified ? '' : undefined}>
              {user.emailVerified ? pickText('Email verified', 'E-posta doğrulandı') : pickText('Email not verified', 'E-posta doğrulanmadı')}
            </p>
            {!user.emailVerified ? (
              <Button variant="primary" onClick={() => void requestVerification(pickText('Confirm your email to use every part of your account.', 'Hesabının her bölümünü kullanmak için e-postanı doğrula.'))}>
                {pickText('Verify email', 'E-postayı doğrula')}
              </Button>
            ) : null}
            {typeof credits === 'number' || plan ? (
              <dl className="ac-account-facts">
                {typeof credits === 'number' ? (
                  <>
                    <dt>{pickText('Credits', 'Kredi')}</dt>
                    <dd>{credits}</dd>
                  </>
                ) : null}
                {plan ? (
                  <>
                    <dt>{pickText('Plan', 'Plan')}</dt>
                    <dd>
                      <OutsideText text={plan} />
                    </dd>
                  </>
                ) : null}
              </dl>
            ) : null}
          </article>
        ) : (
          <article className="ac-panel ac-signin-card">
            <h2>{pickText('Sign in to see your account', 'Hesabını görmek için giriş yap')}</h2>
            <p>{pickText('Your account, credits and discussions live on the site.', 'Hesabın, kredilerin ve tartışmaların sitede.')}</p>
            <Button variant="primary" onClick={() => void requestSignIn()}>
              {pickText('Sign in', 'Giriş yap')}
            </Button>
          </article>
        )}
        <slots.AccountActivity
          favorites={favoriteList}
          openTool={openTool}
          openTopic={openTopic}
          navigate={navigate}
          requestSignIn={() => void requestSignIn()}
        />
        <article className="ac-panel" aria-label={pickText('Latest installs', 'Son kurulumlar')}>
          <h2>{pickText('Latest installs', 'Son kurulumlar')}</h2>
          {installed.length === 0 ? (
            <p className="ac-empty">{pickText('Nothing installed yet.', 'Henüz kurulu bir şey yok.')}</p>
          ) : (
            <ul className="ac-list">
              {installed.map((entry) => (
                <li key={entry.key}>
                  <button type="button" className="ac-list-open" onClick={() => openTool(entry.itemId)}>
                    <OutsideText text={entry.name} />
                  </button>
                  <span className="ac-list-meta">{agentLabel(entry.agentId)}</span>
                </li>
              ))}
            </ul>
          )}
        </article>
        <article className="ac-panel" aria-label={pickText('History', 'Geçmiş')}>
          <h2>{pickText('History', 'Geçmiş')}</h2>
          {history.length === 0 ? (
            <p className="ac-empty">{pickText('No changes yet.', 'Henüz değişiklik yok.')}</p>
          ) : (
            <ul className="ac-list">
              {history.map((entry) => (
                <li key={entry.key}>
                  <button type="button" className="ac-list-open" onClick={() => openTool(entry.name)}>
                    <OutsideText text={entry.name} />
                  </button>
                  <span className="ac-list-meta">{[actionLabel(entry.action), agentLabel(entry.agentId)].filter((part) => part !== '').join(' · ')}</span>
                </li>
              ))}
            </ul>
          )}
        </article>
        <article className="ac-panel" aria-label={pickText('Discussions', 'Tartışmalar')}>
          <h2>{pickText('Discussions', 'Tartışmalar')}</h2>
          <p>{pickText('Ask the community or share what you built.', 'Topluluğa sor ya da yaptığını paylaş.')}</p>
          <Button variant="secondary" onClick={() => navigate('community')}>
            {pickText('Start a discussion', 'Tartışma başlat')}
          </Button>
        </article>
      </div>
    </section>
  );
}

/** The dashboard in the frame's slot, which hands its values untyped. */
export function AccountDashboardSlot(props: { [handed: string]: unknown }) {
  const call = <T,>(value: unknown, fallback: T): T => (typeof value === 'function' ? (value as T) : fallback);
  return (
    <AccountDashboard
      overview={(props.overview as Overview | null | undefined) ?? null}
      openTool={call(props.openTool, () => undefined)}
      openTopic={call(props.openTopic, () => undefined)}
      navigate={call(props.navigate, () => undefined)}
      requestSignIn={call(props.requestSignIn, () => Promise.resolve(false))}
      requestVerification={call(props.requestVerification, () => Promise.resolve(false))}
    />
  );
}
