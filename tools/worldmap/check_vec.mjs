// Reads a vector image file exactly as the image library does and reports what
// survives: number of paths, number of points and the bounding box in stage
// coordinates (y down).
//
//   node check_vec.mjs FILE [--expect-paths N]
//
// The rules followed here: lines end at LF, CR or CR LF, and text after the last
// terminator is a line only when not empty; the last line is never interpreted;
// a line starting with "bs(" or "bc(" adds a point to the open path, any other
// line is a separator that closes it; a point line that cannot be read ends the
// reading and loses the open path; a path still open at the end is lost.

import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

export function splitLines(text) {
  const lines = text.split(/\r\n|\r|\n/);
  if (lines[lines.length - 1] === '') lines.pop();
  return lines;
}

const WHITE_SPACE = ' \t\n\v\f\r';

// One scanf "%f" conversion at `start`: leading white space, optional sign,
// digits with an optional fraction (at least one digit), optional exponent.
// Returns { value, end } or null when no number can be read.
export function scanNumber(text, start) {
  let i = start;
  while (i < text.length && WHITE_SPACE.includes(text[i])) i++;
  const numberStart = i;
  if (text[i] === '+' || text[i] === '-') i++;
  let digits = 0;
  while (i < text.length && text[i] >= '0' && text[i] <= '9') { i++; digits++; }
  if (text[i] === '.') {
    i++;
    while (i < text.length && text[i] >= '0' && text[i] <= '9') { i++; digits++; }
  }
  if (digits === 0) return null;
  if (text[i] === 'e' || text[i] === 'E') {
    let j = i + 1;
    if (text[j] === '+' || text[j] === '-') j++;
    const exponentStart = j;
    while (j < text.length && text[j] >= '0' && text[j] <= '9') j++;
    if (j > exponentStart) i = j;
  }
  return { value: Number(text.slice(numberStart, i)), end: i };
}

// Reads `count` numbers separated by single commas after a three-byte prefix.
// Returns the numbers read so far; fewer than `count` means the line failed.
export function scanPointLine(line, count) {
  const numbers = [];
  let position = 3;
  for (let n = 0; n < count; n++) {
    if (n > 0) {
      if (line[position] !== ',') break;
      position++;
    }
    const scanned = scanNumber(line, position);
    if (!scanned) break;
    numbers.push(scanned.value);
    position = scanned.end;
  }
  return numbers;
}

// Returns the closed paths, each a list of [x, y] with y already negated.
export function parseVec(text) {
  const lines = splitLines(text);
  const paths = [];
  let open = null;
  for (let index = 0; index < lines.length - 1; index++) {
    const line = lines[index];
    const kind = line.slice(0, 3);
    if (kind === 'bs(' || kind === 'bc(') {
      const wanted = kind === 'bs(' ? 2 : 6;
      const numbers = scanPointLine(line, wanted);
      if (numbers.length < wanted) return paths;
      const [x, y] = kind === 'bs(' ? numbers : numbers.slice(2, 4);
      (open ??= []).push([x, 0 - y]); // 0 - y: no negative zero in reports
    } else if (open) {
      paths.push(open);
      open = null;
    }
  }
  return paths;
}

export function summarise(paths) {
  const points = paths.flat();
  const xs = points.map(([x]) => x);
  const ys = points.map(([, y]) => y);
  return {
    paths: paths.length,
    points: points.length,
    box: points.length
      ? { minX: Math.min(...xs), maxX: Math.max(...xs), minY: Math.min(...ys), maxY: Math.max(...ys) }
      : null,
  };
}

// The paths a plain reader would find if it kept every path regardless of the
// format's end-of-file rules; used to prove that none was lost.
function countPathsIgnoringEndRules(text) {
  let paths = 0;
  let open = false;
  for (const line of splitLines(text)) {
    const isPoint = line.startsWith('bs(') || line.startsWith('bc(');
    if (isPoint && !open) paths++;
    open = isPoint;
  }
  return paths;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const file = process.argv[2];
  if (!file) {
    console.error('usage: node check_vec.mjs FILE [--expect-paths N]');
    process.exit(2);
  }
  const text = readFileSync(file, 'utf8');
  const summary = summarise(parseVec(text));
  const written = countPathsIgnoringEndRules(text);
  console.log(`${file}: ${summary.paths} paths, ${summary.points} points (${written} paths written)`);
  if (summary.box) {
    const { minX, maxX, minY, maxY } = summary.box;
    console.log(`stage bounding box: x ${minX}..${maxX}, y ${minY}..${maxY}`);
  }
  if (summary.paths !== written) {
    console.error(`${written - summary.paths} written path(s) are lost when the file is read`);
    process.exit(1);
  }
}
