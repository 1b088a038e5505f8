// The install plan of the tool dialog as data: where the item comes from, the pinned revision,
// and the file or folder it is written to in each target agent.
import { pickText } from '../../../i18n';
import type { Agent, Item } from '../../../ipc';
import {
  isRegistryRecipe,
  isSkillRecipe,
  mcpCommand,
  mcpUrl,
  type Recipe,
  recipeOf,
  recipeRevision,
  registryHost,
  skillFilePath,
  skillFolderName,
} from '../../../catalog/recipe-facts';

export interface PlanRow {
  label: string;
  value: string;
}

export interface Destination {
  agentId: string;
  name: string;
  path: string;
}

export interface InstallPlan {
  subtitle: string;
  source: PlanRow;
  revision: string;
  /** The destinations, or the sentence said in their place. */
  destinations: Destination[] | string;
  foot: string;
}

/** An agent's folder or file as the overview gives it (a text, or the first text of a list). */
export function agentPath(value: unknown): string {
  if (typeof value === 'string') return value;
  if (Array.isArray(value)) return agentPath(value.find((entry) => typeof entry === 'string'));
  return '';
}

function seeTheSource(): string {
  return pickText('See the source', 'Kaynakta belirtilir');
}

function sourceRow(recipe: Recipe): PlanRow {
  if (isSkillRecipe(recipe)) {
    const value = isRegistryRecipe(recipe)
      ? `${registryHost()}/${String(recipe.owner ?? '')}/${String(recipe.slug ?? '')} · SKILL.md`
      : skillFilePath(recipe);
    return { label: pickText('Source file', 'Kaynak dosya'), value };
  }
  const url = mcpUrl(recipe);
  if (url !== '') return { label: pickText('MCP endpoint', 'MCP adresi'), value: url };
  const command = mcpCommand(recipe);
  return { label: pickText('Command the agent runs', 'Ajanın çalıştıracağı komut'), value: command !== '' ? command : seeTheSource() };
}

/** The skill's folder in an agent: its skills folder, the folder's own separator, the folder name. */
export function skillDestination(skillsFolder: string, folderName: string): string {
  const separator = skillsFolder.includes('\\') ? '\\' : '/';
  return skillsFolder.endsWith(separator) ? `${skillsFolder}${folderName}` : `${skillsFolder}${separator}${folderName}`;
}

export interface PlanInput {
  item: Item;
  /** The overview's agents, in their order. */
  agents: readonly Agent[];
  targets: readonly string[];
  native: boolean;
}

export function installPlan({ item, agents, targets, native }: PlanInput): InstallPlan | null {
  const recipe = recipeOf(item);
  if (recipe === null) return null;
  const skill = isSkillRecipe(recipe);
  const chosen = agents.filter((agent) => targets.includes(agent.id));
  const destinations = !native
    ? pickText('Local folders are shown in the desktop app.', 'Yerel klasörler masaüstü uygulamasında gösterilir.')
    : chosen.length === 0
      ? pickText('Choose an agent under Install to.', '“Kurulacak ajanlar” altından bir ajan seç.')
      : chosen.map((agent) => ({
          agentId: agent.id,
          name: agent.name,
          path: skill ? skillDestination(agentPath(agent.skills), skillFolderName(recipe, item)) : agentPath(agent.config),
        }));
  return {
    subtitle: skill ? pickText('Files and destination folders', 'Dosyalar ve hedef klasörler') : pickText('Connection and config files', 'Bağlantı ve ayar dosyaları'),
    source: sourceRow(recipe),
    revision: recipeRevision(recipe),
    destinations,
    foot: skill
      ? pickText('Downloads SKILL.md and the supporting files in its folder.', 'SKILL.md ve klasöründeki yardımcı dosyalar indirilir.')
      : pickText('Your configuration is backed up before it changes.', 'Ayarların değişmeden önce yedeklenir.'),
  };
}
