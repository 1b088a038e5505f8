// The agents section and the reports section with its health panel, as the settings screen
// places them. In the desktop shell (the browser tests' fake one) the health comes from
// "agent_health" and Rescan reloads the overview; in a plain browser the preview answers.
import { useCallback, useEffect, useState } from 'react';
import { type Agent, desktopApi, isDesktop } from '../../src/ipc';
import { AgentsSection, ReportsSection } from '../../src/screens/agents';
import { GALLERY_AGENTS } from '../fixtures/agents';
import type { GalleryPage } from '../page';
import './agents-settings.css';

function AgentsSettings() {
  const [agents, setAgents] = useState<Agent[]>(GALLERY_AGENTS);
  const [scanning, setScanning] = useState(false);
  const [changes, setChanges] = useState(0);
  const scan = useCallback(async () => {
    setScanning(true);
    try {
      setAgents((await desktopApi.overview()).agents);
    } finally {
      setScanning(false);
    }
  }, []);
  const changed = useCallback(() => setChanges((count) => count + 1), []);
  // The preview lists its own agents, none of them detected.
  useEffect(() => {
    if (!isDesktop) void desktopApi.overview().then((overview) => setAgents(overview.agents));
  }, []);
  return (
    <div className="gl-settings" data-changes={changes}>
      <AgentsSection agents={agents} embedded target="claude" onScan={isDesktop ? scan : undefined} scanning={scanning} />
      <ReportsSection onChange={changed} />
    </div>
  );
}

export const page: GalleryPage = {
  id: 'agents-settings',
  title: 'Agents settings',
  order: 60,
  render: () => <AgentsSettings />,
};
