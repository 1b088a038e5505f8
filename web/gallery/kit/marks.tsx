// Install buttons in every state, sigils, avatars and the usage statistics list.
import { Download, Heart, PackageMinus, PackagePlus } from 'lucide-react';
import { formatCompact, pickText } from '../../src/i18n';
import { Avatar, InstallButton, type InstallState, Sigil } from '../../src/ui';
import { Demo, Row } from './demo';

const STATES: InstallState[] = ['install', 'queued', 'installing', 'installed', 'failed', 'inspect', 'update'];
const NAMES = ['', 'zuv', 'octocat', 'pdf-tools', 'Ayşe', 'mcp-server-git', 'agent-kit', 'skills'];

export function InstallButtonDemos() {
  return (
    <Demo id="install-buttons" title="InstallButton" wide>
      <Row label="md">
        {STATES.map((state) => (
          <InstallButton key={state} state={state} progress={42.6} itemName="pdf-tools" />
        ))}
        <InstallButton state="install" primary itemName="pdf-tools" />
      </Row>
      <Row label="sm">
        {STATES.map((state) => (
          <InstallButton key={state} size="sm" state={state} progress={120} />
        ))}
      </Row>
    </Demo>
  );
}

export function SigilDemos() {
  return (
    <Demo id="sigils" title="Sigil · Avatar">
      <Row label="sigil">
        {NAMES.map((name) => (
          <Sigil key={name} name={name} label={name || pickText('(empty)', '(boş)')} />
        ))}
      </Row>
      <Row label="sizes">
        <Sigil name="octocat" size={20} />
        <Sigil name="octocat" size={24} />
        <Sigil name="octocat" size={36} />
        <Sigil name="octocat" size={48} />
        <Sigil name="octocat" size={64} />
      </Row>
      <Row label="avatar">
        <span data-demo-part="avatar-face">
          <Avatar owner="zuv-fixture-face" />
        </span>
        <Avatar owner="zuv-fixture-face" shape="circle" size={48} />
        <span data-demo-part="avatar-tiny">
          <Avatar owner="zuv-fixture-tiny" />
        </span>
        <span data-demo-part="avatar-broken">
          <Avatar owner="zuv-fixture-broken" />
        </span>
        <Avatar owner="-not-an-account" size={24} />
        <Avatar owner="someone" remote={false} size={20} />
      </Row>
    </Demo>
  );
}

export function UsageStatsDemo() {
  return (
    <Demo id="usage-stats" title="usage-stats">
      <ul className="usage-stats">
        <li>
          <Download aria-hidden />
          <span>
            <b>{formatCompact(15300)}</b> {pickText('downloads', 'indirme')}
          </span>
        </li>
        <li>
          <PackagePlus aria-hidden />
          <span>
            <b>{formatCompact(4210)}</b> {pickText('installs', 'kurulum')}
          </span>
        </li>
        <li>
          <PackageMinus aria-hidden />
          <span>
            <b>{formatCompact(96)}</b> {pickText('removals', 'kaldırma')}
          </span>
        </li>
        <li>
          <Heart aria-hidden />
          <span>
            <b>92%</b> {pickText('of votes are likes', 'oyların beğeni oranı')}
          </span>
        </li>
      </ul>
    </Demo>
  );
}
