// The scene of a story: one of the eight compositions of scenes.json (a field colour, an agent
// figure in a pose and its props) drawn as a pixel scene.
import { type IllustrationName, PixelScene, type SceneAgent, type ScenePropPlace } from '../../../art';
import sceneData from './scenes.json';
import type { SceneName } from './story-types';

interface Scene {
  field: IllustrationName;
  accent: IllustrationName;
  agent: SceneAgent;
  props: ScenePropPlace[];
}

export const scenes = sceneData as Readonly<Record<SceneName, Scene>>;

export const sceneNames = Object.keys(scenes) as SceneName[];

export function StoryScene({ name, className }: { name: SceneName; className?: string }) {
  const scene = scenes[name];
  return <PixelScene field={scene.field} accent={scene.accent} agent={scene.agent} props={scene.props} className={className} />;
}
