// The second step: the search terms with their editor, the catalogue search with its automatic
// retry, and the suggestions.
import { useEffect, useRef } from 'react';
import { ArrowLeft, Search as SearchIcon } from 'lucide-react';
import { Button } from '../../ui';
import type { Suggestion } from '../../ipc';
import { BusyLine, NoticeLine, ProblemAlert } from './busy-line';
import { noticeText, offersScan, retryText, siteNote, texts } from './find-texts';
import type { InstallChoice } from './install-choice';
import { NeedChips } from './need-chips';
import { NeedEditor } from './need-editor';
import { SuggestionList } from './suggestion-list';
import { canSearch, type FindPanel } from './use-find-panel';

export interface ReviewStepProps {
  panel: FindPanel;
  choiceOf: (suggestion: Suggestion) => InstallChoice | null;
  onInstall: (suggestion: Suggestion, choice: InstallChoice) => void;
  onOpenSite: (suggestion: Suggestion) => void;
}

export function ReviewStep({ panel, choiceOf, onInstall, onOpenSite }: ReviewStepProps) {
  const { state, searching } = panel;
  const heading = useRef<HTMLHeadingElement>(null);
  const field = useRef<HTMLInputElement>(null);
  const working = state.busy !== null || searching;

  useEffect(() => {
    heading.current?.focus({ preventScroll: true });
  }, [panel.reviewEntries]);

  useEffect(() => {
    if (panel.editorFocus > 0) field.current?.focus();
  }, [panel.editorFocus]);

  const notice = state.notice === null ? null : noticeText(state.notice);
  return (
    <div className="fk-step" data-step="review">
      <div className="fk-review-head">
        <h3 className="fk-heading" tabIndex={-1} ref={heading}>
          {texts.searchTerms()}
        </h3>
        <Button variant="ghost" size="sm" leadingIcon={<ArrowLeft aria-hidden />} onClick={panel.back} disabled={working}>
          {texts.back()}
        </Button>
      </div>

      {notice !== null || offersScan(state.notice) ? (
        <div className="fk-notice-row">
          <NoticeLine text={notice} />
          {offersScan(state.notice) ? (
            <Button variant="secondary" size="sm" onClick={() => panel.inspect(true)} disabled={working}>
              {texts.scanFiles()}
            </Button>
          ) : null}
        </div>
      ) : null}

      <NeedChips needs={state.needs} editing={state.editing} disabled={working} onEdit={panel.editNeed} onRemove={panel.removeNeed} />
      <NeedEditor panel={panel} fieldRef={field} />

      <div className="fk-search-row">
        <Button
          variant="primary"
          leadingIcon={<SearchIcon aria-hidden />}
          onClick={panel.search}
          disabled={!canSearch(state)}
          loading={state.busy === 'search'}
        >
          {state.problem === 'unavailable' ? texts.tryAgain() : texts.search()}
        </Button>
        <p className="fk-site-note">{siteNote()}</p>
      </div>

      {state.retry !== null ? (
        <p className="fk-retry" role="status">
          {retryText(state.countdown)}
        </p>
      ) : null}
      <BusyLine busy={state.busy} />
      <ProblemAlert problem={state.problem} />

      {state.result !== null ? <SuggestionList result={state.result} choiceOf={choiceOf} onInstall={onInstall} onOpenSite={onOpenSite} /> : null}
    </div>
  );
}
