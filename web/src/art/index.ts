// The interface's drawn identity: the wordmark, the agent sprites and their renderers, the prop
// icons with the category pictures, the colour resolver, the seeded random numbers, and the
// entry screen's living scene and bubble headline, the pixel scenes and the generated covers.
export { Wordmark, WORDMARK_WIDTH, WORDMARK_HEIGHT } from './wordmark';
export { PixelAgent, type PixelAgentProps } from './pixel-agent';
export { AgentSprite, spritePixelSize, type AgentSpriteProps } from './agent-sprite';
export { spriteIds, hasSprite, spriteColors, letterColor, type SpriteSpec, type SpriteColors } from './sprite-table';
export { spriteGrid, type SpriteGrid, type SpriteCell, type CellPart } from './sprite-grid';
export { posedFrame, posedPixels, restPose, armPoses, type Pose, type ArmPose, type PosedPixels } from './posed-frame';
export { PixelProp, propCanvas, propNames, type PropName, type PixelPropProps } from './pixel-prop';
export { categoryArt, slugProp, illustrationColor, type CategoryArt, type IllustrationName } from './category-art';
export { resolveColor, rgbaText, type Rgba } from './color';
export { seededRandom, randomBetween, randomPick, type RandomSource } from './random';
export { EntryHero, type EntryHeroHandle, type EntryHeroProps } from './hero/entry-hero';
export { BubbleTitle, type BubbleTitleProps } from './bubbles/bubble-title';
export { PixelScene, SCENE_WIDTH, SCENE_HEIGHT, SCENE_FLOOR, type PixelSceneProps, type ScenePropPlace, type SceneAgent } from './pixel-scene';
export { CoverArt, coverDrawing, type CoverArtProps, type CoverDrawing } from './cover-art';
