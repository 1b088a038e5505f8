// The publishing flow of one draft: the top bar, the stepper and the current step. The flow keeps
// no drafts itself; every edit goes to the draft through `update_draft` and up to the portal.
import { type ReactNode, useEffect, useMemo, useRef, useState } from 'react';
import { pickText } from '../../../i18n';
import { isMotionReduced } from '../../../shell/motion';
import type { SessionSnapshot } from '../../../ipc/session-store';
import { Button, Spinner } from '../../../ui';
import { is_paid_draft, update_draft, type DraftFieldId, type SkillDraft } from '../drafts';
import type { SaveState } from '../portal/draft-saver';
import { field_problem, fix_list, type FlowProblem, type FlowStep } from './fix-list';
import { FlowBar, type DraftActions } from './flow-bar';
import { FlowStepper, step_label } from './flow-stepper';
import { continue_from } from './flow-steps';
import { first_gate_control, PublishGateView } from './publish-gate-view';
import { sending_text } from './publish-gates';
import { sent_before_text } from './publish-summary';
import { programPublishServices, type PublishServices } from './publish-services';
import { RepoField } from './repo-field';
import { SentForReview } from './sent-for-review';
import { StepDetails } from './step-details';
import { StepInstructions } from './step-instructions';
import { StepPublish, StepPublishAdvanced } from './step-publish';
import { usePublish, type Publishing } from './use-publish';
import './publishing-flow.css';

export interface PublishingFlowProps extends DraftActions {
  draft: SkillDraft;
  saveState: SaveState;
  startStep: FlowStep;
  onChange: (draft: SkillDraft) => void;
  session: SessionSnapshot;
  onSignIn: () => void;
  /** A draft was sent: the site's list of own submissions is out of date. */
  onPublished: () => void;
  services?: PublishServices;
}

interface StepMove {
  step: FlowStep;
  /** The field to focus once the step shows, or null for the step's own first field. */
  field: DraftFieldId | null;
}

const TEXT_FIELDS =
  'input:not([type=hidden]):not([type=radio]):not([type=checkbox]):not([type=file]):not(:disabled), textarea:not(:disabled)';

/** The nearest ancestor that scrolls, else the document's scroller. */
function scroll_parent(element: HTMLElement | null): Element | null {
  for (let at = element?.parentElement ?? null; at; at = at.parentElement) {
    const overflow = getComputedStyle(at).overflowY;
    if ((overflow === 'auto' || overflow === 'scroll') && at.scrollHeight > at.clientHeight) return at;
  }
  return document.scrollingElement;
}

function lede(step: FlowStep, written: boolean): string {
  if (step === 1) {
    return written
      ? pickText('Tell people what your skill does. You can change all of this later.', 'İnsanlara skill’inin ne yaptığını anlat. Bunların hepsini sonra değiştirebilirsin.')
      : pickText('A name and one sentence, so people know what they’re installing.', 'Bir ad ve tek cümle; insanlar ne kurduklarını bilsin.');
  }
  if (step === 2) {
    return written
      ? pickText('Write what the agent should do. Start from an example and make it yours.', 'Ajanın ne yapması gerektiğini yaz. Bir örnekle başla ve kendine göre değiştir.')
      : pickText('Paste the link to the public GitHub repository that holds your skill.', 'Skill’ini barındıran herkese açık GitHub deposunun bağlantısını yapıştır.');
  }
  return written
    ? pickText('Choose how to share it, check the summary, then publish.', 'Nasıl paylaşacağını seç, özeti kontrol et, sonra yayınla.')
    : pickText('Check the summary, then publish.', 'Özeti kontrol et, sonra yayınla.');
}

export function PublishingFlow(props: PublishingFlowProps) {
  const { draft, saveState, startStep, onChange, session, onSignIn, onPublished, services = programPublishServices, ...actions } = props;
  const [move, setMove] = useState<StepMove>({ step: startStep, field: null });
  const [attempted, setAttempted] = useState<ReadonlySet<FlowStep>>(new Set());
  const [advanced, setAdvanced] = useState<ReadonlySet<FlowStep>>(new Set());
  const [siteProblems, setSiteProblems] = useState<readonly FlowProblem[]>([]);
  const latest = useRef(draft);
  latest.current = draft;
  const root = useRef<HTMLDivElement | null>(null);
  const body = useRef<HTMLDivElement | null>(null);
  const heading = useRef<HTMLHeadingElement | null>(null);
  const form = useRef<HTMLFormElement | null>(null);
  const rememberedAgents = useRef<string[]>([]);
  const step = move.step;
  const written = draft.source !== 'github';

  const problems = useMemo(() => fix_list(draft, siteProblems), [draft, siteProblems]);
  const focusAfter = useRef<'fix' | 'gate' | null>(null);
  const [focusTurn, setFocusTurn] = useState(0);
  const publishing = usePublish({
    draft,
    session,
    services,
    setSiteProblems,
    onChange,
    onPublished,
    focusLater: (target) => {
      focusAfter.current = target;
      setFocusTurn((turn) => turn + 1);
    },
  });

  useEffect(() => {
    const target = focusAfter.current;
    focusAfter.current = null;
    if (target === 'fix') document.getElementById('dv-fix-0')?.focus();
    else if (target === 'gate') first_gate_control(body.current)?.focus();
  }, [focusTurn, problems, publishing.gate]);

  useEffect(() => {
    const target = move.field === null ? null : document.getElementById(move.field);
    if (target) {
      target.focus({ preventScroll: true });
      target.scrollIntoView({ block: 'center', behavior: isMotionReduced() ? 'instant' : 'smooth' });
      return;
    }
    const first =
      step === 3
        ? heading.current
        : ([...(body.current?.querySelectorAll<HTMLElement>(TEXT_FIELDS) ?? [])].find((element) => element.getClientRects().length > 0) ?? null);
    first?.focus({ preventScroll: true });
    scroll_parent(root.current)?.scrollTo({ top: 0, behavior: 'instant' });
  }, [move, step]);

  const onEdit = (change: Partial<SkillDraft>, sync: boolean) => {
    setSiteProblems([]);
    onChange(update_draft(latest.current, change, sync));
  };
  const problemOf = (field: DraftFieldId) => field_problem(problems, field, attempted)?.message ?? null;
  const markAttempted = (which: FlowStep) => setAttempted((now) => (now.has(which) ? now : new Set([...now, which])));
  const setAdvancedOpen = (which: FlowStep, open: boolean) =>
    setAdvanced((now) => {
      const next = new Set(now);
      if (open) next.add(which);
      else next.delete(which);
      return next;
    });

  const openProblem = (problem: FlowProblem) => {
    markAttempted(problem.step);
    if (problem.advanced) setAdvancedOpen(problem.step, true);
    setMove({ step: problem.step, field: problem.field });
  };

  const continueStep = () => {
    markAttempted(step);
    const next = continue_from(step, problems);
    if (next.kind === 'open') openProblem(next.problem);
    else setMove({ step: next.step, field: null });
  };

  const stepProps = {
    draft,
    onEdit,
    problemOf,
    advancedOpen: advanced.has(step),
    onAdvanced: (open: boolean) => setAdvancedOpen(step, open),
  };

  let content: ReactNode;
  if (step === 1) content = <StepDetails {...stepProps} rememberedAgents={rememberedAgents} onSubmit={() => form.current?.requestSubmit()} />;
  else if (step === 2 && written) content = <StepInstructions {...stepProps} />;
  else if (step === 2) content = <RepositoryStep repo={draft.repo} problem={problemOf('dv-repo')} onChange={(repo) => onEdit({ repo }, false)} />;
  else content = <StepPublish {...stepProps} problems={problems} onExport={actions.onExport} onOpenProblem={openProblem} />;

  if (publishing.phase === 'sent') {
    return (
      <div className="dv-flow" ref={root} data-step="sent">
        <FlowBar draft={draft} saveState={saveState} {...actions} />
        <SentForReview title={draft.title} paid={is_paid_draft(draft)} onBack={actions.onBack} />
      </div>
    );
  }

  return (
    <div className="dv-flow" ref={root} data-step={step}>
      <FlowBar draft={draft} saveState={saveState} {...actions} />
      <FlowStepper step={step} source={draft.source} attempted={attempted} problems={problems} onChoose={(each) => setMove({ step: each, field: null })} />
      <header className="dv-step-head">
        <h2 ref={heading} tabIndex={-1}>
          {step_label(step, draft.source)}
        </h2>
        <p>{lede(step, written)}</p>
      </header>
      <div ref={body} className="dv-step-body">
        {step === 3 ? (
          <>
            {content}
            <PublishPart
              publishing={publishing}
              draft={draft}
              email={session.user?.email ?? null}
              services={services}
              onSignIn={onSignIn}
              onBack={() => setMove({ step: 2, field: null })}
              advanced={<StepPublishAdvanced {...stepProps} />}
            />
          </>
        ) : (
          <form
            ref={form}
            className="dv-step-form"
            noValidate
            onSubmit={(event) => {
              event.preventDefault();
              continueStep();
            }}
          >
            {content}
            <div className="dv-step-buttons">
              {step === 2 ? (
                <Button variant="secondary" onClick={() => setMove({ step: 1, field: null })}>
                  {pickText('Back', 'Geri')}
                </Button>
              ) : null}
              <Button type="submit" variant="primary">
                {pickText('Continue', 'Devam et')}
              </Button>
            </div>
          </form>
        )}
      </div>
    </div>
  );
}

interface RepositoryStepProps {
  repo: string;
  problem: string | null;
  onChange: (repo: string) => void;
}

function RepositoryStep({ repo, problem, onChange }: RepositoryStepProps) {
  return (
    <>
      <RepoField value={repo} problem={problem} onChange={onChange} />
      <ol className="dv-repo-steps">
        <li>{pickText('Put your SKILL.md (and any extra files) in a public GitHub repository.', 'SKILL.md dosyanı (ve ek dosyaları) herkese açık bir GitHub deposuna koy.')}</li>
        <li>{pickText('Copy the repository’s address from your browser and paste it above.', 'Deponun adresini tarayıcından kopyala ve yukarıya yapıştır.')}</li>
      </ol>
    </>
  );
}

interface PublishPartProps {
  publishing: Publishing;
  draft: SkillDraft;
  email: string | null;
  services: PublishServices;
  onSignIn: () => void;
  onBack: () => void;
  advanced: ReactNode;
}

/** Step 3 below the fix list: the gate, the banner, the sending line and the buttons. */
function PublishPart({ publishing, draft, email, services, onSignIn, onBack, advanced }: PublishPartProps) {
  const { gate, banner, phase } = publishing;
  const sending = phase === 'sending';
  const paid = is_paid_draft(draft);
  return (
    <>
      {gate ? (
        <PublishGateView
          gate={gate}
          email={email}
          services={services}
          onSignIn={onSignIn}
          onSellerRetry={publishing.reloadSeller}
          onSellerStatus={publishing.setSellerStatus}
          onVerified={publishing.forgetUnverified}
        />
      ) : null}
      {advanced}
      {banner ? (
        <div className="dv-banner" role="alert">
          <p>{banner.text}</p>
          {banner.retry ? (
            <Button variant="secondary" size="sm" onClick={() => void publishing.publish()}>
              {pickText('Try again', 'Tekrar dene')}
            </Button>
          ) : null}
        </div>
      ) : null}
      {sending ? (
        <p className="dv-sending" role="status">
          <Spinner size="sm" label={paid ? pickText('Uploading', 'Yükleniyor') : pickText('Sending', 'Gönderiliyor')} /> {sending_text(draft, paid)}
        </p>
      ) : (
        <SentBefore draft={draft} />
      )}
      <div className="dv-step-buttons">
        <Button variant="secondary" disabled={sending} onClick={onBack}>
          {pickText('Back', 'Geri')}
        </Button>
        <Button variant="primary" loading={sending} onClick={() => void publishing.publish()}>
          {pickText('Publish', 'Yayınla')}
        </Button>
      </div>
    </>
  );
}

function SentBefore({ draft }: { draft: SkillDraft }) {
  const text = sent_before_text(draft);
  return text ? <p className="dv-sent-before">{text}</p> : null;
}
