// The cards of the bundle section: a bundle of the site (its price in credits) and a built-in
// workflow set (free). Both open their sheet from the cover and from the button.
import { Coins } from 'lucide-react';
import { CoverArt } from '../../art/cover-art';
import { creditsText, skillsText, stepsText } from '../../catalog/market-text';
import { workflowSkillCount, type WorkflowSet } from '../../catalog/workflow-sets';
import { pickText } from '../../i18n';
import { Button, LabelBadge } from '../../ui';
import type { BundleEntry } from './bundle-records';

interface CardFrameProps {
  coverId: string;
  coverLabel: string;
  meta: string;
  badge: React.ReactNode;
  title: string;
  promise: string;
  byline?: string;
  action: string;
  onOpen: () => void;
}

function CardFrame({ coverId, coverLabel, meta, badge, title, promise, byline, action, onOpen }: CardFrameProps) {
  return (
    <li className="co-bundle">
      <button type="button" className="co-bundle-cover" aria-label={coverLabel} onClick={onOpen}>
        <CoverArt id={coverId} />
      </button>
      <div className="co-bundle-body">
        <div className="co-bundle-meta">
          <span>{meta}</span>
          {badge}
        </div>
        <h3 className="co-bundle-title">{title}</h3>
        {promise ? <p className="co-bundle-promise">{promise}</p> : null}
        <div className="co-bundle-foot">
          {byline ? <span className="co-bundle-owner">{byline}</span> : null}
          <Button size="sm" className="co-bundle-open" onClick={onOpen}>
            {action}
          </Button>
        </div>
      </div>
    </li>
  );
}

export function PriceBadge({ credits }: { credits: number | null }) {
  return (
    <LabelBadge tone="outline" className="co-price" icon={<Coins aria-hidden="true" size={12} />}>
      {credits === null ? pickText('Price on the site', 'Fiyat sitede') : creditsText(credits)}
    </LabelBadge>
  );
}

export function byOwnerText(owner: string): string {
  return pickText(`by ${owner}`, `${owner} hazırladı`);
}

export function BundleCard({ bundle, onOpen }: { bundle: BundleEntry; onOpen: () => void }) {
  const save = bundle.save !== null && bundle.save > 0 ? ` · ${pickText(`save ${bundle.save}%`, `%${bundle.save} tasarruf`)}` : '';
  return (
    <CardFrame
      coverId={bundle.id}
      coverLabel={pickText(`Open ${bundle.title}`, `${bundle.title} paketini aç`)}
      meta={`${bundle.items === null ? '' : skillsText(bundle.items)}${save}`}
      badge={<PriceBadge credits={bundle.price} />}
      title={bundle.title}
      promise={bundle.summary}
      byline={bundle.owner ? byOwnerText(bundle.owner) : undefined}
      action={pickText('See skills', 'Skill’leri gör')}
      onOpen={onOpen}
    />
  );
}

export function localized(text: { en: string; tr: string }): string {
  return pickText(text.en, text.tr);
}

export function WorkflowSetCard({ set, onOpen }: { set: WorkflowSet; onOpen: () => void }) {
  const name = localized(set.name);
  return (
    <CardFrame
      coverId={set.id}
      coverLabel={pickText(`See the steps in ${name}`, `${name} adımlarını gör`)}
      meta={`${stepsText(set.steps.length)} · ${skillsText(workflowSkillCount(set))}`}
      badge={<LabelBadge tone="success">{pickText('Free', 'Ücretsiz')}</LabelBadge>}
      title={name}
      promise={localized(set.promise)}
      action={pickText('See steps', 'Adımları gör')}
      onOpen={onOpen}
    />
  );
}
