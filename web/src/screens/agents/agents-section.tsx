// The agents section of Settings: the detected agents with their evidence, folders, counts and
// configuration state, the agents not detected with how detection works, Rescan and, in the
// desktop app, a button that opens an agent's folder. It reads the agent health itself.
import { useState } from 'react';
import { FolderOpen, RefreshCw } from 'lucide-react';
import { type Agent, type AgentHealth, desktopApi } from '../../ipc';
import { countLabel, formatNumber, pickText } from '../../i18n';
import { Button, IconButton, LabelBadge } from '../../ui';
import { SectionHead } from '../../shell/settings/kit';
import type { ScreenSlotProps } from '../../shell/frame/slot-contract';
import { useAgentHealth } from './agent-health-store';
import { AgentArt } from './agent-art';
import { ErrorBanner, failedActionTitle } from './error-banner';
import { configBadge } from './health-counts';
import { type HealthClient, defaultHealthClient, failureText } from './health-client';
import { PathText, pathOf } from './path-text';
import './agents.css';

export interface AgentsSectionProps {
  /** The overview's agents, in registry order. */
  agents: Agent[];
  /** Inside the settings screen: a section header with description and actions. */
  embedded?: boolean;
  /** The preferred target agent, given only when that agent is detected. */
  target?: string;
  /** The host's rescan: reloads the overview. */
  onScan?: () => Promise<void>;
  scanning?: boolean;
  client?: HealthClient;
  onOpenFolder?: (id: string) => Promise<void>;
}

const openAgentFolder = (id: string): Promise<void> => desktopApi.openFolder(id);

export function AgentsSection({
  agents,
  embedded = false,
  target,
  onScan,
  scanning = false,
  client = defaultHealthClient,
  onOpenFolder = openAgentFolder,
}: AgentsSectionProps) {
  const { health, loading, store } = useAgentHealth(client);
  const [error, setError] = useState('');
  const byId = new Map((health ?? []).map((entry) => [entry.id, entry]));
  const detected = agents.filter((agent) => agent.detected || byId.get(agent.id)?.detected === true);
  const missing = agents.filter((agent) => !detected.includes(agent));
  const busy = scanning || loading;

  const rescan = async () => {
    setError('');
    const [scanned, refreshed] = await Promise.all([
      onScan ? onScan().then(() => '', failureText) : Promise.resolve(''),
      store.refresh(),
    ]);
    const failure = scanned || refreshed.error;
    if (failure) setError(failure);
  };

  const openFolder = async (id: string) => {
    setError('');
    try {
      await onOpenFolder(id);
    } catch (failure) {
      setError(failureText(failure));
    }
  };

  const title = pickText('Agents', 'Ajanlar');
  const rescanButton =
    client.native || onScan ? (
      <Button size="sm" loading={busy} leadingIcon={busy ? undefined : <RefreshCw aria-hidden="true" />} onClick={() => void rescan()}>
        {busy ? pickText('Scanning…', 'Taranıyor…') : pickText('Rescan', 'Yeniden tara')}
      </Button>
    ) : null;

  return (
    <section id="settings-agents" className="ag-section" aria-labelledby="agents-title">
      {embedded ? (
        <SectionHead
          id="agents-title"
          title={title}
          count={detected.length > 0 ? detected.length : undefined}
          description={pickText(
            'Coding agents ZUV found on this computer, where their skills go and whether their MCP config can be read.',
            'ZUV’nin bu bilgisayarda bulduğu kodlama ajanları, skill’lerinin nereye kurulduğu ve MCP ayarlarının okunup okunamadığı.',
          )}
          actions={rescanButton}
        />
      ) : (
        <h1 id="agents-title" className="ag-page-title" tabIndex={-1}>
          {title}
        </h1>
      )}
      {error ? (
        <ErrorBanner
          title={failedActionTitle()}
          body={pickText('Check that the agent folder exists, then try again.', 'Ajan klasörünün var olduğunu kontrol edip tekrar dene.')}
          detail={error}
        />
      ) : null}
      {detected.length === 0 ? (
        <p className="ag-empty">{pickText('No agents detected yet.', 'Henüz ajan algılanmadı.')}</p>
      ) : (
        <ul className="ag-group ag-agent-list" aria-label={pickText('Detected agents', 'Algılanan ajanlar')}>
          {detected.map((agent) => (
            <DetectedAgentRow
              key={agent.id}
              agent={agent}
              entry={byId.get(agent.id)}
              isTarget={agent.id === target}
              native={client.native}
              onOpen={() => void openFolder(agent.id)}
            />
          ))}
        </ul>
      )}
      {missing.length > 0 ? (
        <div className="ag-missing" role="group" aria-labelledby="agents-missing-title">
          <h3 id="agents-missing-title" className="ag-group-title">
            {pickText('Not detected', 'Algılanmadı')}
          </h3>
          <ul className="ag-missing-list">
            {missing.map((agent) => (
              <li key={agent.id}>
                <AgentArt id={agent.id} />
                <span>{agent.name}</span>
              </li>
            ))}
          </ul>
          <p className="ag-help">
            {pickText(
              'ZUV finds an agent by its command on your PATH or its folder in your home directory. Install the agent, open it once, then select Rescan.',
              'ZUV bir ajanı PATH’teki komutundan ya da ana klasöründeki dizininden bulur. Ajanı kur, bir kez aç, sonra Yeniden tara’yı seç.',
            )}
          </p>
        </div>
      ) : null}
    </section>
  );
}

interface DetectedAgentRowProps {
  agent: Agent;
  entry: AgentHealth | undefined;
  isTarget: boolean;
  native: boolean;
  onOpen: () => void;
}

function DetectedAgentRow({ agent, entry, isTarget, native, onOpen }: DetectedAgentRowProps) {
  const skillCount = entry ? entry.skillCount : agent.skillCount;
  const counts = entry
    ? `${countLabel(skillCount, ['skill', 'skills'], 'skill')} · ${formatNumber(entry.mcpServers)} MCP`
    : countLabel(skillCount, ['skill', 'skills'], 'skill');
  const badge = entry ? configBadge(entry) : null;
  const openLabel = pickText(`Open ${agent.name} folder`, `${agent.name} klasörünü aç`);
  return (
    <li className="ag-agent" data-agent={agent.id}>
      <AgentArt id={agent.id} />
      <div className="ag-agent-copy">
        <div className="ag-agent-head">
          <span className="ag-agent-name">{agent.name}</span>
          {isTarget ? <LabelBadge tone="outline">{pickText('Default destination', 'Varsayılan hedef')}</LabelBadge> : null}
          <span className="ag-evidence">{entry ? entry.evidence : agent.evidence}</span>
        </div>
        <dl className="ag-facts">
          <div>
            <dt>{pickText('Skills folder', 'Skill klasörü')}</dt>
            <dd>
              <PathText path={entry ? entry.skillsDir : pathOf(agent.skills)} />
              {entry?.skillsDirWritable === false ? <LabelBadge tone="warning">{pickText('Read-only', 'Salt okunur')}</LabelBadge> : null}
              {entry && !entry.skillsDirExists ? (
                <span className="ag-note">{pickText('created on first install', 'ilk kurulumda oluşturulur')}</span>
              ) : null}
            </dd>
          </div>
          <div>
            <dt>{pickText('MCP config', 'MCP ayarı')}</dt>
            <dd>
              <PathText path={entry ? entry.config : pathOf(agent.config)} />
            </dd>
          </div>
        </dl>
      </div>
      <div className="ag-agent-side">
        <span className="ag-counts ui-num">{counts}</span>
        {badge ? (
          <LabelBadge tone={badge.tone} data-config-badge="">
            {badge.text}
          </LabelBadge>
        ) : null}
        {native ? <IconButton label={openLabel} tooltip icon={<FolderOpen aria-hidden="true" />} onClick={onOpen} /> : null}
      </div>
    </li>
  );
}

/** The frame's settings slot: the section as the Settings page hands it its props. */
export function AgentsPanelSlot(handed: ScreenSlotProps) {
  return <AgentsSection {...(handed as unknown as AgentsSectionProps)} />;
}
