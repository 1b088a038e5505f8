// The suggestions of the last search, one group per term, or the "No match" line.
import type { Search, Suggestion } from '../../ipc';
import type { InstallChoice } from './install-choice';
import { groupSuggestions } from './suggestion-groups';
import { SuggestionCard } from './suggestion-card';
import { texts } from './find-texts';

export interface SuggestionListProps {
  result: Search;
  choiceOf: (suggestion: Suggestion) => InstallChoice | null;
  onInstall: (suggestion: Suggestion, choice: InstallChoice) => void;
  onOpenSite: (suggestion: Suggestion) => void;
}

export function SuggestionList({ result, choiceOf, onInstall, onOpenSite }: SuggestionListProps) {
  if (result.items.length === 0) {
    return (
      <section className="fk-results" aria-label={texts.suggestions()}>
        <div className="fk-empty">
          <strong>{texts.noMatch()}</strong>
          <p>{texts.noMatchHelp()}</p>
        </div>
      </section>
    );
  }
  return (
    <section className="fk-results" aria-label={texts.suggestions()}>
      {groupSuggestions(result).map((group, index) => (
        <section key={index} className="fk-group" aria-label={group.need.q}>
          <h3 className="fk-group-title">{group.need.q}</h3>
          {group.need.partial ? <p className="fk-group-note">{texts.partial()}</p> : null}
          {group.items.length === 0 ? (
            <p className="fk-group-note">{texts.noGroupMatches()}</p>
          ) : (
            <div className="fk-cards">
              {group.items.map(({ at, suggestion }) => {
                const choice = choiceOf(suggestion);
                return (
                  <SuggestionCard
                    key={at}
                    suggestion={suggestion}
                    choice={choice}
                    onInstall={() => (choice !== null ? onInstall(suggestion, choice) : undefined)}
                    onOpenSite={() => onOpenSite(suggestion)}
                  />
                );
              })}
            </div>
          )}
        </section>
      ))}
    </section>
  );
}
