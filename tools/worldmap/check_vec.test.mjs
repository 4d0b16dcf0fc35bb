// Tests of the vector image reader used to verify the generated drawings, and of
// the writer's output read back through it.
//   node --test tools/worldmap/

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { dirname, join } from 'node:path';
import { parseVec, splitLines } from './check_vec.mjs';
import { writeVec, formatNumber } from './vecfile.mjs';

const here = dirname(fileURLToPath(import.meta.url));

test('reader: paths, separators and the end-of-file rules', async (t) => {
  const cases = [
    ['point lines then two empty lines', 'bs(0,0,0)\nbc(1,1,10,20,3,3,0)\n\n\n', [[[0, 0], [10, -20]]]],
    ['separator is the last line', 'bs(0,0,0)\nbc(1,1,10,20,3,3,0)\n\n', []],
    ['single point line with terminator', 'bs(1,2,0)\n', []],
    ['single point line without terminator', 'bs(1,2,0)', []],
    ['bs after bc continues the path', 'bc(0,0,1,2,0,0,0)\nbs(3,4,0)\n\nx', [[[1, -2], [3, -4]]]],
    ['leading blank makes a separator', 'bs(1,1,0)\n bs(2,2,0)\nbs(3,3,0)\n\nx', [[[1, -1]], [[3, -3]]]],
    ['five numbers on bc end the reading', 'bs(1,1,0)\n\nbs(2,2,0)\nbc(1,2,3,4,5)\n\nbs(9,9,0)\n\nx', [[[1, -1]]]],
    ['closing text after the numbers is optional', 'bs(1,2\n\nx', [[[1, -2]]]],
    ['blank before a comma stops the reading', 'bs(5,5,0)\n\nbs(1 ,2,0)\n\nx', [[[5, -5]]]],
    ['blanks before a number are skipped', 'bs( 1, -2.5e1,0)\n\nx', [[[1, 25]]]],
    ['CR and CR LF end lines too', 'bs(1,1,0)\r\rbs(2,2,0)\r\n\r\nx', [[[1, -1]], [[2, -2]]]],
    ['separators with no open path are ignored', '# a\n\n\nbs(1,1,0)\n# b\n\nx', [[[1, -1]]]],
    ['lower case prefix only', 'BS(1,1,0)\nbs(2,2,0)\n\nx', [[[2, -2]]]],
  ];
  for (const [name, text, expected] of cases) {
    await t.test(name, () => assert.deepEqual(parseVec(text), expected));
  }
});

test('line splitting keeps text after the last terminator only when not empty', () => {
  assert.deepEqual(splitLines('a\nb\n'), ['a', 'b']);
  assert.deepEqual(splitLines('a\nb'), ['a', 'b']);
  assert.deepEqual(splitLines('a\n\n'), ['a', '']);
});

test('writer output reads back with every path and y flipped', () => {
  const paths = [[[1.5, 2], [3, -4.25], [5, 6]], [[-7, 8], [9, 10], [11.12, 0]]];
  assert.deepEqual(parseVec(writeVec(paths, ['header'])), paths);
  assert.deepEqual(parseVec(writeVec(paths)), paths);
});

test('numbers have at most two decimals and no negative zero', () => {
  const cases = [[1.234, '1.23'], [1.5, '1.5'], [2, '2'], [-0.001, '0'], [-3.456, '-3.46'], [100, '100']];
  for (const [value, text] of cases) assert.equal(formatNumber(value), text);
});

test('generated drawings keep every written path', async (t) => {
  for (const name of ['world.vec', 'logo_element.vec']) {
    await t.test(name, () => {
      const text = readFileSync(join(here, '..', '..', 'bin', 'data', 'images', name), 'utf8');
      const written = text.split('\n').filter((line, i, lines) => line.startsWith('bs(') && !lines[i - 1]?.startsWith('bs(')).length;
      const paths = parseVec(text);
      assert.ok(paths.length > 0);
      assert.equal(paths.length, written);
      assert.ok(paths.every((path) => path.length >= 3));
    });
  }
});
