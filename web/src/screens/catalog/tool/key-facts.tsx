// "Key facts" of the tool dialog: source, licence, install method, the pinned revision and the
// latest update that the skill updates know of.
import { pickText } from '../../../i18n';
import type { Item } from '../../../ipc';
import { isSetupItem } from '../../../catalog/item-rules';
import { isSkillRecipe, recipeOf, recipeRevision } from '../../../catalog/recipe-facts';
import { useSlots } from '../../../shell/frame/slot-contract';
import { Button, LabelBadge, OutsideText } from '../../../ui';

export const SHORT_REVISION = 12;

export function methodText(item: Item): string {
  const recipe = recipeOf(item);
  if (isSetupItem(item)) return pickText('Through the agent', 'Ajanın kendisiyle');
  if (recipe === null) return pickText('Publisher’s guide', 'Yayıncı rehberi');
  return isSkillRecipe(recipe) ? pickText('Skill and supporting files', 'Skill ve yardımcı dosyalar') : pickText('Remote HTTP connection', 'Uzak HTTP bağlantısı');
}

export function KeyFacts({ item, onSourceDetails }: { item: Item; onSourceDetails: () => void }) {
  const revision = recipeRevision(recipeOf(item));
  const latest = useSlots().useLatestUpdate(item.id);
  return (
    <section className="dt-facts" aria-labelledby="dt-facts-title">
      <h3 id="dt-facts-title" className="dt-block-title">
        {pickText('Key facts', 'Temel bilgiler')}
      </h3>
      <dl>
        <div>
          <dt>{pickText('Source', 'Kaynak')}</dt>
          <dd>
            {item.repo !== '' ? (
              <OutsideText className="dt-mono" text={item.repo} />
            ) : (
              <Button variant="ghost" size="sm" onClick={onSourceDetails}>
                {pickText('Source details', 'Kaynak ayrıntıları')}
              </Button>
            )}
          </dd>
        </div>
        <div>
          <dt>{pickText('License', 'Lisans')}</dt>
          <dd>{item.license ? <OutsideText text={item.license} /> : pickText('See the source', 'Kaynakta belirtilir')}</dd>
        </div>
        <div>
          <dt>{pickText('Method', 'Yöntem')}</dt>
          <dd>{methodText(item)}</dd>
        </div>
        {revision !== '' ? (
          <div>
            <dt>{pickText('Pinned revision', 'Sabit sürüm')}</dt>
            <dd className="dt-mono" title={revision}>
              {revision.slice(0, SHORT_REVISION)}
            </dd>
          </div>
        ) : null}
        {latest ? (
          <div data-fact="latest-update">
            <dt>{pickText('Latest update', 'Son güncelleme')}</dt>
            <dd title={latest.note ?? undefined}>
              {latest.newSinceInstall ? (
                <LabelBadge tone="outline" className="dt-fact-badge">
                  {pickText('New', 'Yeni')}
                </LabelBadge>
              ) : null}
              <OutsideText text={latest.value} />
            </dd>
          </div>
        ) : null}
      </dl>
    </section>
  );
}
