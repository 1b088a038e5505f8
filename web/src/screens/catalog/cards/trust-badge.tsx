// The trust badge of a card or row: the trust kind's short label with its icon, its detail as the
// tooltip. The tool dialog words the same kinds in its own, longer way (`trustText`).
import type { ReactNode } from 'react';
import { BadgeCheck, Bot, Globe, Library, Package, TriangleAlert } from 'lucide-react';
import { pickText } from '../../../i18n';
import type { Item } from '../../../ipc';
import { type TrustKind, trustKind } from '../../../catalog/trust-kind';
import { LabelBadge, type BadgeTone, Tooltip } from '../../../ui';

export interface CardTrustText {
  label: string;
  detail: string;
}

const CARD_TRUST: Readonly<Record<TrustKind, readonly [string, string, string, string]>> = {
  agent: [
    'Official setup',
    'Resmî kurulum',
    'Installed through the agent with the publisher’s official command.',
    'Yayıncının resmî komutuyla ajanın kendisinden kurulur.',
  ],
  pinned: ['Pinned source', 'Sabit kaynak', 'The recipe points at one exact commit.', 'Tarif tek bir commit’e sabitlenir.'],
  remote: [
    'HTTPS recipe',
    'HTTPS tarifi',
    'Adds a remote HTTPS endpoint to the agent config.',
    'Ajan ayarına uzak bir HTTPS bağlantısı ekler.',
  ],
  registry: [
    'Registry',
    'Kayıt defteri',
    'The current version is fetched from the registry at install time.',
    'Güncel sürüm kurulum sırasında kayıt defterinden alınır.',
  ],
  catalog: [
    'ZUV catalog',
    'ZUV kataloğu',
    'The install recipe is read from its catalog page when you install.',
    'Kurulum tarifi, kurarken katalog sayfasından okunur.',
  ],
  unverified: [
    'Unverified',
    'Doğrulanmadı',
    'No one-click install recipe has been confirmed. Inspect it first.',
    'Tek tıkla kurulum tarifi doğrulanmadı. Önce incele.',
  ],
};

/** The kind's label and detail as cards and rows word them. */
export function cardTrustText(kind: TrustKind): CardTrustText {
  const [label, labelTr, detail, detailTr] = CARD_TRUST[kind];
  return { label: pickText(label, labelTr), detail: pickText(detail, detailTr) };
}

const ICONS: Readonly<Record<TrustKind, ReactNode>> = {
  agent: <Bot aria-hidden />,
  pinned: <BadgeCheck aria-hidden />,
  remote: <Globe aria-hidden />,
  registry: <Package aria-hidden />,
  catalog: <Library aria-hidden />,
  unverified: <TriangleAlert aria-hidden />,
};

/** Pinned reads as vouched for, unverified as a warning, the rest plainly. */
export function trustTone(kind: TrustKind): BadgeTone {
  if (kind === 'pinned') return 'success';
  if (kind === 'unverified') return 'warning';
  return 'outline';
}

export interface TrustBadgeProps {
  item: Pick<Item, 'install' | 'pick' | 'id'>;
  /** Whether the badge takes the focus, so keyboard users reach its tooltip. */
  focusable?: boolean;
  /** The words to use; the cards' by default. */
  wording?: (kind: TrustKind) => CardTrustText;
}

export function TrustBadge({ item, focusable = false, wording = cardTrustText }: TrustBadgeProps) {
  const kind = trustKind(item);
  const { label, detail } = wording(kind);
  return (
    <Tooltip content={detail} describe>
      <LabelBadge className="cc-trust" tone={trustTone(kind)} icon={ICONS[kind]} data-trust={kind} tabIndex={focusable ? 0 : undefined}>
        {label}
      </LabelBadge>
    </Tooltip>
  );
}
