// Renders the logo element sixteen times on the logo object's grid, in its
// colours, as the program reads the file, to check that the tiles read well together.
//
//   node render_logo_preview.mjs OUT.svg && convert OUT.svg OUT.png

import { readFileSync, writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { dirname, join } from 'node:path';
import { parseVec } from './check_vec.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const paths = parseVec(readFileSync(join(here, '..', '..', 'bin', 'data', 'images', 'logo_element.vec'), 'utf8'));

// Grid offsets and colours of the logo object's sixteen copies.
const RED = '#f33';
const BLUE = '#39f';
const YELLOW = '#fd3';
const GRID = [
  [-80, -50, RED], [-30, -50, RED], [30, -50, BLUE], [80, -50, BLUE],
  [-130, 0, RED], [-80, 0, RED], [-30, 0, RED], [30, 0, BLUE], [80, 0, BLUE], [130, 0, BLUE],
  [-130, 50, RED], [-80, 50, YELLOW], [-30, 50, RED], [30, 50, BLUE], [80, 50, BLUE], [130, 50, BLUE],
];
const SCALE = 2;
const [centreX, centreY] = [400, 200];

const tiles = GRID.map(([dx, dy, colour]) => paths
  .map((path) => `<polygon stroke="${colour}" points="${path
    .map(([x, y]) => `${centreX + SCALE * (dx + x)},${centreY + SCALE * (dy + y)}`).join(' ')}"/>`)
  .join('\n')).join('\n');

const out = process.argv[2] ?? 'logo-preview.svg';
writeFileSync(out, `<svg xmlns="http://www.w3.org/2000/svg" width="800" height="400">
<rect width="100%" height="100%" fill="black"/>
<g fill="none" stroke-width="2">
${tiles}
</g>
</svg>
`);
console.log(`${out}: ${GRID.length} tiles of ${paths.length} paths`);
