// Starts Debian's Chromium through playwright-core for the browser tests and the icon script.
// No browser is ever downloaded: the executable is the system's /usr/bin/chromium, headless.
// playwright-core gives every launch a new empty profile folder of its own (`--user-data-dir`
// in a fresh temporary folder) and removes it when the browser closes.
import { chromium } from 'playwright-core';

export const CHROMIUM_PATH = process.env.ZUV_CHROMIUM ?? '/usr/bin/chromium';

export const CHROMIUM_ARGS = [
  '--headless',
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

export function launchChromium() {
  return chromium.launch({ executablePath: CHROMIUM_PATH, headless: true, args: CHROMIUM_ARGS });
}
