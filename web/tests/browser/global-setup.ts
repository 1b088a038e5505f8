// Builds the interface once (or takes an already built folder from ZUV_WEB_DIST) and the review
// gallery, and serves each on 127.0.0.1 for the browser tests.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import type { TestProject } from 'vitest/node';
import { build } from 'vite';
import { serveStatic } from './static-server.mjs';

declare module 'vitest' {
  export interface ProvidedContext {
    webUrl: string;
    webDist: string;
    galleryUrl: string;
  }
}

export default async function setup(project: TestProject): Promise<() => Promise<void>> {
  const given = process.env.ZUV_WEB_DIST;
  const dist = given ?? mkdtempSync(join(tmpdir(), 'zuv-web-dist-'));
  if (!given) {
    await build({
      root: resolve(__dirname, '../..'),
      configFile: resolve(__dirname, '../../vite.config.ts'),
      logLevel: 'warn',
      build: { outDir: dist, emptyOutDir: true },
    });
  }
  const galleryDist = mkdtempSync(join(tmpdir(), 'zuv-gallery-dist-'));
  await build({
    configFile: resolve(__dirname, '../../vite.gallery.config.ts'),
    logLevel: 'warn',
    build: { outDir: galleryDist, emptyOutDir: true },
  });
  const server = await serveStatic(dist);
  const gallery = await serveStatic(galleryDist);
  project.provide('webUrl', server.url);
  project.provide('webDist', dist);
  project.provide('galleryUrl', gallery.url);
  return async () => {
    await Promise.all([server.close(), gallery.close()]);
    if (!given) rmSync(dist, { recursive: true, force: true });
    rmSync(galleryDist, { recursive: true, force: true });
  };
}
