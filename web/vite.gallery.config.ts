// Build of the review gallery (gallery/): the interface's settings and public files, a page of
// its own, never embedded in the program. `npm run gallery` serves it during development.
import { resolve } from 'node:path';
import { defineConfig } from 'vite';
import react from '@vitejs/plugin-react';
import { buildSettings } from './vite.config';
import { previewCatalogPlugin } from './scripts/preview-catalog.mjs';

export default defineConfig({
  root: resolve(__dirname, 'gallery'),
  base: './',
  publicDir: resolve(__dirname, 'public'),
  define: buildSettings,
  plugins: [react(), previewCatalogPlugin()],
  build: {
    outDir: resolve(__dirname, 'dist-gallery'),
    emptyOutDir: true,
    reportCompressedSize: false,
  },
});
