// The first-run setup: four guided steps in the desktop program — the detected agents, the
// default destination, task reports and a few starter skills to queue. The destination, the
// rescan and the hand-over of the chosen skills go through the frame's callbacks.
import { ArrowLeft, ArrowRight, Ban, Check, ClipboardCheck, RefreshCw } from 'lucide-react';
import { useEffect, useLayoutEffect, useRef, useState, type KeyboardEvent, type ReactNode } from 'react';
import { AgentSprite } from '../../art';
import { SITE_HOST } from '../../config/build-settings';
import { desktopApi } from '../../ipc';
import type { Agent, Item, Overview } from '../../ipc/types';
import { pickText } from '../../i18n/text';
import { useLanguage } from '../../i18n/language';
import { itemDescription, ownerOf } from '../../catalog/item-text';
import { Avatar, Button, OutsideText, Skeleton, Spinner } from '../../ui';
import type { ScreenSlotProps } from '../frame/slot-contract';
import { ErrorBlock } from '../settings/kit';
import './first-run.css';
import { arrowTarget, finishLabel, skillCountText, STEP_COUNT, stepGuide, stepTitle } from './setup-steps';

export interface FirstRunSetupProps {
  overview: Overview;
  scanning: boolean;
  onScan: () => void;
  onTarget: (agentId: string) => Promise<unknown>;
  onDone: (starters?: Item[]) => void;
}

const STARTER_QUERY = {
  search: '',
  kind: 'skill',
  category: '',
  author: '',
  tag: '',
  onlyReady: true,
  favoritesOnly: false,
  sort: 'recommended',
  page: 0,
  pageSize: 6,
} as const;

function failureText(failure: unknown): string {
  return failure instanceof Error ? failure.message : String(failure);
}

export function FirstRunSetup({ overview, scanning, onScan, onTarget, onDone }: FirstRunSetupProps) {
  useLanguage();
  const [step, setStep] = useState(0);
  const [busyKey, setBusyKey] = useState('');
  const [destinationError, setDestinationError] = useState('');
  const [starters, setStarters] = useState<Item[] | null>(null);
  const [selected, setSelected] = useState<string[]>([]);
  const [collect, setCollect] = useState<boolean | null>(null);
  const [reportsError, setReportsError] = useState('');
  const title = useRef<HTMLHeadingElement>(null);
  const firstFocus = useRef(true);

  const detected = overview.agents.filter((agent) => agent.detected);
  const missing = overview.agents.filter((agent) => !agent.detected);
  const target = overview.preferences.target;
  const busy = busyKey !== '';
  const chosen = (starters ?? []).filter((item) => selected.includes(item.id));

  // The reports switch and the starter list, asked once per opening; late answers are dropped.
  useEffect(() => {
    let open = true;
    desktopApi.reportSetup().then(
      (setup) => {
        if (open && typeof setup.collect === 'boolean') setCollect(setup.collect);
      },
      () => undefined,
    );
    desktopApi.query({ ...STARTER_QUERY }).then(
      (page) => {
        if (open) setStarters(page.items);
      },
      () => {
        if (open) setStarters([]);
      },
    );
    return () => {
      open = false;
    };
  }, []);

  useLayoutEffect(() => {
    title.current?.focus({ preventScroll: firstFocus.current });
    firstFocus.current = false;
  }, [step]);

  const chooseTarget = async (id: string) => {
    if (busy || id === target) return;
    setBusyKey(id);
    setDestinationError('');
    try {
      await onTarget(id);
    } catch (failure) {
      setDestinationError(failureText(failure));
    } finally {
      setBusyKey('');
    }
  };

  const chooseReports = async (enabled: boolean) => {
    if (busy || enabled === collect) return;
    setBusyKey(enabled ? 'reports:on' : 'reports:off');
    setReportsError('');
    try {
      const setup = await desktopApi.setReportCollect(enabled);
      if (typeof setup.collect === 'boolean') setCollect(setup.collect);
    } catch (failure) {
      setReportsError(failureText(failure));
    } finally {
      setBusyKey('');
    }
  };

  const onGroupKey = (event: KeyboardEvent<HTMLDivElement>) => {
    const next = arrowTarget(event.currentTarget, document.activeElement, event.key);
    if (!next) return;
    event.preventDefault();
    next.focus();
    next.click();
  };

  const toggleStarter = (id: string) => setSelected((current) => (current.includes(id) ? current.filter((each) => each !== id) : [...current, id]));

  return (
    <section className="fr-page" aria-labelledby="welcome-title">
      <div className="fr-top">
        <ol className="fr-steps" aria-label={pickText('Setup steps', 'Kurulum adımları')}>
          {Array.from({ length: STEP_COUNT }, (_, index) => (
            <li key={index} className="fr-step" data-state={index < step ? 'done' : index === step ? 'current' : 'next'} aria-current={index === step ? 'step' : undefined}>
              <span className="fr-step-mark" aria-hidden>
                {index < step ? <Check size={12} /> : index + 1}
              </span>
              <span className="fr-step-label">{stepTitle(index)}</span>
            </li>
          ))}
        </ol>
        <Button variant="ghost" size="sm" disabled={busy} onClick={() => onDone()}>
          {pickText('Skip setup', 'Kurulumu atla')}
        </Button>
      </div>
      <div className="fr-card">
        <div className="fr-head">
          <span className="fr-guide-art" aria-hidden>
            <AgentSprite id="claude" scale={2} />
          </span>
          <div className="fr-head-copy">
            <p className="fr-kicker">{pickText(`Step ${step + 1} of ${STEP_COUNT}`, `Adım ${step + 1} / ${STEP_COUNT}`)}</p>
            <h1 className="fr-title" id="welcome-title" tabIndex={-1} ref={title}>
              {stepTitle(step)}
            </h1>
            <p className="fr-guide" aria-live="polite">
              {stepGuide(step, detected)}
            </p>
          </div>
          {step === 0 ? (
            <Button variant="secondary" size="sm" disabled={scanning || busy} onClick={onScan} leadingIcon={<RefreshCw size={14} aria-hidden className={scanning ? 'fr-turning' : undefined} />}>
              {scanning ? pickText('Scanning…', 'Taranıyor…') : pickText('Scan again', 'Yeniden tara')}
            </Button>
          ) : null}
        </div>
        <div className="fr-body">
          {step === 0 ? <DetectedStep detected={detected} missing={missing} /> : null}
          {step === 1 ? (
            <>
              {detected.length > 0 ? (
                <div className="fr-list" role="radiogroup" aria-labelledby="welcome-title" onKeyDown={onGroupKey}>
                  {detected.map((agent, index) => {
                    const checked = agent.id === target;
                    const tabStop = detected.some((each) => each.id === target) ? checked : index === 0;
                    const folder = agent.skills || agent.evidence;
                    return (
                      <Option
                        key={agent.id}
                        checked={checked}
                        saving={busyKey === agent.id}
                        disabled={busy && busyKey !== agent.id}
                        tabStop={tabStop}
                        onChoose={() => void chooseTarget(agent.id)}
                        art={<AgentSprite id={agent.id} />}
                        name={agent.name}
                        detail={<span title={folder}>{folder}</span>}
                      />
                    );
                  })}
                </div>
              ) : (
                <p className="fr-quiet">{pickText('No agent to choose yet.', 'Henüz seçilecek ajan yok.')}</p>
              )}
              {destinationError ? (
                <ErrorBlock title={pickText('Could not save the destination.', 'Hedef kaydedilemedi.')} body={pickText('Try selecting it again.', 'Tekrar seçmeyi dene.')} detail={destinationError} />
              ) : null}
            </>
          ) : null}
          {step === 2 ? (
            <>
              <p className="fr-explain">
                {pickText(
                  'Adds a small skill, zuv-report, to each of your agents. After every task the agent writes one line on this computer: the outcome, a 1–5 self-rating and counts such as turns, tool calls and tokens. Never prompts, code or file paths. Turning reports off removes the skill again.',
                  'Her ajanına zuv-report adlı küçük bir skill ekler. Ajan her görevden sonra bu bilgisayara tek satır yazar: sonuç, 1–5 öz puan ve tur, araç çağrısı, token gibi sayılar. Prompt, kod ya da dosya yolu asla yazılmaz. Raporları kapatınca skill yeniden kaldırılır.',
                )}{' '}
                {pickText(
                  `Sharing with ${SITE_HOST} is a separate switch in Settings → Reports, off unless you turn it on.`,
                  `${SITE_HOST} ile paylaşım Ayarlar → Raporlar’da ayrı bir anahtardır; sen açmadıkça kapalıdır.`,
                )}
              </p>
              <div className="fr-list" role="radiogroup" aria-labelledby="welcome-title" onKeyDown={onGroupKey}>
                <Option
                  checked={collect === true}
                  saving={busyKey === 'reports:on'}
                  disabled={busyKey === 'reports:off'}
                  tabStop={collect !== false}
                  onChoose={() => void chooseReports(true)}
                  art={<ClipboardCheck size={18} aria-hidden />}
                  name={pickText('Turn on task reports', 'Görev raporlarını aç')}
                  detail={
                    detected.length > 0
                      ? pickText(`Adds zuv-report to ${detected.map((agent) => agent.name).join(', ')}.`, `zuv-report şunlara eklenir: ${detected.map((agent) => agent.name).join(', ')}.`)
                      : pickText('Adds zuv-report to each agent ZUV detects.', 'zuv-report, ZUV’nin algıladığı her ajana eklenir.')
                  }
                />
                <Option
                  checked={collect === false}
                  saving={busyKey === 'reports:off'}
                  disabled={busyKey === 'reports:on'}
                  tabStop={collect === false}
                  onChoose={() => void chooseReports(false)}
                  art={<Ban size={18} aria-hidden />}
                  name={pickText('Not now', 'Şimdilik hayır')}
                  detail={pickText('Nothing is added. You can turn it on later in Settings → Reports.', 'Hiçbir şey eklenmez. Daha sonra Ayarlar → Raporlar’dan açabilirsin.')}
                />
              </div>
              {reportsError ? (
                <ErrorBlock
                  title={pickText('Could not save your choice.', 'Seçimin kaydedilemedi.')}
                  body={pickText('Try again, or set it later in Settings → Reports.', 'Tekrar dene ya da daha sonra Ayarlar → Raporlar’dan ayarla.')}
                  detail={reportsError}
                />
              ) : null}
            </>
          ) : null}
          {step === 3 ? <StartersStep starters={starters} selected={selected} onToggle={toggleStarter} /> : null}
        </div>
        <div className="fr-foot">
          {step > 0 ? (
            <Button variant="ghost" disabled={busy} leadingIcon={<ArrowLeft size={16} aria-hidden />} onClick={() => setStep((current) => current - 1)}>
              {pickText('Back', 'Geri')}
            </Button>
          ) : (
            <span />
          )}
          {step < STEP_COUNT - 1 ? (
            <Button variant="primary" disabled={busy || scanning} trailingIcon={<ArrowRight size={16} aria-hidden />} onClick={() => setStep((current) => current + 1)}>
              {pickText('Continue', 'Devam')}
            </Button>
          ) : (
            <Button variant="primary" disabled={busy} trailingIcon={<ArrowRight size={16} aria-hidden />} onClick={() => onDone(chosen.length > 0 ? chosen : undefined)}>
              {finishLabel(chosen.length)}
            </Button>
          )}
        </div>
      </div>
    </section>
  );
}

function DetectedStep({ detected, missing }: { detected: Agent[]; missing: Agent[] }) {
  return (
    <>
      {detected.length > 0 ? (
        <ul className="fr-list" aria-label={pickText('Detected agents', 'Algılanan ajanlar')}>
          {detected.map((agent) => (
            <li key={agent.id} className="fr-option" data-static="">
              <span className="fr-option-art" aria-hidden>
                <AgentSprite id={agent.id} />
              </span>
              <span className="fr-option-text">
                <strong>{agent.name}</strong>
                <span className="fr-option-detail">{agent.evidence}</span>
              </span>
              <span className="fr-option-meta">{skillCountText(agent.skillCount)}</span>
            </li>
          ))}
        </ul>
      ) : null}
      {missing.length > 0 ? (
        <p className="fr-missing">
          <span className="fr-missing-title">{pickText('Not detected', 'Algılanmadı')}</span> {missing.map((agent) => agent.name).join(' · ')}
        </p>
      ) : null}
    </>
  );
}

interface OptionProps {
  checked: boolean;
  saving: boolean;
  disabled: boolean;
  tabStop: boolean;
  onChoose: () => void;
  art: ReactNode;
  name: string;
  detail: ReactNode;
}

function Option({ checked, saving, disabled, tabStop, onChoose, art, name, detail }: OptionProps) {
  return (
    <button type="button" role="radio" className="fr-option" aria-checked={checked} disabled={disabled} tabIndex={tabStop ? 0 : -1} onClick={onChoose}>
      <span className="fr-option-art" aria-hidden>
        {art}
      </span>
      <span className="fr-option-text">
        <strong>{name}</strong>
        <span className="fr-option-detail">{detail}</span>
      </span>
      <span className="fr-radio" aria-hidden>
        {saving ? <Spinner size="sm" /> : checked ? <Check size={12} /> : null}
      </span>
    </button>
  );
}

function StartersStep({ starters, selected, onToggle }: { starters: Item[] | null; selected: string[]; onToggle: (id: string) => void }) {
  if (starters === null) {
    return (
      <div className="fr-starters" aria-busy="true">
        {Array.from({ length: 6 }, (_, index) => (
          <Skeleton key={index} className="fr-starter-skeleton" height={88} />
        ))}
      </div>
    );
  }
  if (starters.length === 0) {
    return <p className="fr-quiet">{pickText('Recommendations are unavailable right now. You can pick skills in Browse.', 'Öneriler şu an yüklenemedi. Skill’leri Göz at’tan seçebilirsin.')}</p>;
  }
  return (
    <div className="fr-starters">
      {starters.map((item) => {
        const pressed = selected.includes(item.id);
        return (
          <button key={item.id} type="button" className="fr-starter" aria-pressed={pressed} onClick={() => onToggle(item.id)}>
            <Avatar owner={ownerOf(item).owner} size={32} />
            <span className="fr-starter-text">
              <strong>
                <OutsideText text={item.name} />
              </strong>
              <span className="fr-starter-description">
                <OutsideText text={itemDescription(item)} />
              </span>
            </span>
            <span className="fr-check" aria-hidden>
              {pressed ? <Check size={12} /> : null}
            </span>
          </button>
        );
      })}
    </div>
  );
}

/** The frame's slot. */
export function FirstRunSetupSlot(handed: ScreenSlotProps) {
  return <FirstRunSetup {...(handed as unknown as FirstRunSetupProps)} />;
}
