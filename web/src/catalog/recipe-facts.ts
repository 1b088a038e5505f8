// What the screens read off an install recipe: its shape, the registry's host, the skill file's
// path in the repository and the folder name it gets in an agent.
import { SKILLS_REGISTRY_URL } from '../config/build-settings';
import type { Item, JsonValue } from '../ipc/types';
import { recipeObject } from './trust-kind';

export type Recipe = Record<string, JsonValue>;

export function recipeOf(item: Pick<Item, 'install'>): Recipe | null {
  return recipeObject(item.install);
}

function text(value: JsonValue | undefined): string {
  return typeof value === 'string' ? value : '';
}

/** The skills registry's host name, as the texts name it. */
export function registryHost(): string {
  try {
    return new URL(SKILLS_REGISTRY_URL).host;
  } catch {
    return SKILLS_REGISTRY_URL;
  }
}

export function isRegistryRecipe(recipe: Recipe | null): boolean {
  return recipe !== null && recipe.provider === 'clawhub';
}

/** A skill served by the registry: a registry recipe, or a source on the registry's web site. */
export function isRegistryItem(item: Pick<Item, 'install' | 'source'>): boolean {
  return isRegistryRecipe(recipeObject(item.install)) || item.source.startsWith(`${SKILLS_REGISTRY_URL}/`);
}

export function isSkillRecipe(recipe: Recipe | null): boolean {
  return recipe !== null && recipe.kind === 'skill';
}

/** "{directory}/SKILL.md", or "SKILL.md" for an empty directory or ".". */
export function skillFilePath(recipe: Recipe): string {
  const directory = text(recipe.directory).replace(/\/+$/, '');
  return directory === '' || directory === '.' ? 'SKILL.md' : `${directory}/SKILL.md`;
}

export function recipeRevision(recipe: Recipe | null): string {
  return recipe === null ? '' : text(recipe.revision);
}

/** The MCP server's address, for a recipe that connects over HTTP. */
export function mcpUrl(recipe: Recipe): string {
  const config = recipeObject(recipe.config);
  return config === null ? '' : text(config.url);
}

/** The command an MCP recipe starts, with its arguments, joined by spaces. */
export function mcpCommand(recipe: Recipe): string {
  const config = recipeObject(recipe.config);
  if (config === null) return '';
  const args = Array.isArray(config.args) ? config.args.filter((arg): arg is string => typeof arg === 'string') : [];
  return [text(config.command), ...args].filter((part) => part !== '').join(' ');
}

/** The folder a skill gets in an agent's skills folder: the recipe's slug or folder, else the name. */
export function skillFolderName(recipe: Recipe, item: Pick<Item, 'name'>): string {
  return text(recipe.slug) || text(recipe.folder) || item.name;
}
