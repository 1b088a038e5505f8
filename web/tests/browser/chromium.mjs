// Starts Debian's Chromium through playwright-core for the browser tests and the icon script.
// No browser is ever downloaded: the executable is the system's headless shell
// (chromium-headless-shell), else /usr/bin/chromium, headless. The shell is the same engine
// without the browser's own windows, profile services and start-up wrapper: a launch is
// quicker and a page takes less of the CPU the tests wait on. playwright-core gives every
// launch a new empty profile folder of its own (`--user-data-dir` in a fresh temporary folder)
// and removes it when the browser closes.
import { existsSync } from 'node:fs';
import { chromium } from 'playwright-core';

const HEADLESS_SHELL = '/usr/bin/chromium-headless-shell';

export const CHROMIUM_PATH = process.env.ZUV_CHROMIUM ?? (existsSync(HEADLESS_SHELL) ? HEADLESS_SHELL : '/usr/bin/chromium');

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
