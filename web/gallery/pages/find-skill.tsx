// The Find Skill button and dialog as the Browse screen's head places them, over a stand-in of
// the Browse screen that counts the keys reaching it. Installs go into the frame's install
// queue, whose jobs are listed below the head. In a plain browser there is no button.
import { useCallback, useEffect, useState } from 'react';
import type { InstalledRecord, Item } from '../../src/ipc';
import { withInstalled } from '../../src/shell/workspace/record-actions';
import { useInstallQueue } from '../../src/shell/workspace/use-install-queue';
import { FindSkillButton } from '../../src/screens/find-skill';
import { GALLERY_AGENTS } from '../fixtures/agents';
import type { GalleryPage } from '../page';
import './find-skill.css';

const INSTALLED: InstalledRecord[] = [
  {
    id: 'rec-1', itemId: 'skill-seo', agentId: 'codex', name: 'SEO audit', type: 'skill', at: '2026-12-01T10:00:00Z',
    path: '/home/ada/.agents/skills/seo-audit', createdMap: false, disabled: false,
  },
];

function FindSkillHost() {
  const [installed, setInstalled] = useState<readonly InstalledRecord[]>(INSTALLED);
  const [queueShown, setQueueShown] = useState(0);
  const [browseKeys, setBrowseKeys] = useState(0);
  const queue = useInstallQueue({
    agents: GALLERY_AGENTS,
    installed,
    preferredTarget: 'codex',
    installedRecord: (record) => setInstalled((list) => withInstalled(list, record)),
    refresh: () => Promise.resolve(),
    finished: () => undefined,
  });
  useEffect(() => {
    const count = () => setBrowseKeys((keys) => keys + 1);
    window.addEventListener('keydown', count);
    return () => window.removeEventListener('keydown', count);
  }, []);
  const isInstalled = useCallback(
    (item: Item, agentId: string) => installed.some((record) => record.itemId === item.id && record.agentId === agentId),
    [installed],
  );
  const status = useCallback(
    (item: Item, agentId: string) => queue.jobs.find((job) => job.item.id === item.id && job.agentId === agentId)?.status ?? null,
    [queue.jobs],
  );
  const { install } = queue;
  const onInstall = useCallback((item: Item, agentId: string) => install([item], [agentId]), [install]);
  return (
    <div className="gl-find-skill" data-browse-keys={browseKeys} data-queue-shown={queueShown}>
      <header className="gl-find-skill-head">
        <h1>Browse</h1>
        <FindSkillButton
          target="codex"
          installAgents={GALLERY_AGENTS}
          installed={isInstalled}
          status={status}
          onInstall={onInstall}
          onViewInstall={() => setQueueShown((count) => count + 1)}
        />
      </header>
      <ul aria-label="Install queue" data-find-jobs="">
        {queue.jobs.map((job) => (
          <li key={job.id} data-job={`${job.item.id}:${job.agentId}`} data-status={job.status}>
            {job.item.name} → {job.agentId}: {job.status}
          </li>
        ))}
      </ul>
    </div>
  );
}

export const page: GalleryPage = {
  id: 'find-skill',
  title: 'Find Skill',
  order: 62,
  render: () => <FindSkillHost />,
};
