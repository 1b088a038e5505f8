// The first-run setup's steps, their guide lines, and the arrow keys of its option groups.
import type { Agent } from '../../ipc/types';
import { countLabel, formatNumber, pickText } from '../../i18n';
import { enabledItems, steppedItem } from '../../ui/roving-focus';

export const STEP_COUNT = 4;

export function stepTitle(step: number): string {
  switch (step) {
    case 0:
      return pickText('Detect agents', 'Ajanları algıla');
    case 1:
      return pickText('Default destination', 'Varsayılan hedef');
    case 2:
      return pickText('Task reports', 'Görev raporları');
    default:
      return pickText('Starter skills', 'Başlangıç skill’leri');
  }
}

export function stepGuide(step: number, detected: readonly Agent[]): string {
  const found = detected.length;
  switch (step) {
    case 0:
      return found > 0
        ? pickText(`I found ${formatNumber(found)} ${found === 1 ? 'agent' : 'agents'} on this computer.`, `Bu bilgisayarda ${formatNumber(found)} ajan buldum.`)
        : pickText('No agents yet. Install one and open it once, then scan again.', 'Henüz ajan yok. Birini kurup bir kez aç, sonra yeniden tara.');
    case 1:
      return found > 0
        ? pickText('Install sends tools here unless you pick another agent.', 'Başka ajan seçmezsen Kur, araçları buraya gönderir.')
        : pickText('You can choose this later in Settings.', 'Bunu daha sonra Ayarlar’dan seçebilirsin.');
    case 2:
      return pickText(
        'Optional. Your agents can note how each task went, so you see which skills help.',
        'İsteğe bağlı. Ajanların her görevin nasıl geçtiğini not eder; hangi skill’lerin işe yaradığını görürsün.',
      );
    default:
      return pickText('Optional. Pick a few to queue, or skip and browse.', 'İsteğe bağlı. Birkaçını kuyruğa ekle ya da atlayıp göz at.');
  }
}

/** "{n} skill(s)" of an agent; Turkish has one word. */
export function skillCountText(count: number): string {
  return countLabel(count, ['skill', 'skills'], 'skill');
}

/** The last step's primary button. */
export function finishLabel(chosen: number): string {
  if (chosen === 0) return pickText('Finish and browse', 'Bitir ve göz at');
  return pickText(`Queue ${formatNumber(chosen)} ${chosen === 1 ? 'skill' : 'skills'}`, `${formatNumber(chosen)} skill’i kuyruğa ekle`);
}

const FORWARD = new Set(['ArrowDown', 'ArrowRight']);
const BACKWARD = new Set(['ArrowUp', 'ArrowLeft']);

/**
 * The option an arrow key moves to inside a radio group, wrapping at both ends; none for other
 * keys or when the focus is on no enabled option of the group.
 */
export function arrowTarget(group: Element, focused: Element | null, key: string): HTMLElement | undefined {
  const step = FORWARD.has(key) ? 1 : BACKWARD.has(key) ? -1 : 0;
  if (step === 0) return undefined;
  const options = enabledItems(group, '[role="radio"]');
  if (!focused || !options.includes(focused as HTMLElement)) return undefined;
  return steppedItem(options, focused as HTMLElement, step);
}
