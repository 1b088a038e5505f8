// The podium: second, first and third on steps that rise once per run of the interface, when at
// least half of the podium is in view; with reduced motion the steps stand in place at once.
import { type CSSProperties, useEffect, useRef, useState } from 'react';
import { AgentSprite, hasSprite } from '../../art';
import { formatFixed, pickText } from '../../i18n';
import { Avatar, LabelBadge, Tooltip } from '../../ui';
import { changeMark, changeText, kindLabel, knownSource, sourceLong } from './cell-texts';
import { type PodiumStep, STEP_FRAMES, digitCells } from './podium';
import { siteLink } from './site-link';

/** One animation frame of the steps' rise. */
export const FRAME_MS = 45;

type Phase = 'waiting' | 'playing' | 'done';

let playedThisRun = false;

/** Test seam: the podium plays again as in a fresh run. */
export function resetPodiumForTests(): void {
  playedThisRun = false;
}

export interface PodiumViewProps {
  steps: readonly PodiumStep[];
  names: ReadonlyMap<string, string>;
  reducedMotion: boolean;
  openLink: (url: string) => void;
}

export function PodiumView({ steps, names, reducedMotion, openLink }: PodiumViewProps) {
  const root = useRef<HTMLOListElement>(null);
  const [phase, setPhase] = useState<Phase>(() => (reducedMotion || playedThisRun ? 'done' : 'waiting'));
  const shown: Phase = reducedMotion ? 'done' : phase;

  useEffect(() => {
    if (shown !== 'waiting') return undefined;
    const element = root.current;
    if (!element || typeof IntersectionObserver !== 'function') {
      setPhase('done');
      return undefined;
    }
    const observer = new IntersectionObserver(
      (entries) => {
        if (!entries.some((entry) => entry.isIntersecting && entry.intersectionRatio >= 0.5)) return;
        observer.disconnect();
        playedThisRun = true;
        setPhase('playing');
      },
      { threshold: 0.5 },
    );
    observer.observe(element);
    return () => observer.disconnect();
  }, [shown]);

  const finish = () => setPhase('done');
  return (
    <ol ref={root} className="bm-podium" data-phase={shown} aria-label={pickText('Top three by power', 'Güce göre ilk üç')}>
      {steps.map((step) => (
        <li
          key={step.place}
          className="bm-step"
          data-place={step.place}
          style={{ '--bm-from': `${STEP_FRAMES[step.place].from * FRAME_MS}ms`, '--bm-run': `${STEP_FRAMES[step.place].frames * FRAME_MS}ms`, '--bm-frames': STEP_FRAMES[step.place].frames } as CSSProperties}
          onAnimationEnd={step.place === 3 ? finish : undefined}
        >
          <StepContent step={step} names={names} openLink={openLink} />
        </li>
      ))}
    </ol>
  );
}

function StepFigure({ step, names }: { step: PodiumStep; names: ReadonlyMap<string, string> }) {
  const figure =
    step.bestAgent !== null && hasSprite(step.bestAgent) ? (
      <span className="bm-figure">
        <AgentSprite id={step.bestAgent} scale={2} />
      </span>
    ) : (
      <span className="bm-figure">
        <Avatar owner={step.row.title} size={44} remote={false} />
      </span>
    );
  if (step.bestAgent === null) return figure;
  const name = names.get(step.bestAgent) ?? step.bestAgent;
  const tip = pickText(`Scores best on ${name}`, `En iyi ${name} ile`);
  return (
    <Tooltip content={tip} placement="top">
      <span className="bm-figure-trigger" tabIndex={0} role="img" aria-label={tip}>
        {figure}
      </span>
    </Tooltip>
  );
}

export function RankDigit({ rank }: { rank: number }) {
  return (
    <span className="bm-digit" aria-hidden>
      {digitCells(rank).map((filled, index) => (
        <span key={index} className="bm-digit-cell" data-filled={filled ? '' : undefined} />
      ))}
    </span>
  );
}

function StepContent({ step, names, openLink }: { step: PodiumStep; names: ReadonlyMap<string, string>; openLink: (url: string) => void }) {
  const { row } = step;
  const link = siteLink(row.href);
  const kind = kindLabel(row.kind);
  const source = knownSource(row.source);
  return (
    <>
      <StepFigure step={step} names={names} />
      <div className="bm-step-card">
        <span className="ui-sr-only">{pickText(`Rank ${step.place}`, `${step.place}. sıra`)}</span>
        <RankDigit rank={step.place} />
        {link ? (
          <button type="button" className="bm-step-title bm-link" onClick={() => openLink(link)}>
            {row.title}
          </button>
        ) : (
          <span className="bm-step-title">{row.title}</span>
        )}
        <span className="bm-step-power">
          {row.power === null ? '—' : formatFixed(row.power)} <span className="bm-step-power-word">{pickText('power', 'güç')}</span>
        </span>
        {row.change !== null ? (
          <span className="bm-change" data-mark={changeMark(row.change)}>
            {changeText(row.change)}
          </span>
        ) : null}
        <span className="bm-step-badges">
          <LabelBadge tone={kind.tone}>{kind.text}</LabelBadge>
          {source ? (
            <LabelBadge tone="outline" data-source={source}>
              {sourceLong(source)}
            </LabelBadge>
          ) : null}
        </span>
      </div>
    </>
  );
}
