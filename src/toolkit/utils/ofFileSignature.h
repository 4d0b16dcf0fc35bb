// ofFileSignature: what a file looks like from outside (existence, identity, size, times), to notice that it
// changed without reading it.
//
// Use: take ofGetFileSignature(path) now and later; any difference means the file was written, replaced (an
// editor's save through a new file renamed over the old one has a new identity), deleted or created. Times are
// nanoseconds since the epoch, as fine as the file system keeps them. The path is used as given (no data-folder
// rule). A file that cannot be looked at counts as missing; nothing here fails or throws.
#pragma once

#include <string>

struct ofFileSignature {
    bool exists = false;
    unsigned long long device = 0;
    unsigned long long inode = 0;
    long long size = 0;
    long long modifiedNs = 0;  // the content's last change
    long long changedNs = 0;   // the entry's last change (content, rename, permissions)
    bool operator==(const ofFileSignature&) const = default;
};

ofFileSignature ofGetFileSignature(const std::string& path);
