// ofRandom: the program's one deterministic pseudo-random generator.
//
// Each draw is an integer from 0 to 32767 (state = state * 214013 + 2531011, result = (state >> 16) & 32767),
// so one seed always gives the same sequence. Everything that draws random numbers shares this generator.
// Nothing here can fail.
#pragma once

// Restarts the sequence from `seed`.
void ofSeedRandom(unsigned int seed);

// Where the sequence stands: ofSeedRandom(ofRandomState()) later draws the same numbers again from here.
unsigned int ofRandomState();

// The next integer of the sequence, 0 to 32767.
int ofRandomRaw();

// A number below `max`: max * r / 32768 as a 32-bit float, r the next draw.
float ofRandom(float max);

// A number between a and b: when a == b the result is a and nothing is drawn; otherwise
// low + (high - low) * r / 32768 as a 32-bit float, low and high the smaller and larger of the two.
float ofRandom(float a, float b);
