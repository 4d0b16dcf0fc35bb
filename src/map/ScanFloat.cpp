#include "map/ScanFloat.h"

#include <string>

#include "toolkit/utils/ofCNumber.h"

namespace {

// The scanf family's white space in the "C" locale.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
char toLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Reads characters of one number and keeps what it accepted. The end of the range reads as -1, which matches
// no character, so the end behaves like scanf's end of input.
class Cursor {
public:
    Cursor(std::string_view text, size_t pos) : text(text), pos(pos) {}
    int peek() const { return pos < text.size() ? static_cast<unsigned char>(text[pos]) : -1; }
    bool peekLower(char expected) const { return peek() >= 0 && toLower(static_cast<char>(peek())) == expected; }
    void take() { accepted.push_back(text[pos++]); }
    // Takes the next character when it is `expected` (any letter case); false otherwise.
    bool takeLower(char expected) {
        if (!peekLower(expected)) return false;
        take();
        return true;
    }
    size_t position() const { return pos; }
    std::string accepted;

private:
    std::string_view text;
    size_t pos;
};

float toFloatInCLocale(const std::string& number, size_t& used) {
    char* end = nullptr;
    float value = ofStrtofC(number.c_str(), &end);
    used = static_cast<size_t>(end - number.c_str());
    return value;
}

// The collecting loop of scanf's "%f": digits, hexadecimal digits before the exponent of a hexadecimal number,
// a sign right after the exponent letter, the exponent letter after a digit, and one decimal point before the
// exponent. Stops, without taking it, at the first character that fits none of these.
void collectDigits(Cursor& in, bool hex, bool gotDigit) {
    const char exponentLetter = hex ? 'p' : 'e';
    bool gotExponent = false, gotPoint = false;
    for (;;) {
        int c = in.peek();
        if (c < 0) return;
        char ch = static_cast<char>(c);
        if (isDigit(ch) || (!gotExponent && hex && isHexDigit(ch))) {
            gotDigit = true;
        } else if (gotExponent && toLower(in.accepted.back()) == exponentLetter && (ch == '-' || ch == '+')) {
        } else if (gotDigit && !gotExponent && toLower(ch) == exponentLetter) {
            gotExponent = gotPoint = true;
        } else if (!gotPoint && ch == '.') {
            gotPoint = true;
        } else {
            return;
        }
        in.take();
    }
}

}  // namespace

bool scanFloat(std::string_view text, size_t& pos, float& value) {
    while (pos < text.size() && isSpace(text[pos])) ++pos;
    Cursor in(text, pos);
    bool gotSign = false;
    if (in.peek() == '-' || in.peek() == '+') {
        in.take();
        gotSign = true;
    }
    if (in.peekLower('n')) {
        // "nan" must be complete; scanf reads no "(...)" after it.
        if (!(in.takeLower('n') && in.takeLower('a') && in.takeLower('n'))) return false;
    } else if (in.peekLower('i')) {
        if (!(in.takeLower('i') && in.takeLower('n') && in.takeLower('f'))) return false;
        // Once "infi" has been taken the whole of "infinity" is required.
        if (in.peekLower('i') && !(in.takeLower('i') && in.takeLower('n') && in.takeLower('i') &&
                                   in.takeLower('t') && in.takeLower('y')))
            return false;
    } else {
        bool hex = false, gotDigit = false;
        if (in.peek() == '0') {
            in.take();
            if (in.peekLower('x')) {
                in.take();
                hex = true;
            } else {
                gotDigit = true;
            }
        }
        collectDigits(in, hex, gotDigit);
        size_t prefixLength = (gotSign ? 1 : 0) + (hex ? 2 : 0);
        if (in.accepted.size() == prefixLength) return false;
    }
    // What was taken may still not be a number ("." or "-."); strtof decides, and must use at least one byte.
    // Bytes taken beyond what strtof uses ("1e" of "1e,") stay consumed, as in scanf.
    size_t used = 0;
    float converted = toFloatInCLocale(in.accepted, used);
    if (used == 0) return false;
    value = converted;
    pos = in.position();
    return true;
}

int scanFloatList(std::string_view text, std::string_view prefix, float* values, int count) {
    if (text.substr(0, prefix.size()) != prefix) return 0;
    size_t pos = prefix.size();
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            if (pos >= text.size() || text[pos] != ',') return i;
            ++pos;
        }
        if (!scanFloat(text, pos, values[i])) return i;
    }
    return count;
}
