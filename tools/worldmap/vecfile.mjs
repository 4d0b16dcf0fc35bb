// Writer for the line-oriented vector image format read by the image library.
// Each path is written as consecutive "bs(x,y,0)" lines and closed by an empty
// line. The reader never interprets the last line of a file and drops a path that
// is still open when it stops, so the file ends with a separator followed by one
// more (ignored) line; without it the final path would be lost.
// Points come in stage coordinates (y down); the file's y axis points up, so y is
// negated here and negated back by the reader.

// At most two decimals, no trailing zeros, never "-0".
export function formatNumber(value) {
  const text = value.toFixed(2).replace(/\.?0+$/, '');
  return text === '-0' || text === '' ? '0' : text;
}

// Rounds points to the written precision and drops points that would repeat the
// previous one (also across the closing edge).
export function roundPath(path) {
  const rounded = [];
  for (const [x, y] of path) {
    const point = [Number(formatNumber(x)), Number(formatNumber(y))];
    const previous = rounded[rounded.length - 1];
    if (!previous || previous[0] !== point[0] || previous[1] !== point[1]) rounded.push(point);
  }
  while (rounded.length > 1) {
    const [first, last] = [rounded[0], rounded[rounded.length - 1]];
    if (first[0] !== last[0] || first[1] !== last[1]) break;
    rounded.pop();
  }
  return rounded;
}

// headerLines: comment lines placed before the first path (they read as separators).
export function writeVec(paths, headerLines = []) {
  const lines = headerLines.map((line) => `# ${line}`);
  for (const path of paths) {
    if (lines.length > 0) lines.push('');
    for (const [x, y] of path) lines.push(`bs(${formatNumber(x)},${formatNumber(-y)},0)`);
  }
  // Separator that closes the last path, then the line the reader never interprets.
  lines.push('', '# end');
  return lines.join('\n') + '\n';
}
