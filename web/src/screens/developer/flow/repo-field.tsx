// The repository field of a free skill: a GitHub link or owner/name, with a hint while the text
// does not look like a repository yet and a note once it does.
import { SITE_HOST } from '../../../config/build-settings';
import { pickText } from '../../../i18n';
import { TextField } from '../../../ui';
import { repo_from_text } from '../drafts';
import { repo_typing_problem } from './field-rules';
import { github_host } from './fix-list';
import { FlowField } from './flow-field';

export interface RepoFieldProps {
  value: string;
  problem: string | null;
  /** Step 3 names the field differently. */
  inPublishStep?: boolean;
  onChange: (repo: string) => void;
}

export function RepoField({ value, problem, inPublishStep, onChange }: RepoFieldProps) {
  const host = github_host();
  const typing = repo_typing_problem(value)
    ? pickText(
      `This doesn’t look like a GitHub repository yet. It should look like ${host}/owner/name.`,
      `Bu henüz bir GitHub deposuna benzemiyor. ${host}/sahip/ad gibi görünmeli.`,
    )
    : null;
  const shown = problem ?? typing;
  const repo = repo_from_text(value);
  return (
    <>
      <FlowField
        controlId="dv-repo"
        label={inPublishStep ? pickText('Your public GitHub repository', 'Herkese açık GitHub depon') : pickText('Link to the repository', 'Deponun bağlantısı')}
        problem={shown}
        help={pickText('The repository must be public and have a SKILL.md file in it.', 'Depo herkese açık olmalı ve içinde bir SKILL.md dosyası bulunmalı.')}
      >
        <TextField
          id="dv-repo"
          mono
          value={value}
          invalid={Boolean(shown)}
          placeholder={`https://${host}/you/your-skill`}
          spellCheck={false}
          onChange={(event) => onChange(event.target.value)}
        />
      </FlowField>
      {repo !== null && !shown ? (
        <p className="dv-repo-note">
          <span className="dv-mono">
            {host}/{repo}
          </span>{' '}
          {pickText(`Looks right. ${SITE_HOST} checks the repository when you publish.`, `Doğru görünüyor. ${SITE_HOST} depoyu yayınladığında kontrol eder.`)}
        </p>
      ) : null}
    </>
  );
}
