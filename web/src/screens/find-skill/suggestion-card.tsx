// One suggested item: its kind and score, title, repository, description, usage, the install
// button the card allows and "Open on site".
import { ExternalLink } from 'lucide-react';
import { Button, LabelBadge, OutsideText } from '../../ui';
import type { Suggestion } from '../../ipc';
import { formatNumber } from '../../i18n';
import type { InstallChoice } from './install-choice';
import { texts } from './find-texts';
import { UsageLine } from './usage-line';

export interface SuggestionCardProps {
  suggestion: Suggestion;
  choice: InstallChoice | null;
  onInstall: () => void;
  onOpenSite: () => void;
}

function installLabel(choice: InstallChoice): string {
  if (choice === 'installed') return texts.installed();
  if (choice === 'view') return texts.viewInstall();
  if (choice === 'setup') return texts.howToInstall();
  return texts.install();
}

function text(value: unknown): string {
  return typeof value === 'string' ? value : '';
}

export function SuggestionCard({ suggestion, choice, onInstall, onOpenSite }: SuggestionCardProps) {
  const kind = suggestion.type === 'mcp' ? 'mcp' : 'skill';
  const about = text(suggestion.description) || text(suggestion.summary);
  const repo = text(suggestion.repo);
  const power = typeof suggestion.power === 'number' ? suggestion.power : null;
  return (
    <article className="fk-card" data-kind={kind}>
      <div className="fk-card-head">
        <LabelBadge kind={kind} />
        {power !== null ? (
          <span className="fk-card-score" title={texts.score()}>
            {formatNumber(power)}/100
          </span>
        ) : null}
      </div>
      <h4 className="fk-card-title">
        <OutsideText text={text(suggestion.title)} />
      </h4>
      {repo !== '' ? (
        <p className="fk-card-repo">
          <OutsideText text={repo} />
        </p>
      ) : null}
      {about !== '' ? (
        <p className="fk-card-about">
          <OutsideText text={about} />
        </p>
      ) : null}
      <UsageLine stats={suggestion.stats} />
      <div className="fk-card-actions">
        {choice !== null ? (
          <Button size="sm" variant={choice === 'install' ? 'primary' : 'secondary'} disabled={choice === 'installed'} onClick={onInstall}>
            {installLabel(choice)}
          </Button>
        ) : null}
        <Button size="sm" variant="ghost" trailingIcon={<ExternalLink aria-hidden />} onClick={onOpenSite}>
          {texts.openOnSite()}
        </Button>
      </div>
    </article>
  );
}
