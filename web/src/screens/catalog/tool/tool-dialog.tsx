// The tool dialog (the frame's quick view): what the tool is, how it installs and where it will
// write, beside the install card. An item without a recipe is checked against the publisher's
// page first (the frame runs the check; the dialog shows its state).
import './tool.css';
import { ArrowRight, Star } from 'lucide-react';
import { formatCompact, pickText, useLanguage } from '../../../i18n';
import type { Item, Query } from '../../../ipc';
import { shownDescription } from '../../../catalog/item-rules';
import { trustText } from '../../../catalog/trust-kind';
import type { RecipeStatus } from '../../../shell/workspace/use-item-install';
import type { InstallContext } from '../../../shell/workspace/install-context';
import { Button, Dialog, IconButton, OutsideText } from '../../../ui';
import { OwnerAvatar } from '../cards/card-parts';
import { starsTitle } from '../cards/star-count';
import { TrustBadge } from '../cards/trust-badge';
import { FoldedDescription } from './folded-description';
import { InstallPanel } from './install-panel';
import { InstallPlanBlock } from './install-plan-block';
import { KeyFacts } from './key-facts';

export interface ToolDialogProps {
  open: boolean;
  onClose: () => void;
  item?: Item | null;
  install?: InstallContext | null;
  recipeStatus?: RecipeStatus;
  onRetryRecipe?: () => void;
  favorite?: boolean;
  onFavorite?: (id: string) => unknown;
  onFullDetails?: (item: Item) => void;
  /** Opens Browse with the default query and these fields. */
  onBrowse?: (fields: Partial<Query>) => void;
  [handed: string]: unknown;
}

function kindLine(item: Item): string {
  if (item.pick) return pickText(item.pick.label.en, item.pick.label.tr);
  return item.type === 'mcp' ? pickText('MCP server', 'MCP sunucusu') : 'Skill';
}

function Byline({ item, onBrowse }: { item: Item; onBrowse?: (fields: Partial<Query>) => void }) {
  return (
    <span className="dt-byline">
      {kindLine(item)}
      {item.author !== '' ? (
        <>
          {' · '}
          {pickText('by', 'yayıncı')}{' '}
          <button
            type="button"
            className="dt-author"
            aria-label={pickText(`Show all tools by ${item.author}`, `${item.author} yayıncısının tüm araçları`)}
            onClick={() => onBrowse?.({ author: item.author })}
          >
            <OutsideText text={item.author} />
          </button>
        </>
      ) : null}
    </span>
  );
}

function MetaRow({ item, favorite, onFavorite }: { item: Item; favorite: boolean; onFavorite?: (id: string) => unknown }) {
  return (
    <div className="dt-meta">
      {typeof item.stars === 'number' ? (
        <span className="dt-meta-fact" title={starsTitle(item.stars)}>
          <span className="dt-meta-label">{pickText('Stars', 'Yıldız')}</span>
          <span className="dt-meta-value">
            <Star aria-hidden />
            {formatCompact(item.stars)}
          </span>
        </span>
      ) : null}
      {item.license ? (
        <span className="dt-meta-fact">
          <span className="dt-meta-label">{pickText('License', 'Lisans')}</span>
          <OutsideText className="dt-meta-value" text={item.license} />
        </span>
      ) : null}
      <TrustBadge item={item} focusable wording={trustText} />
      <IconButton
        className="dt-favorite"
        label={favorite ? pickText('Remove from favorites', 'Favorilerden çıkar') : pickText('Add to favorites', 'Favorilere ekle')}
        aria-pressed={favorite}
        icon={<Star aria-hidden fill={favorite ? 'currentColor' : 'none'} />}
        onClick={() => void onFavorite?.(item.id)}
      />
    </div>
  );
}

function RecipeCheck({ status, onRetry }: { status: RecipeStatus; onRetry?: () => void }) {
  if (status === 'checking') {
    return (
      <p className="dt-recipe-check" role="status" aria-busy>
        {pickText('Checking the publisher’s install recipe…', 'Yayıncının kurulum tarifi kontrol ediliyor…')}
      </p>
    );
  }
  return (
    <div className="dt-recipe-check" role="alert">
      <p>{pickText('Could not check the install recipe.', 'Kurulum tarifi kontrol edilemedi.')}</p>
      <Button size="sm" onClick={onRetry}>
        {pickText('Retry', 'Tekrar dene')}
      </Button>
    </div>
  );
}

function Tags({ item, onBrowse }: { item: Item; onBrowse?: (fields: Partial<Query>) => void }) {
  if (item.tags.length === 0) return null;
  return (
    <ul className="dt-tags" aria-label={pickText('Tags', 'Etiketler')}>
      {item.tags.map((tag) => (
        <li key={tag}>
          <button type="button" className="dt-tag" aria-label={pickText(`Browse tag ${tag}`, `${tag} etiketine göz at`)} onClick={() => onBrowse?.({ tag })}>
            #<OutsideText text={tag} />
          </button>
        </li>
      ))}
    </ul>
  );
}

export function ToolDialog(props: ToolDialogProps) {
  useLanguage();
  const { item, install, open, onClose } = props;
  if (!item) return null;
  const status = props.recipeStatus ?? 'idle';
  const fullDetails = () => props.onFullDetails?.(item);
  return (
    <Dialog
      open={open}
      onClose={onClose}
      size="lg"
      className="dt-dialog"
      title={
        <span className="dt-title">
          <OwnerAvatar item={item} size={48} />
          <OutsideText text={item.name} />
        </span>
      }
      description={<Byline item={item} onBrowse={props.onBrowse} />}
    >
      <div className="dt-layout" data-item={item.id}>
        <div className="dt-main">
          <MetaRow item={item} favorite={props.favorite ?? false} onFavorite={props.onFavorite} />
          <FoldedDescription key={item.id} text={shownDescription(item)} />
          <Tags item={item} onBrowse={props.onBrowse} />
          <KeyFacts item={item} onSourceDetails={fullDetails} />
          {install ? <InstallPlanBlock item={item} agents={install.agents} targets={install.targets} native={install.native} /> : null}
          <button type="button" className="dt-full" onClick={fullDetails}>
            <span className="dt-full-text">
              <span className="dt-full-title">{pickText('Full details', 'Tüm ayrıntılar')}</span>
              <span className="dt-full-sub">{pickText('README, files and release history', 'README, dosyalar ve sürüm geçmişi')}</span>
            </span>
            <ArrowRight aria-hidden />
          </button>
        </div>
        <aside className="dt-side">
          {status !== 'idle' ? (
            <RecipeCheck status={status} onRetry={props.onRetryRecipe} />
          ) : install ? (
            <InstallPanel item={item} install={install} onReadGuide={fullDetails} />
          ) : null}
        </aside>
      </div>
    </Dialog>
  );
}
