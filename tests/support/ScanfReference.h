// The C library's sscanf as the reference for the vector image reader's numbers, with the one case where glibc
// releases read differently held to the reader's rule.
//
// Since 2.41 glibc's "%f" also takes a parenthesised sequence after "nan" ("nan(1)"), and fails the conversion
// when the ")" is missing ("nan(,2"); earlier releases, like the reader on every platform, take "nan" alone and
// stop at the "(", which no pattern character matches, so the reading ends there. Up to that "(" every release
// reads alike: the reference is sscanf of the line cut right after its first "nan(" letters, which gives the
// reader's numbers whichever glibc the tests run on.
#pragma once

#include <string>

inline std::string lineForScanfReference(const std::string& line) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (size_t at = 0; at + 4 <= line.size(); ++at) {
        if (lower(line[at]) == 'n' && lower(line[at + 1]) == 'a' && lower(line[at + 2]) == 'n' && line[at + 3] == '(')
            return line.substr(0, at + 3);
    }
    return line;
}
