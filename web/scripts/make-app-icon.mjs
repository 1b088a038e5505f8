// Renders public/app-icon.svg into the 512 × 512 raster icon public/app-icon.png with Debian's
// Chromium (light scheme, transparent background). Run once after changing the vector icon:
//   node scripts/make-app-icon.mjs
import { readFileSync, writeFileSync } from 'node:fs';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchChromium } from '../tests/browser/chromium.mjs';

const publicDir = join(dirname(fileURLToPath(import.meta.url)), '..', 'public');
const svg = readFileSync(join(publicDir, 'app-icon.svg'), 'utf8');

const browser = await launchChromium();
try {
  const page = await browser.newPage({ viewport: { width: 512, height: 512 }, colorScheme: 'light' });
  await page.setContent(
    `<!doctype html><html><body style="margin:0;background:transparent">` +
      `<img src="data:image/svg+xml;base64,${Buffer.from(svg).toString('base64')}" width="512" height="512" style="display:block">` +
      `</body></html>`,
  );
  await page.waitForFunction(() => document.images[0]?.complete === true);
  const png = await page.screenshot({ omitBackground: true, clip: { x: 0, y: 0, width: 512, height: 512 } });
  writeFileSync(join(publicDir, 'app-icon.png'), png);
  console.log(`app-icon.png: ${png.length} bytes`);
} finally {
  await browser.close();

}
