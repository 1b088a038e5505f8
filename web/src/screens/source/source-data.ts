// The answers of the source reader as the screen reads them. The answers come from outside
// (GitHub, the registries, the cache), so every field is checked for its type and anything of
// another type reads as missing.
import type { JsonValue, SourceAnswer } from '../../ipc';
import { textOf } from './display';

/** The overview of a GitHub item: where its files come from and the revision every read uses. */
export interface RepositoryOverview {
  repo: string;
  root: string;
  revision: string;
  pinned: boolean;
  description: string | null;
  defaultBranch: string | null;
  license: string | null;
  url: string | null;
}

export interface ListingEntry {
  name: string;
  path: string;
  type: string;
  size: unknown;
  url: string | null;
}

/** One file's text as the reader previews it. */
export interface FilePreview {
  text: string;
  path: string;
  url: string | null;
  size: unknown;
}

export interface ExternalEndpoint {
  type: string | null;
  url: string;
}

export interface ExternalPackage {
  identifier: string | null;
  registryType: string | null;
  version: string | null;
}

/** A registry's record of an item. */
export interface ExternalData {
  kind: string | null;
  title: string | null;
  summary: string | null;
  readme: string | null;
  version: string | null;
  changelog: string | null;
  license: string | null;
  owner: string | null;
  updatedAt: unknown;
  stats: Record<string, unknown> | null;
  remotes: ExternalEndpoint[];
  packages: ExternalPackage[];
  repository: string | null;
  website: string | null;
  status: string | null;
}

type Fields = Record<string, unknown>;

function fieldsOf(value: unknown): Fields {
  return typeof value === 'object' && value !== null && !Array.isArray(value) ? (value as Fields) : {};
}

function plainText(value: unknown): string {
  return typeof value === 'string' ? value : '';
}

/** A version, counted or written; numbers are written as they are. */
function versionText(value: unknown): string | null {
  if (typeof value === 'number' && Number.isFinite(value)) return String(value);
  return textOf(value);
}

export function readOverview(data: unknown): RepositoryOverview {
  const fields = fieldsOf(data);
  return {
    repo: plainText(fields.repo),
    root: plainText(fields.root),
    revision: plainText(fields.revision),
    pinned: fields.pinned === true,
    description: textOf(fields.description),
    defaultBranch: textOf(fields.defaultBranch),
    license: textOf(fields.license),
    url: textOf(fields.url),
  };
}

export function readListing(data: unknown): ListingEntry[] {
  if (!Array.isArray(data)) return [];
  return data.flatMap((element: unknown) => {
    const fields = fieldsOf(element);
    const path = textOf(fields.path);
    if (path === null) return [];
    return [
      {
        name: textOf(fields.name) ?? path.slice(path.lastIndexOf('/') + 1),
        path,
        type: plainText(fields.type),
        size: fields.size,
        url: textOf(fields.url),
      },
    ];
  });
}

export function readPreview(data: unknown): FilePreview {
  const fields = fieldsOf(data);
  return { text: plainText(fields.text), path: plainText(fields.path), url: textOf(fields.url), size: fields.size };
}

export function readHistory(data: unknown): Fields[] {
  return Array.isArray(data) ? data.map((element: unknown) => fieldsOf(element)) : [];
}

export function readExternal(data: unknown): ExternalData {
  const fields = fieldsOf(data);
  const stats = fields.stats;
  return {
    kind: textOf(fields.kind),
    title: textOf(fields.title),
    summary: textOf(fields.summary),
    readme: textOf(fields.readme),
    version: versionText(fields.version),
    changelog: textOf(fields.changelog),
    license: textOf(fields.license),
    owner: textOf(fields.owner),
    updatedAt: fields.updatedAt ?? null,
    stats: typeof stats === 'object' && stats !== null && !Array.isArray(stats) ? (stats as Fields) : null,
    remotes: (Array.isArray(fields.remotes) ? fields.remotes : []).flatMap((element: unknown) => {
      const remote = fieldsOf(element);
      const url = textOf(remote.url);
      return url === null ? [] : [{ type: textOf(remote.type), url }];
    }),
    packages: (Array.isArray(fields.packages) ? fields.packages : []).map((element: unknown) => {
      const found = fieldsOf(element);
      return {
        identifier: textOf(found.identifier),
        registryType: textOf(found.registryType),
        version: versionText(found.version),
      };
    }),
    repository: textOf(fields.repository),
    website: textOf(fields.website),
    status: textOf(fields.status),
  };
}

/** A field of a nested record by its path of keys; undefined where a step is missing. */
export function fieldAt(record: unknown, ...keys: string[]): unknown {
  let value: unknown = record;
  for (const key of keys) value = fieldsOf(value)[key];
  return value;
}

/** The failure of a source read as its text: the command's own text, unchanged. */
export function failureText(failure: unknown): string {
  if (typeof failure === 'string') return failure;
  if (failure instanceof Error) return failure.message;
  return String(failure);
}

/** The source reader: the command-call layer's, or a test's. */
export type SourceReader = (
  id: string,
  section: string,
  path?: string,
  revision?: string,
  page?: number,
  refresh?: boolean,
) => Promise<SourceAnswer>;

/** The install recipe of an item as a record; an empty one when it has none. */
export function recipeOf(install: JsonValue): Record<string, JsonValue> | null {
  return typeof install === 'object' && install !== null && !Array.isArray(install) ? install : null;
}
