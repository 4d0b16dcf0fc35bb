// ofNumberPrefix: reading a number from the start of a text, the way every content format of the program does
// (the XML settings, the font file, the checker).
//
// Numbers are read in the "C" locale whatever locale the process is in. No failure beyond the false return.
#pragma once

// The longest decimal prefix of `text` (leading blanks, sign, digits, fraction, exponent); false when the text does
// not begin with a number.
bool ofParseDoublePrefix(const char* text, double& value);
// An optional sign and decimal digits from the start of `text` (after leading blanks), clamped to the int range.
bool ofParseIntPrefix(const char* text, int& value);
// The same, also telling where the number ends in `text` (`end` is left alone when there is no number).
bool ofParseDoublePrefix(const char* text, double& value, const char*& end);
bool ofParseIntPrefix(const char* text, int& value, const char*& end);
