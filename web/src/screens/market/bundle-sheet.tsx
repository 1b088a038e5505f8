// The bundle sheet: one bundle's cover, facts and skills, page by page, and the unlock that
// spends credits. Texts from the site are text nodes; the cover is drawn from the bundle's id.
import { useEffect, useRef, useState } from 'react';
import { CoverArt } from '../../art/cover-art';
import { creditsText, skillsText } from '../../catalog/market-text';
import { sessionStore, type SessionStore } from '../../ipc/session-store';
import { siteErrorText } from '../../ipc/site-errors';
import { pickText, useLanguage } from '../../i18n';
import { useSessionGate, useSessionSnapshot } from '../../shell/site-kit';
import { Button, LabelBadge, Sheet, Skeleton } from '../../ui';
import { byOwnerText, PriceBadge } from './bundle-cards';
import { partlyOwnedCost, type BundleDetail, type BundleEntry } from './bundle-records';
import type { MarketLoaders } from './market-loaders';
import { spendUnlock } from './spend-unlock';
import { UnlockFooter, type UnlockPhase } from './unlock-footer';
import { unlockState } from './unlock-state';
import { useBundleDetail } from './use-bundle-detail';

export interface BundleSheetViewProps {
  bundle: BundleEntry;
  /** The site's detail the opener read already, shown until the sheet's own arrives. */
  seed?: BundleDetail | null;
  open: boolean;
  onClose: () => void;
  loaders: MarketLoaders;
  onSignIn?: () => void;
  onGetCredits: () => void;
  store?: SessionStore;
}

function SkillRows({ detail }: { detail: BundleDetail }) {
  return (
    <ol className="co-sheet-skills" aria-label={pickText('Skills in this bundle', 'Bu paketteki skill’ler')}>
      {detail.skills.map((skill, index) => (
        <li key={`${skill.id}-${index}`} className="co-sheet-skill">
          <span className="co-sheet-skill-number">{index + 1}</span>
          <div className="co-sheet-skill-text">
            <p className="co-sheet-skill-title">
              {skill.title}
              {skill.owned ? <LabelBadge tone="success">{pickText('Yours', 'Senin')}</LabelBadge> : null}
            </p>
            {skill.summary ? <p className="co-sheet-skill-summary">{skill.summary}</p> : null}
            <p className="co-sheet-skill-meta">
              {skill.price === null ? '' : pickText(`${creditsText(skill.price)} alone`, `Tek başına ${creditsText(skill.price)}`)}
              {skill.agents.length > 0 ? ` · ${skill.agents.join(', ')}` : ''}
            </p>
          </div>
        </li>
      ))}
    </ol>
  );
}

export function BundleSheetView({ bundle, seed = null, open, onClose, loaders, onSignIn, onGetCredits, store = sessionStore }: BundleSheetViewProps) {
  useLanguage();
  const session = useSessionSnapshot(store);
  const gate = useSessionGate(store);
  const email = session.status === 'signed-in' ? (session.user?.email ?? null) : null;
  const { detail, error, loadingMore, reload, more } = useBundleDetail(bundle.id, open, loaders, email, seed);
  const [phase, setPhase] = useState<UnlockPhase>({ kind: 'idle' });
  const unlockButton = useRef<HTMLButtonElement>(null);
  const focusUnlock = useRef(false);
  const balance = session.me?.credits ?? null;
  const total = balance ? balance.total : null;

  useEffect(() => {
    if (!open) setPhase({ kind: 'idle' });
  }, [open]);
  useEffect(() => {
    if (focusUnlock.current && phase.kind === 'idle') {
      focusUnlock.current = false;
      unlockButton.current?.focus();
    }
  }, [phase]);

  const shown = detail ?? bundle;
  const state = detail ? unlockState({ owned: detail.owned, cost: detail.cost ?? 0 }, gate, total) : null;
  const spend = async () => {
    const totalBefore = total;
    setPhase({ kind: 'unlocking' });
    const outcome = await spendUnlock({ unlock: loaders.unlock, refresh: () => store.refresh() }, bundle.id, detail?.cost ?? null);
    if (outcome.phase === 'done') setPhase({ kind: 'done', cost: outcome.cost, totalBefore });
    else if (outcome.phase === 'idle') setPhase({ kind: 'idle' });
    else setPhase({ kind: 'error', error: outcome.error });
    if (outcome.reload) reload();
  };
  const partly = detail ? partlyOwnedCost(detail) : null;

  return (
    <Sheet
      open={open}
      onClose={onClose}
      className="co-sheet"
      title={shown.title}
      description={shown.summary || undefined}
      footer={
        <UnlockFooter
          detail={detail}
          loadError={error}
          state={state}
          phase={phase}
          total={total}
          onSignIn={onSignIn}
          onUnlock={() => setPhase({ kind: 'confirm' })}
          onCancel={() => {
            focusUnlock.current = true;
            setPhase({ kind: 'idle' });
          }}
          onSpend={() => void spend()}
          onGetCredits={() => {
            onClose();
            onGetCredits();
          }}
          unlockButton={unlockButton}
        />
      }
    >
      <div className="co-sheet-cover">
        <CoverArt id={bundle.id} />
      </div>
      <div className="co-sheet-facts">
        {shown.owner ? <span>{byOwnerText(shown.owner)}</span> : null}
        {shown.items !== null ? <span>{skillsText(shown.items)}</span> : null}
        <PriceBadge credits={shown.price} />
        {shown.save !== null && shown.save > 0 ? (
          <span>{pickText(`${shown.save}% less than one by one`, `Tek tek almaktan %${shown.save} ucuz`)}</span>
        ) : null}
      </div>
      {partly !== null ? (
        <p className="co-sheet-partly">
          {pickText(`You already own part of it, so it costs you ${creditsText(partly)}.`, `Bir kısmına zaten sahipsin; sana ${creditsText(partly)} tutar.`)}
        </p>
      ) : null}
      {error && !detail ? (
        <div className="co-sheet-error" role="alert">
          <p>
            {pickText('The bundle could not load.', 'Paket yüklenemedi.')} {siteErrorText(error)}
          </p>
          <Button size="sm" onClick={reload}>
            {pickText('Try again', 'Tekrar dene')}
          </Button>
        </div>
      ) : null}
      {detail ? (
        <>
          <SkillRows detail={detail} />
          {error ? (
            <p className="co-sheet-more-error" role="alert">
              {siteErrorText(error)}
            </p>
          ) : null}
          {detail.more ? (
            <Button size="sm" className="co-sheet-more" loading={loadingMore} onClick={more}>
              {pickText('Show more skills', 'Daha fazla skill göster')}
            </Button>
          ) : null}
        </>
      ) : null}
      {!detail && !error ? (
        <div className="co-sheet-placeholder" aria-hidden="true">
          <Skeleton shape="text" width="80%" />
          <Skeleton shape="text" width="68%" />
          <Skeleton shape="text" width="56%" />
        </div>
      ) : null}
    </Sheet>
  );
}
