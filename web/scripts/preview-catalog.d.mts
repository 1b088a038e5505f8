import type { Plugin } from 'vite';
import type { CatalogDocument } from '../src/ipc/types';

export const PREVIEW_SIZE: number;
export function samplePreviewCatalog(catalog: CatalogDocument, summaries: unknown, size?: number): CatalogDocument;
export function previewCatalogText(dataFolder?: string): string;
export function previewCatalogPlugin(): Plugin;
