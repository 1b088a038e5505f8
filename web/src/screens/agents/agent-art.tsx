// An agent's sprite in a box of one width, so that names beside sprites of different widths
// line up.
import { AgentSprite } from '../../art';

export function AgentArt({ id }: { id: string }) {
  return (
    <span className="ag-art">
      <AgentSprite id={id} />
    </span>
  );
}
