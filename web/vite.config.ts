// Build of the web interface that the desktop program embeds: one page, the classic theme boot
// script (copied from public/), the main module, the component-library module `uicore`, one
// stylesheet, the font files, the two icons and the preview catalogue (sampled from the program's catalogue
// at build time). Every reference in the
// page is relative (base "./"), so the same files work from the program's own origin and from
// any folder of a plain web server.
import { defineConfig } from 'vite';
import react from '@vitejs/plugin-react';
import { previewCatalogPlugin } from './scripts/preview-catalog.mjs';

const componentLibrary = /[\\/]node_modules[\\/](react|react-dom|scheduler)[\\/]/;

// Build settings shared with the program's build (src/config/build-settings.ts).
export const buildSettings = {
  __ZUV_SITE_URL__: JSON.stringify(process.env.ZUV_SITE_URL ?? ''),
  __ZUV_SKILLS_REGISTRY_URL__: JSON.stringify(process.env.ZUV_SKILLS_REGISTRY_URL ?? ''),
  __ZUV_GITHUB_WEB_URL__: JSON.stringify(process.env.ZUV_GITHUB_WEB_URL ?? ''),
};

export default defineConfig({
  base: './',
  define: buildSettings,
  plugins: [react(), previewCatalogPlugin()],
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    cssCodeSplit: true,
    // The web view (WebKitGTK 2.50) and every current browser run ES2022 as it is: class fields,
    // private members and the like stay native instead of lowered to helper calls, so the main
    // script is smaller to fetch and to compile at start.
    target: 'es2022',
    // The stylesheet keeps the browser set it was built for (Vite's default), prefixes included.
    cssTarget: ['es2020', 'edge88', 'firefox78', 'chrome87', 'safari14'],
    // The web view supports module preloading natively; no polyfill in the main script.
    modulePreload: { polyfill: false },
    reportCompressedSize: false,
    rollupOptions: {
      output: {
        manualChunks(id) {
          return componentLibrary.test(id) ? 'uicore' : undefined;
        },
      },
    },
  },
});
