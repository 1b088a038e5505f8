// The rate-limit countdown of the entry form: its length from the reply, the submit button's
// text while it runs and the banner's whole minutes.
import { pickText } from '../../i18n/text';

const DEFAULT_WAIT_SECONDS = 60;

/** The reply's `retryAfter` in whole seconds: 60 when absent or 0, else rounded up, at least 1. */
export function retrySeconds(retryAfter: number | undefined): number {
  if (retryAfter === undefined || !Number.isFinite(retryAfter) || retryAfter <= 0) return DEFAULT_WAIT_SECONDS;
  return Math.max(1, Math.ceil(retryAfter));
}

export function clockText(seconds: number): string {
  const whole = Math.max(0, Math.ceil(seconds));
  return `${Math.floor(whole / 60)}:${String(whole % 60).padStart(2, '0')}`;
}

export function retryButtonText(secondsLeft: number): string {
  const clock = clockText(secondsLeft);
  return pickText(`Try again in ${clock}`, `${clock} sonra tekrar dene`);
}

export function retryBanner(seconds: number): string {
  const minutes = Math.max(1, Math.round(seconds / 60));
  return pickText(
    `Too many tries. The site asks you to wait about ${minutes} ${minutes === 1 ? 'minute' : 'minutes'}.`,
    `Çok fazla deneme. Site yaklaşık ${minutes} dakika beklemeni istiyor.`,
  );
}
