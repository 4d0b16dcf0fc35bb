// Renders the world map as the program reads it, with the city markers, to an
// SVG of the 960 x 720 stage; a view box can zoom in the way the camera will.
//
//   node render_preview.mjs OUT.svg [--view x,y,width,height]
//   convert OUT.svg OUT.png        (ImageMagick)

import { readFileSync, writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { dirname, join } from 'node:path';
import { parseVec } from './check_vec.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const dataDir = join(here, '..', '..', 'bin', 'data');

const out = process.argv[2] ?? 'world-preview.svg';
const viewIndex = process.argv.indexOf('--view');
const [vx, vy, vw, vh] = viewIndex > 0 ? process.argv[viewIndex + 1].split(',').map(Number) : [0, 0, 960, 720];
const zoom = 960 / vw;
// Coordinates are transformed here rather than through an SVG view box, so that
// line widths and marker sizes stay in pixels whatever renderer converts the file.
const toPixels = (x, y) => [((x - vx) * zoom).toFixed(2), ((y - vy) * zoom).toFixed(2)];

const paths = parseVec(readFileSync(join(dataDir, 'images', 'world.vec'), 'utf8'));
const markers = [...readFileSync(join(dataDir, 'markers.xml.inc'), 'utf8').matchAll(
  /<marker name="([^"]+)" posX="([^"]+)" posY="([^"]+)"\/>/g,
)].map(([, name, x, y]) => ({ name, x: Number(x), y: Number(y) }));

const outline = paths
  .map((path) => `<polygon points="${path.map(([x, y]) => toPixels(x, y).join(',')).join(' ')}"/>`)
  .join('\n');
const dots = markers
  .map(({ name, x, y }) => {
    const [px, py] = toPixels(x, y);
    return `<circle cx="${px}" cy="${py}" r="3"/><text x="${Number(px) + 5}" y="${Number(py) - 4}" font-size="11">${name}</text>`;
  })
  .join('\n');

writeFileSync(out, `<svg xmlns="http://www.w3.org/2000/svg" width="960" height="${Math.round(vh * zoom)}">
<rect width="100%" height="100%" fill="black"/>
<g fill="none" stroke="#3f6" stroke-width="1">
${outline}
</g>
<g fill="#f44" font-family="sans-serif">
${dots}
</g>
</svg>
`);
console.log(`${out}: ${paths.length} paths, ${markers.length} markers, zoom ${zoom.toFixed(2)}`);
