// What the view dialog says about a row: the sentence of its status and its details.
import { countLabel, formatLongDate, formatNumber, pickText } from '../../../i18n';
import { agent_name, type SkillDraft } from '../drafts';
import { github_host, type SkillRow } from './skill-rows';

export function view_sentence(row: SkillRow): string {
  switch (row.status) {
    case 'review':
      return pickText(
        'The ZUV skills team is checking it. Nothing to do: it goes live when they approve it, and the status here changes.',
        'ZUV skills ekibi inceliyor. Yapacak bir şey yok: onaylandığında yayına girer ve buradaki durum değişir.',
      );
    case 'live':
      return row.kind === 'paid'
        ? pickText('It’s on sale. People can find it in the library and unlock it with credits.', 'Satışta. Kullanıcılar onu kütüphanede bulup kredilerle açabilir.')
        : pickText('It’s live. People can find it in the library and install it.', 'Yayında. Kullanıcılar onu kütüphanede bulup kurabilir.');
    case 'changes':
      if (row.draftId !== null) {
        return pickText('The team asked for changes. Open the draft, make them, then publish again.', 'Ekip düzeltme istedi. Taslağı aç, düzelt, sonra yeniden yayınla.');
      }
      return row.kind === 'paid'
        ? pickText('The team asked for changes. Write the skill again here (or import it), then publish it.', 'Ekip düzeltme istedi. Skill’i burada yeniden yaz (ya da içe aktar), sonra yayınla.')
        : pickText(
            'The team asked for changes. Update the repository on GitHub, then share it again from “Share a skill from GitHub”.',
            'Ekip düzeltme istedi. Depoyu GitHub’da güncelle, sonra “GitHub’dan skill paylaş” ile yeniden paylaş.',
          );
    case 'draft':
      return '';
  }
}

/** The team's note, shown only when changes were asked for. */
export function view_note(row: SkillRow): string | null {
  if (row.status !== 'changes') return null;
  const note = row.product?.note ?? null;
  return note && note.trim() ? note : null;
}

const credits = (count: number) => countLabel(count, ['credit', 'credits'], 'kredi');

/** "Claude, Codex and 3 more" style: more than 6 shows the first 5 and the rest counted. */
export function works_with(agents: readonly string[]): string {
  const names = agents.map(agent_name);
  if (names.length > 6) {
    const rest = names.length - 5;
    return `${names.slice(0, 5).join(', ')} ${pickText(`and ${formatNumber(rest)} more`, `ve ${formatNumber(rest)} tane daha`)}`;
  }
  return names.join(', ');
}

export interface ViewDetail {
  label: string;
  value: string;
}

export function view_details(row: SkillRow, draft: SkillDraft | null): ViewDetail[] {
  const details: ViewDetail[] = [];
  if (row.repo) details.push({ label: pickText('Repository', 'Depo'), value: `${github_host()}/${row.repo}` });
  const product = row.product;
  if (product) details.push({ label: pickText('Price', 'Fiyat'), value: credits(product.price) });
  if (product && row.status === 'live') {
    details.push({
      label: pickText('Sales', 'Satışlar'),
      value: pickText(`${formatNumber(product.sales)} in total, ${formatNumber(product.sales30)} in the last 30 days`, `toplam ${formatNumber(product.sales)}, son 30 günde ${formatNumber(product.sales30)}`),
    });
    details.push({ label: pickText('Earned', 'Kazanılan'), value: credits(product.earned) });
  }
  const agents = draft?.agents ?? product?.agents ?? row.submission?.agents ?? [];
  if (agents.length > 0) details.push({ label: pickText('Works with', 'Çalıştığı ajanlar'), value: works_with(agents) });
  const edited = row.draftId !== null && row.status === 'draft';
  details.push({ label: edited ? pickText('Last edited', 'Son düzenleme') : pickText('Sent', 'Gönderildi'), value: formatLongDate(row.at) });
  return details;
}
