// The picks tab of the official community: what the ZUV team uses, with kind chips and one
// button per pick that opens or installs it. "p:" picks are looked up in the app's catalogue.
import { useCallback, useEffect, useRef, useState } from 'react';
import { findItemBySlug } from '../../catalog/find-by-slug';
import { itemDescription } from '../../catalog/item-text';
import { countLabel, pickText } from '../../i18n/text';
import type { Item } from '../../ipc/types';
import type { Pick } from '../../ipc/official-types';
import { loadPicks as loadPickList, toSiteError, type SiteErrorRecord } from '../../ipc/site';
import { useCanOpenLink } from '../../shell/links/content-actions';
import { useSiteLinkOpener } from '../../shell/links/site-link-opener';
import { StaffMark } from '../../shell/site-kit';
import { Button, Chip, EmptyState, LabelBadge, type ItemKind, type ToastTone } from '../../ui';
import { creditCount, ListFailure, LoadingList } from './official-parts';
import { pickElementId, pickLookupSlug, pickNote, pickTarget, pickTitle } from './pick-rules';

export interface PicksPanelProps {
  onSignIn?: () => void;
  load?: () => Promise<Pick[]>;
  lookUp?: (slug: string) => Promise<Item | null>;
}

type PickKind = 'skill' | 'mcp' | 'paket';
const KIND_CHIPS: readonly { value: PickKind | null; label: readonly [string, string] }[] = [
  { value: null, label: ['All', 'Tümü'] },
  { value: 'skill', label: ['Skills', 'Skill’ler'] },
  { value: 'mcp', label: ['MCP servers', 'MCP’ler'] },
  { value: 'paket', label: ['Bundles', 'Paketler'] },
];

const badgeKind = (kind: string): ItemKind => (kind === 'mcp' ? 'mcp' : kind === 'paket' ? 'bundle' : 'skill');
const NO_SIGN_IN = () => undefined;

type Lookup = Item | null | 'pending';

interface PickRowProps {
  pick: Pick;
  found: Lookup | undefined;
  opener: ReturnType<typeof useSiteLinkOpener>;
  canOpen: ReturnType<typeof useCanOpenLink>;
}

function PickRow({ pick, found, opener, canOpen }: PickRowProps) {
  const item = found && found !== 'pending' ? found : null;
  const missing = pick.skill.startsWith('p:') && found === null;
  const target = pickTarget(pick);
  const titleId = pickElementId(pick.skill);
  const note = pickNote(pick);
  const repo = pick.card.repo ?? item?.repo ?? null;
  const stars = pick.card.stars ?? item?.stars ?? null;
  const description = (item ? itemDescription(item) : '') || pick.card.description || pick.card.summary;
  const bundle = pick.skill.startsWith('b:');
  const paid = pick.skill.startsWith('u:');
  const label = bundle ? pickText('Open bundle', 'Paketi aç') : paid ? pickText('Open', 'Aç') : pickText('View and install', 'İncele ve kur');
  return (
    <li className="cm-pick" aria-labelledby={titleId}>
      <div className="cm-pick-main">
        <p className="cm-pick-title">
          <span id={titleId}>{item?.name || pickTitle(pick)}</span>
          <LabelBadge kind={badgeKind(pick.kind)} />
          {paid ? <LabelBadge tone="outline">{pickText('Paid', 'Ücretli')}</LabelBadge> : null}
        </p>
        {description ? <p className="cm-pick-text">{description}</p> : null}
        <p className="cm-pick-facts">
          {repo ? <code>{repo}</code> : null}
          {stars !== null ? <span>{countLabel(stars, ['GitHub star', 'GitHub stars'], 'GitHub yıldızı')}</span> : null}
          {pick.card.price !== null && pick.card.price > 0 ? <span>{creditCount(pick.card.price)}</span> : null}
          {pick.card.owner ? <span>{pickText(`by ${pick.card.owner}`, `${pick.card.owner} hazırladı`)}</span> : null}
          {missing ? <span>{pickText('Not in the app catalog yet', 'Henüz uygulama kataloğunda yok')}</span> : null}
        </p>
        {note ? (
          <figure className="cm-pick-note">
            <blockquote lang={note.language}>
              <p>{note.text}</p>
            </blockquote>
            <figcaption>
              {pick.by ? <span>{pick.by}</span> : null} <StaffMark />
            </figcaption>
          </figure>
        ) : null}
      </div>
      <Button
        variant={bundle ? 'secondary' : 'primary'}
        size="sm"
        aria-describedby={titleId}
        disabled={!canOpen(target) || missing}
        loading={target !== null && opener.busy !== null && opener.busy === opener.keyOf(target)}
        onClick={() => target && opener.open(target)}
      >
        {label}
      </Button>
    </li>
  );
}

export function PicksPanel({ onSignIn = NO_SIGN_IN, load = loadPickList, lookUp = findItemBySlug }: PicksPanelProps) {
  const [picks, setPicks] = useState<Pick[] | null>(null);
  const [error, setError] = useState<SiteErrorRecord | null>(null);
  const [found, setFound] = useState<ReadonlyMap<string, Lookup>>(new Map());
  const [kind, setKind] = useState<PickKind | null>(null);
  const [message, setMessage] = useState<{ text: string; tone: ToastTone } | null>(null);
  const say = useCallback((text: string, tone: ToastTone) => setMessage({ text, tone }), []);
  const opener = useSiteLinkOpener(onSignIn, say);
  const canOpen = useCanOpenLink();
  const generation = useRef(0);
  const calls = useRef({ load, lookUp });
  calls.current = { load, lookUp };

  const reload = useCallback(() => {
    const asked = ++generation.current;
    setPicks(null);
    setError(null);
    calls.current.load().then(
      (answer) => {
        if (asked !== generation.current) return;
        setPicks(answer);
        const pending = new Map<string, Lookup>();
        for (const pick of answer) {
          const slug = pickLookupSlug(pick);
          if (slug === null) continue;
          pending.set(pick.skill, 'pending');
          const settle = (item: Item | null) => {
            if (asked === generation.current) setFound((current) => new Map(current).set(pick.skill, item));
          };
          calls.current.lookUp(slug).then(settle, () => settle(null));
        }
        setFound(pending);
      },
      (failure: unknown) => {
        if (asked === generation.current) setError(toSiteError(failure));
      },
    );
  }, []);

  useEffect(() => {
    reload();
    return () => {
      generation.current += 1;
    };
  }, [reload]);

  const body = () => {
    if (error) {
      return (
        <ListFailure
          error={error}
          notOpened={[pickText('Picks are not available yet', 'Önerilenler henüz açık değil'), pickText('The site has not opened this list yet.', 'Site bu listeyi henüz açmadı.')]}
          failed={pickText('Picks could not load.', 'Önerilenler yüklenemedi.')}
          onRetry={reload}
        />
      );
    }
    if (picks === null) return <LoadingList label={pickText('Loading picks', 'Önerilenler yükleniyor')} />;
    if (picks.length === 0) {
      return <EmptyState title={pickText('The list is being prepared', 'Liste hazırlanıyor')} body={pickText('The team’s picks will be here soon.', 'Ekibin önerdikleri yakında burada.')} />;
    }
    const counts = (value: PickKind | null) => (value === null ? picks.length : picks.filter((pick) => pick.kind === value).length);
    const shown = kind === null ? picks : picks.filter((pick) => pick.kind === kind);
    return (
      <>
        <p className="cm-picks-lead">{pickText('What we use in our own work.', 'Kendi işimizde kullandıklarımız.')}</p>
        <div className="cm-picks-chips" role="group" aria-label={pickText('Kind', 'Tür')}>
          {KIND_CHIPS.filter((chip) => chip.value === null || counts(chip.value) > 0).map((chip) => (
            <Chip key={chip.value ?? 'all'} selected={kind === chip.value} count={counts(chip.value)} onClick={() => setKind(chip.value)}>
              {pickText(chip.label[0], chip.label[1])}
            </Chip>
          ))}
        </div>
        <ul className="cm-picks" aria-label={pickText('Picks', 'Önerilenler')}>
          {shown.map((pick) => (
            <PickRow key={pick.skill} pick={pick} found={found.get(pick.skill)} opener={opener} canOpen={canOpen} />
          ))}
        </ul>
      </>
    );
  };

  return (
    <div className="cm-picks-pane">
      {body()}
      <p className="cm-news-status" role="status" data-tone={message?.tone}>
        {message?.text ?? ''}
      </p>
      {opener.sheet}
    </div>
  );
}

export { PicksPanel as OfficialPicksPanel };
