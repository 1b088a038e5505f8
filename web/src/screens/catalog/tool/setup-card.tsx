// The setup card of an item installed through the agent itself: the step the setup planner
// chooses, the choice of agent when there are several steps, the official command with its copy
// button, the agents without a step and the way to the publisher's guide.
import { useEffect, useId, useRef, useState } from 'react';
import { Check, Copy, Package } from 'lucide-react';
import { AgentSprite } from '../../../art';
import { pickText } from '../../../i18n';
import type { Agent, PickSetupStep } from '../../../ipc';
import { planSetup, setupStepLabel, setupStepNote } from '../../../catalog/picks';
import type { InstallContext } from '../../../shell/workspace/install-context';
import { Button } from '../../../ui';
import { copyOrSelect } from './copy-text';

export const COPIED_MS = 1600;

function StepGlyph({ agent }: { agent: string }) {
  return agent === 'project' ? <Package className="dt-glyph" aria-hidden /> : <AgentSprite id={agent} className="dt-glyph" />;
}

/** The agent's name from the overview for a known agent, else the step's label. */
function stepName(step: PickSetupStep, agents: readonly Agent[]): string {
  return agents.find((agent) => agent.id === step.agent)?.name ?? setupStepLabel(step);
}

export interface SetupCardProps {
  /** The item, the agents, whether this is the desktop app, and the preferred agents. */
  install: Pick<InstallContext, 'item' | 'agents' | 'native' | 'targets'>;
  onReadGuide?: () => void;
}

export function SetupCard({ install, onReadGuide }: SetupCardProps) {
  const { item, agents, native, targets } = install;
  const [picked, setPicked] = useState<string | null>(null);
  const plan = planSetup({ item, agents, native, chosen: picked, preferred: targets });
  const groupName = useId();
  const code = useRef<HTMLElement>(null);
  const [copied, setCopied] = useState(false);
  const [status, setStatus] = useState('');
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);
  useEffect(() => () => {
    if (timer.current !== null) clearTimeout(timer.current);
  }, []);
  const step = plan.step;
  const detected = new Set(agents.filter((agent) => native && agent.detected).map((agent) => agent.id));

  const copy = () => {
    if (!step) return;
    void copyOrSelect(step.command, code.current).then((outcome) => {
      if (outcome === 'copied') {
        setCopied(true);
        setStatus(pickText('Command copied.', 'Komut kopyalandı.'));
        if (timer.current !== null) clearTimeout(timer.current);
        timer.current = setTimeout(() => {
          timer.current = null;
          setCopied(false);
        }, COPIED_MS);
      } else {
        setCopied(false);
        setStatus(pickText('Could not copy. The command is selected; copy it with the keyboard.', 'Kopyalanamadı. Komut seçili; klavyeyle kopyala.'));
      }
    });
  };

  const many = step !== null && step.command.includes('\n');
  return (
    <section className="dt-install" data-action="setup" aria-labelledby={`${groupName}-title`}>
      <h3 id={`${groupName}-title`} className="dt-install-title">
        {pickText('Install through your agent', 'Ajanınla kur')}
      </h3>
      <p className="dt-status">
        {plan.library
          ? pickText(
              'A library for your project, not an agent extension. Run the command in your project folder; ZUV writes no files.',
              'Ajan eklentisi değil, projene kurulan bir kütüphane. Komutu proje klasöründe çalıştır; ZUV hiçbir dosya yazmaz.',
            )
          : pickText(
              'This tool is installed through the agent itself, with the publisher’s official command. ZUV runs nothing and writes no files.',
              'Bu araç ajanın kendisiyle, yayıncının resmî komutuyla kurulur. ZUV hiçbir şey çalıştırmaz, dosya yazmaz.',
            )}
      </p>
      {plan.steps.length > 1 ? (
        <div className="dt-steps" role="radiogroup" aria-label={pickText('Supported agents', 'Desteklenen ajanlar')}>
          {plan.steps.map((entry) => (
            <label key={entry.agent} className="dt-step-option" data-selected={entry === step ? '' : undefined}>
              <input type="radio" name={groupName} checked={entry === step} onChange={() => setPicked(entry.agent)} />
              <StepGlyph agent={entry.agent} />
              <span className="dt-step-name">{stepName(entry, agents)}</span>
              <span className="dt-step-state">
                {detected.has(entry.agent)
                  ? pickText('Detected', 'Algılandı')
                  : native
                    ? pickText('Not detected', 'Algılanmadı')
                    : pickText('Supported', 'Destekleniyor')}
              </span>
            </label>
          ))}
        </div>
      ) : null}
      {step ? (
        <div className="dt-step">
          <p className="dt-step-label">
            {step.agent === 'project'
              ? pickText('Run in your project folder', 'Proje klasöründe çalıştır')
              : pickText(`Official command for ${stepName(step, agents)}`, `${stepName(step, agents)} için resmî komut`)}
          </p>
          <pre className="dt-command">
            <code ref={code}>{step.command}</code>
          </pre>
          {setupStepNote(step) !== '' ? <p className="dt-step-note">{setupStepNote(step)}</p> : null}
          <Button
            variant="primary"
            className="dt-primary"
            leadingIcon={copied ? <Check aria-hidden /> : <Copy aria-hidden />}
            onClick={copy}
          >
            {copied ? pickText('Copied', 'Kopyalandı') : many ? pickText('Copy commands', 'Komutları kopyala') : pickText('Copy command', 'Komutu kopyala')}
          </Button>
          <p className="dt-copy-status" role="status">
            {status}
          </p>
        </div>
      ) : null}
      {plan.unsupported.length > 0 ? (
        <p className="dt-unsupported">
          <strong>{pickText('Not supported for this tool', 'Bu araç için desteklenmiyor')}</strong> <span>{plan.unsupported.map((agent) => agent.name).join(', ')}</span>
        </p>
      ) : null}
      {onReadGuide ? (
        <div className="dt-guide">
          <Button variant="ghost" onClick={onReadGuide}>
            {pickText('Read the publisher’s guide', 'Yayıncının rehberini oku')}
          </Button>
          <p className="dt-note">{pickText('ZUV checks these commands against the publisher’s documentation.', 'Bu komutlar yayıncının belgelerinden kontrol edilir.')}</p>
        </div>
      ) : null}
    </section>
  );
}
