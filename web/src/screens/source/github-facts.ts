// What the GitHub view says about an item in its hero and its About card: the statistics and
// the facts, from the catalogue item and, once it is read, the repository's overview.
import type { Item, SourceAnswer } from '../../ipc';
import { formatNumber, getLanguage, pickText } from '../../i18n';
import { countText, dateText, isZeroRevision } from './display';
import type { HeroStat } from './tool-page-frame';
import { type RepositoryOverview, recipeOf } from './source-data';

const DASH = '—';

/** The install recipe's revision, when it has one. */
export function recipeRevision(item: Pick<Item, 'install'>): string | null {
  const revision = recipeOf(item.install)?.revision;
  return typeof revision === 'string' && revision !== '' ? revision : null;
}

export function isSkillRecipe(item: Pick<Item, 'install'>): boolean {
  return recipeOf(item.install)?.kind === 'skill';
}

function starTitle(stars: number): string {
  if (getLanguage() === 'tr') return `${formatNumber(stars)} GitHub yıldızı`;
  return `${formatNumber(stars)} ${stars === 1 ? 'GitHub star' : 'GitHub stars'}`;
}

export function licenseOf(item: Pick<Item, 'license'>, overview: RepositoryOverview | null): string | null {
  return overview?.license ?? (item.license !== null && item.license !== '' ? item.license : null);
}

export function githubHeroStats(
  item: Item,
  meta: SourceAnswer | null,
  overview: RepositoryOverview | null,
  live: boolean,
): HeroStat[] {
  const stats: HeroStat[] = [];
  if (typeof item.stars === 'number') {
    stats.push({ label: pickText('Stars', 'Yıldız'), value: countText(item.stars).text, title: starTitle(item.stars) });
  }
  stats.push({ label: pickText('License', 'Lisans'), value: licenseOf(item, overview) ?? DASH });
  const pinned = recipeRevision(item);
  const shownRevision = pinned ?? (overview && !isZeroRevision(overview.revision) && overview.revision !== '' ? overview.revision : null);
  stats.push({
    label: pinned !== null ? pickText('Pinned revision', 'Sabit sürüm') : pickText('Revision', 'Sürüm'),
    value: shownRevision !== null ? shownRevision.slice(0, 7) : DASH,
  });
  if (!live) stats.push({ label: pickText('Source', 'Kaynak'), value: pickText('Preview', 'Önizleme') });
  else stats.push({ label: pickText('Fetched', 'Okundu'), value: meta ? dateText(meta.fetchedAt) : DASH });
  return stats;
}

export function installRevisionText(item: Pick<Item, 'install'>): string {
  const revision = recipeRevision(item);
  if (revision !== null) return revision.slice(0, 12);
  if (isSkillRecipe(item)) return pickText('Resolved from source', 'Kaynakta çözülür');
  if (recipeOf(item.install) !== null) return pickText('HTTP connection', 'HTTP bağlantısı');
  return pickText('Source guide', 'Kaynak rehberi');
}

/** The releases note's last sentence: which revision an install uses. */
export function releaseRevisionNote(item: Pick<Item, 'install'>): string {
  if (recipeRevision(item) !== null) {
    return pickText('Installing uses the revision pinned in the catalog.', 'Kurulum katalogdaki sabit sürümü kullanır.');
  }
  if (isSkillRecipe(item)) {
    return pickText('This catalog entry has no pinned revision.', 'Bu katalog kaydı sabit bir sürüme bağlı değil.');
  }
  return pickText('The install plan names the revision used.', 'Kurulum planı kullanılan sürümü belirtir.');
}

export function commitsNote(root: string): string {
  if (root === '') return pickText('Latest repository commits.', 'Deponun son commit’leri.');
  return pickText(`Latest commits in ${root}.`, `${root} klasörünün son commit’leri.`);
}
