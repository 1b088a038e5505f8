// Every agent sprite as the SVG sprite at 1×, 2× and 4×, and as posed canvas frames: standing,
// the four walking phases, waving, cheering, eyes shut and looking aside, and mirrored.
import { AgentSprite, type Pose, restPose, spriteIds } from '../../src/art';
import { PoseCanvas } from '../parts/pose-canvas';
import type { GalleryPage } from '../page';
import './art.css';

const POSES: readonly { label: string; pose: Pose }[] = [
  { label: 'rest', pose: restPose },
  { label: 'step 0', pose: { ...restPose, step: 0, arms: 'swingA' } },
  { label: 'step 1', pose: { ...restPose, step: 1 } },
  { label: 'step 2', pose: { ...restPose, step: 2, arms: 'swingB' } },
  { label: 'step 3', pose: { ...restPose, step: 3 } },
  { label: 'wave', pose: { ...restPose, arms: 'waveA' } },
  { label: 'cheer', pose: { ...restPose, arms: 'cheerA', lift: 3 } },
  { label: 'shut', pose: { ...restPose, eyes: 'shut' } },
  { label: 'look', pose: { ...restPose, lookX: 1, lookY: -1 } },
  { label: 'flip', pose: { ...restPose, flip: true, arms: 'carry' } },
];

function SpriteSheet() {
  return (
    <div className="ga-sheet ga-sheet-wide" data-sprite-sheet="">
      {spriteIds.map((id) => (
        <figure key={id} className="ga-cell" data-sprite={id}>
          <div className="ga-scales">
            <AgentSprite id={id} />
            <AgentSprite id={id} scale={2} />
            <AgentSprite id={id} scale={4} />
          </div>
          <figcaption>{id}</figcaption>
        </figure>
      ))}
    </div>
  );
}

function PoseSheet() {
  return (
    <div className="ga-sheet ga-sheet-wide">
      {spriteIds.map((id) => (
        <figure key={id} className="ga-cell">
          <div className="ga-poses">
            {POSES.map(({ label, pose }) => (
              <span key={label} className="ga-pose" title={label}>
                <PoseCanvas id={id} pose={pose} zoom={2} />
              </span>
            ))}
          </div>
          <figcaption>{id}</figcaption>
        </figure>
      ))}
    </div>
  );
}

export const page: GalleryPage = {
  id: 'art-sprites',
  title: 'Agent sprites',
  order: 20,
  render: () => (
    <>
      <section className="gl-section">
        <h2>Sprites at 1×, 2× and 4×</h2>
        <SpriteSheet />
      </section>
      <section className="gl-section">
        <h2>Posed frames: {POSES.map((entry) => entry.label).join(', ')}</h2>
        <PoseSheet />
      </section>
    </>
  ),
};
