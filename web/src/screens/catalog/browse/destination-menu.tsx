// The install destination beside the chips: a menu of the detected agents and "Choose when
// installing", the place's notes when no agent is found, and "Rescan agents" in the app.
import { ChevronDown, RefreshCw } from 'lucide-react';
import { pickText } from '../../../i18n';
import type { Agent } from '../../../ipc/types';
import { Button, Menu, type MenuItem } from '../../../ui';

export interface DestinationMenuProps {
  /** The detected agents of the overview. */
  agents: readonly Agent[];
  target: Agent | null;
  native: boolean;
  onTarget: (agentId: string) => void;
  /** Rescans the agents; only in the app. */
  onScan?: () => void;
  scanning: boolean;
  /** Opens the first-run setup; only in the app. */
  onSetup?: () => void;
}

function chooseText(): string {
  return pickText('Choose when installing', 'Kurarken seç');
}

export function DestinationMenu({ agents, target, native, onTarget, onScan, scanning, onSetup }: DestinationMenuProps) {
  const items: MenuItem[] = [
    ...agents.map((agent): MenuItem => ({ id: agent.id, label: agent.name, checked: agent.id === target?.id, onSelect: () => onTarget(agent.id) })),
    { type: 'separator', id: 'separator' },
    { id: 'choose', label: chooseText(), checked: target === null, onSelect: () => onTarget('') },
  ];
  const name = target?.name ?? chooseText();
  return (
    <div className="br-destination">
      {agents.length > 0 ? (
        <Menu
          label={pickText('Install destination', 'Kurulum hedefi')}
          header={pickText('Install new tools to', 'Yeni araçları şuraya kur')}
          placement="bottom-end"
          items={items}
          trigger={
            <Button
              size="sm"
              variant="ghost"
              className="br-destination-trigger"
              aria-label={pickText(`Install to: ${name}`, `Kurulum hedefi: ${name}`)}
              trailingIcon={<ChevronDown aria-hidden className="br-facet-chevron" />}
            >
              <span className="br-destination-key">{pickText('Install to', 'Kurulum')}</span>
              <span className="br-destination-name">{name}</span>
            </Button>
          }
        />
      ) : (
        <p className="br-destination-none">
          <span>{pickText('No agents found', 'Ajan bulunamadı')}</span>
          {native ? (
            onSetup ? (
              <Button size="sm" variant="ghost" onClick={onSetup}>
                {pickText('Setup guide', 'Kurulum rehberi')}
              </Button>
            ) : null
          ) : (
            <span className="br-destination-note">{pickText('Installs run in the desktop app', 'Kurulum masaüstü uygulamasında yapılır')}</span>
          )}
        </p>
      )}
      {native && onScan ? (
        <Button
          size="sm"
          variant="ghost"
          disabled={scanning}
          onClick={onScan}
          leadingIcon={<RefreshCw size={14} aria-hidden className={scanning ? 'br-turning' : undefined} />}
        >
          {pickText('Rescan agents', 'Ajanları yeniden tara')}
        </Button>
      ) : null}
    </div>
  );
}
