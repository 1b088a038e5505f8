// Build of the web interface that the desktop program embeds (Part 2.102): one page, the classic
// theme boot script (copied from public/), the main module, the component-library module
// `uicore`, one stylesheet, the font files, the two icons and the preview catalogue.
import { defineConfig } from 'vite';
import react from '@vitejs/plugin-react';

const componentLibrary = /[\\/]node_modules[\\/](react|react-dom|scheduler)[\\/]/;

export default defineConfig({
  base: './',
  plugins: [react()],
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    cssCodeSplit: true,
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
