// The install plan of the tool dialog: a collapsible block with the source, the pinned revision
// and the destination in each target agent.
import { pickText } from '../../../i18n';
import { OutsideText } from '../../../ui';
import { installPlan, type PlanInput } from './install-plan';

export function InstallPlanBlock(input: PlanInput) {
  const plan = installPlan(input);
  if (plan === null) return null;
  return (
    <details className="dt-plan" open>
      <summary>
        <span className="dt-block-title">{pickText('Install plan', 'Kurulum planı')}</span>
        <span className="dt-plan-subtitle">{plan.subtitle}</span>
      </summary>
      <dl>
        <div>
          <dt>{plan.source.label}</dt>
          <dd className="dt-mono">
            <OutsideText text={plan.source.value} />
          </dd>
        </div>
        {plan.revision !== '' ? (
          <div>
            <dt>{pickText('Pinned revision', 'Sabit sürüm')}</dt>
            <dd className="dt-mono">
              <OutsideText text={plan.revision} />
            </dd>
          </div>
        ) : null}
        <div>
          <dt>{pickText('Written to', 'Yazılacak yer')}</dt>
          <dd>
            {typeof plan.destinations === 'string' ? (
              plan.destinations
            ) : (
              <ul className="dt-destinations">
                {plan.destinations.map((destination) => (
                  <li key={destination.agentId}>
                    <span className="dt-destination-agent">{destination.name}</span>
                    <code className="dt-mono">
                      <OutsideText text={destination.path} />
                    </code>
                  </li>
                ))}
              </ul>
            )}
          </dd>
        </div>
      </dl>
      <p className="dt-note">{plan.foot}</p>
    </details>
  );
}
