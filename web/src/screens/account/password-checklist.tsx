// The live checklist of the three password rules under a new password; a rule with nothing to
// judge yet shows as not met.
import { Check, Circle } from 'lucide-react';
import { pickText } from '../../i18n/text';
import { checklistMarks, PASSWORD_MIN } from './password-rules';

export interface PasswordChecklistProps {
  password: string;
  email: string;
}

export function PasswordChecklist({ password, email }: PasswordChecklistProps) {
  const rules = checklistMarks(password, email);
  const rows: Array<[key: string, met: boolean, text: string]> = [
    [
      'length',
      rules.length,
      pickText(`At least ${PASSWORD_MIN} characters (${rules.count}/${PASSWORD_MIN})`, `En az ${PASSWORD_MIN} karakter (${rules.count}/${PASSWORD_MIN})`),
    ],
    [
      'guess',
      rules.guess,
      pickText(
        'Hard to guess: not a common password or one repeated character',
        'Tahmini zor: yaygın bir şifre ya da tek bir karakterin tekrarı değil',
      ),
    ],
    ['email', rules.email, pickText('Not your email address', 'E-posta adresin değil')],
  ];
  return (
    <ul className="ac-checklist" aria-label={pickText('Password rules', 'Şifre kuralları')}>
      {rows.map(([key, met, text]) => (
        <li key={key} data-rule={key} data-met={met ? '' : undefined}>
          {met ? <Check aria-hidden /> : <Circle aria-hidden />}
          <span>{text}</span>
          <span className="ui-sr-only">{met ? pickText(' (met)', ' (tamam)') : pickText(' (not met)', ' (eksik)')}</span>
        </li>
      ))}
    </ul>
  );
}
