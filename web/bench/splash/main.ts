// A splash frame's cost, measured in the browser at 1500 × 980: the scene is set up once and
// drawn (and rasterised, by a one-pixel read) for times spread over the rain, the crew's walk and
// the exit. The mean goes to `window.benchResults`.
import '../../src/styles/index.css';
import { SplashScene } from '../../src/shell/splash/splash-scene';

declare global {
  interface Window {
    benchResults?: { meanMs: number; frames: number };
  }
}

const canvas = document.createElement('canvas');
document.body.append(canvas);
const context = canvas.getContext('2d');
if (!context) throw new Error('no 2D context');
const width = 1500;
const height = 980;
const box = { left: width / 2 - 204, top: height * 0.42 - 107, width: 408, height: 214 };
const colors = { surface: 'rgb(247, 243, 236)', accent: 'rgb(255, 140, 0)', ink: 'rgb(20, 20, 24)', border: 'rgba(0, 0, 0, 0.18)' };
const scene = new SplashScene(context, { width, height, scale: 1 }, box, colors);
canvas.width = scene.width;
canvas.height = scene.height;

const frames = 600;
const draw = (index: number) => {
  const t = (index * 16) % 3400;
  scene.draw(t, { ready: true, exitStart: t > 2640 ? 2640 : null });
  context.getImageData(0, 0, 1, 1);
};
for (let index = 0; index < 60; index += 1) draw(index);
const start = performance.now();
for (let index = 0; index < frames; index += 1) draw(index);
const meanMs = (performance.now() - start) / frames;
window.benchResults = { meanMs, frames };
