// The one browser context and page a test file lends to its tests in turn. A new context costs a
// new renderer, which compiles the whole interface script again; the same page navigated again
// keeps its compiled code. So a test borrows this page, and when it ends the page goes back to
// about:blank and everything the test could have set is undone before the next one borrows it:
// the init scripts, exposed functions and routes of page and context, the listeners, every
// other page of the context, the web storage of the served origins, cookies, permissions, the
// media and viewport emulation, held modifier keys and the mouse. What cannot be undone — the
// fake clock, a DevTools session, context-wide network settings — spends the context: it closes
// when the test ends and the next test gets a new one.
import type { Browser, BrowserContext, CDPSession, Page } from 'playwright-core';

export type ColorScheme = 'light' | 'dark';
export type ReducedMotion = 'reduce' | 'no-preference';

/** What every test page starts with unless its options say otherwise. */
export const PAGE_DEFAULTS = {
  colorScheme: 'light' as ColorScheme,
  // Animations that no test looks at would only burn the CPU: a test that checks motion asks
  // for 'no-preference' itself.
  reducedMotion: 'reduce' as ReducedMotion,
  viewport: { width: 800, height: 600 },
};

export type Viewport = typeof PAGE_DEFAULTS.viewport;

export function newContextOptions(colorScheme: ColorScheme, reducedMotion: ReducedMotion, deviceScaleFactor: number, viewport: Viewport = PAGE_DEFAULTS.viewport) {
  return { colorScheme, reducedMotion, viewport, deviceScaleFactor };
}

interface Disposable {
  dispose(): Promise<void>;
}

type AnyMethod = (...args: unknown[]) => unknown;

/** Wraps methods of one object in place, keeping their signatures for the tests that call them. */
function wrap<T extends object>(target: T, names: ReadonlyArray<keyof T>, around: (original: AnyMethod, args: unknown[]) => unknown): void {
  for (const name of names) {
    const original = (target[name] as AnyMethod).bind(target);
    Object.defineProperty(target, name, { configurable: true, writable: true, value: (...args: unknown[]) => around(original, args) });
  }
}

const MODIFIERS = ['Shift', 'Control', 'Alt', 'Meta'];

/** The events that have listeners: Playwright's pages and contexts are emitters whose typings leave this out. */
const listenedEvents = (emitter: Page | BrowserContext): string[] =>
  (emitter as unknown as { eventNames(): Array<string | symbol> }).eventNames().filter((name): name is string => typeof name === 'string');

export class SharedPage {
  private spent = false;
  private readonly undo: Disposable[] = [];

  private constructor(
    readonly context: BrowserContext,
    readonly page: Page,
    private readonly session: CDPSession,
  ) {}

  static async open(browser: Browser): Promise<SharedPage> {
    const context = await browser.newContext(newContextOptions(PAGE_DEFAULTS.colorScheme, PAGE_DEFAULTS.reducedMotion, 1));
    const page = await context.newPage();
    const shared = new SharedPage(context, page, await context.newCDPSession(page));
    shared.watch();
    return shared;
  }

  /** Whether the page can be lent again: not closed, crashed or spent by its last test. */
  get usable(): boolean {
    return !this.spent && !this.page.isClosed();
  }

  /** A DevTools session of the page for the harness's own reads (it changes no emulation). */
  get devtools(): CDPSession {
    return this.session;
  }

  private watch(): void {
    const keep = (result: unknown) => {
      this.undo.push(result as Disposable);
      return result;
    };
    const spend = (original: AnyMethod, args: unknown[]) => {
      this.spent = true;
      return original(...args);
    };
    const collect = (original: AnyMethod, args: unknown[]) => (original(...args) as Promise<unknown>).then(keep);
    wrap(this.context, ['addInitScript', 'exposeBinding', 'exposeFunction'], collect);
    wrap(this.page, ['addInitScript', 'exposeBinding', 'exposeFunction'], collect);
    wrap(this.context, ['newCDPSession', 'setOffline', 'setGeolocation', 'setExtraHTTPHeaders', 'setHTTPCredentials', 'routeFromHAR', 'routeWebSocket', 'setDefaultTimeout', 'setDefaultNavigationTimeout'], spend);
    wrap(this.page, ['setExtraHTTPHeaders', 'routeFromHAR', 'routeWebSocket', 'addLocatorHandler', 'setDefaultTimeout', 'setDefaultNavigationTimeout'], spend);
    // page.clock is the context's clock; its fake timers stay installed in the context.
    wrap(this.context.clock, ['install', 'fastForward', 'pauseAt', 'resume', 'runFor', 'setFixedTime', 'setSystemTime'], spend);
    this.page.once('crash', () => {
      this.spent = true;
    });
    this.context.once('close', () => {
      this.spent = true;
    });
  }

  /** Sets the page up for a test: emulation as asked, and the init scripts in the order given. */
  async lend(colorScheme: ColorScheme, reducedMotion: ReducedMotion, initScripts: string[], viewport: Viewport = PAGE_DEFAULTS.viewport): Promise<void> {
    const addScripts = async () => {
      for (const script of initScripts) await this.context.addInitScript(script);
    };
    await Promise.all([
      this.page.setViewportSize(viewport),
      this.page.emulateMedia({ media: null, forcedColors: null, contrast: null, colorScheme, reducedMotion }),
      addScripts(),
    ]);
  }

  /**
   * Undoes what the last test set, leaving the page on about:blank; `origins` are the served
   * origins whose storage is cleared. Answers false when the page cannot be lent again (the
   * context is then closed).
   */
  async reclaim(origins: readonly string[]): Promise<boolean> {
    if (this.usable) {
      try {
        await this.reset(origins);
      } catch {
        // A page that cannot be reset (it hangs or went away) is not lent again.
        this.spent = true;
      }
    }
    if (this.usable) return true;
    await this.context.close().catch(() => undefined);
    return false;
  }

  private async reset(origins: readonly string[]): Promise<void> {
    const { context, page } = this;
    // Playwright keeps its own close and crash listeners.
    for (const name of listenedEvents(page)) if (name !== 'close' && name !== 'crash') page.removeAllListeners(name);
    for (const name of listenedEvents(context)) if (name !== 'close') context.removeAllListeners(name);
    await Promise.all([
      ...this.undo.splice(0).map((each) => each.dispose()),
      page.unrouteAll({ behavior: 'ignoreErrors' }),
      context.unrouteAll({ behavior: 'ignoreErrors' }),
      ...context.pages().filter((other) => other !== page).map((other) => other.close()),
    ]);
    const visited = new URL(page.url()).origin;
    await page.goto('about:blank');
    // Local storage, IndexedDB and the rest; clearing the local storage clears the origin's
    // session storage in this tab as well. None of these steps waits on another.
    const served = new Set([...origins, ...(visited.startsWith('http') ? [visited] : [])]);
    await Promise.all([
      ...MODIFIERS.map((key) => page.keyboard.up(key)),
      page.mouse.up().then(() => page.mouse.move(-1, -1)),
      ...[...served].map((origin) => this.session.send('Storage.clearDataForOrigin', { origin, storageTypes: 'all' })),
      context.clearCookies(),
      context.clearPermissions(),
    ]);
  }
}
