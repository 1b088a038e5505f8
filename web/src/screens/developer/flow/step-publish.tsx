// Step 3 of the flow: how a written skill is shared, the repository of a free one or the price of
// a paid one, what will be published, and what still has to be fixed.
import { pickText } from '../../../i18n';
import { Button, Select } from '../../../ui';
import { DRAFT_LIMITS, is_paid_draft, type DraftPricing, type DraftFieldId, type SkillDraft } from '../drafts';
import type { FlowProblem } from './fix-list';
import { FixListView } from './fix-list-view';
import { AdvancedPart, FlowField } from './flow-field';
import { credits_text, earnings_per_sale_text, price_choices, publish_summary } from './publish-summary';
import { RepoField } from './repo-field';

export interface StepPublishProps {
  draft: SkillDraft;
  problems: readonly FlowProblem[];
  problemOf: (field: DraftFieldId) => string | null;
  onEdit: (change: Partial<SkillDraft>, sync: boolean) => void;
  onExport: () => void;
  onOpenProblem: (problem: FlowProblem) => void;
  advancedOpen: boolean;
  onAdvanced: (open: boolean) => void;
}

const PRICING_CHOICES: readonly { value: DraftPricing; title: [string, string]; text: [string, string] }[] = [
  {
    value: 'free',
    title: ['Free', 'Ücretsiz'],
    text: ['Anyone can install it. Shared from a public GitHub repository.', 'Herkes kurabilir. Herkese açık bir GitHub deposundan paylaşılır.'],
  },
  {
    value: 'paid',
    title: ['Paid', 'Ücretli'],
    text: ['People unlock it with credits. Uploaded from here; needs a seller account.', 'İnsanlar kredilerle açar. Buradan yüklenir; satıcı hesabı gerekir.'],
  },
];

function PricingChoice({ pricing, onChange }: { pricing: DraftPricing; onChange: (pricing: DraftPricing) => void }) {
  return (
    <FlowField controlId="dv-pricing" group label={pickText('How do you want to share it?', 'Nasıl paylaşmak istiyorsun?')}>
      <div id="dv-pricing" className="dv-choices" role="radiogroup" aria-labelledby="dv-pricing-label">
        {PRICING_CHOICES.map((choice) => (
          <label key={choice.value} className="dv-choice">
            <input type="radio" name="dv-pricing" value={choice.value} checked={pricing === choice.value} onChange={() => onChange(choice.value)} />
            <span>
              <span className="dv-choice-title">{pickText(...choice.title)}</span>
              <span className="dv-choice-text">{pickText(...choice.text)}</span>
            </span>
          </label>
        ))}
      </div>
    </FlowField>
  );
}

function PriceField({ price, problem, onChange }: { price: number; problem: string | null; onChange: (price: number) => void }) {
  const L = DRAFT_LIMITS;
  const options = price_choices().map((each) => ({ value: String(each), label: credits_text(each) }));
  return (
    <>
      <FlowField
        controlId="dv-price"
        label={pickText('Price', 'Fiyat')}
        problem={problem}
        help={pickText(`${L.priceMin} to ${L.priceMax} credits.`, `${L.priceMin} ile ${L.priceMax} kredi arası.`)}
      >
        <Select id="dv-price" value={String(price)} invalid={Boolean(problem)} options={options} onValueChange={(value) => onChange(Number(value))} />
      </FlowField>
      <p className="dv-earnings">
        {pickText(`You earn about ${earnings_per_sale_text(price)} per sale`, `Satış başına yaklaşık ${earnings_per_sale_text(price)} kazanırsın`)}{' '}
        <span className="dv-tag-mark">{pickText('estimate', 'tahmini')}</span>
      </p>
    </>
  );
}

function PublishSummary({ draft }: { draft: SkillDraft }) {
  return (
    <section className="dv-summary" aria-labelledby="dv-summary-heading">
      <h3 id="dv-summary-heading">{pickText('What will be published', 'Yayınlanacak olan')}</h3>
      <dl>
        {publish_summary(draft).map((row) => (
          <div key={row.key} className="dv-summary-row" data-row={row.key}>
            <dt>{row.label}</dt>
            <dd className={row.mono ? 'dv-mono' : undefined}>{row.value}</dd>
          </div>
        ))}
      </dl>
    </section>
  );
}

function NoteField({ note, problem, onChange }: { note: string; problem: string | null; onChange: (note: string) => void }) {
  return (
    <FlowField
      controlId="dv-note"
      label={pickText('Note for the reviewers', 'İnceleyenlere not')}
      optional
      counter={{ length: note.length, max: DRAFT_LIMITS.noteMax, showAbove: -1 }}
      problem={problem}
      help={pickText(
        'Anything that helps them test it. Without a note they see the name and description.',
        'Test etmelerine yardımcı olacak her şey. Not yoksa adı ve açıklamayı görürler.',
      )}
    >
      <textarea
        id="dv-note"
        className="dv-area"
        rows={3}
        maxLength={DRAFT_LIMITS.noteMax}
        value={note}
        aria-invalid={Boolean(problem) || undefined}
        onChange={(event) => onChange(event.target.value)}
      />
    </FlowField>
  );
}

/** The reviewers' note of a free draft, under "Advanced"; it goes after the gates. */
export function StepPublishAdvanced({ draft, problemOf, onEdit, advancedOpen, onAdvanced }: Omit<StepPublishProps, 'problems' | 'onExport' | 'onOpenProblem'>) {
  if (is_paid_draft(draft)) return null;
  return (
    <AdvancedPart open={advancedOpen} onToggle={onAdvanced}>
      <NoteField note={draft.note} problem={problemOf('dv-note')} onChange={(note) => onEdit({ note }, false)} />
    </AdvancedPart>
  );
}

export function StepPublish({ draft, problems, problemOf, onEdit, onExport, onOpenProblem }: StepPublishProps) {
  const written = draft.source !== 'github';
  const paid = is_paid_draft(draft);
  return (
    <>
      {written ? <PricingChoice pricing={draft.pricing} onChange={(pricing) => onEdit({ pricing }, false)} /> : null}
      {written && !paid ? (
        <>
          <RepoField value={draft.repo} problem={problemOf('dv-repo')} inPublishStep onChange={(repo) => onEdit({ repo }, false)} />
          <div className="dv-export">
            <Button variant="secondary" size="sm" onClick={onExport}>
              {pickText('Download your skill files', 'Skill dosyalarını indir')}
            </Button>
            <p className="dv-field-help">
              {pickText(
                'No repository yet? Download the files, add them to a new public repository on GitHub, then paste its link.',
                'Henüz deponu yok mu? Dosyaları indir, GitHub’da yeni bir herkese açık depoya ekle, sonra bağlantısını yapıştır.',
              )}
            </p>
          </div>
        </>
      ) : null}
      {paid ? <PriceField price={draft.price} problem={problemOf('dv-price')} onChange={(price) => onEdit({ price }, false)} /> : null}
      <PublishSummary draft={draft} />
      <FixListView problems={problems} onOpen={onOpenProblem} />
    </>
  );
}
