// File signatures from POSIX stat.
#include <sys/stat.h>

#include "toolkit/utils/ofFileSignature.h"

namespace {
// Whole seconds and the remainder join in one count: 2 s and 5 ns give 2000000005.
long long nanoseconds(const timespec& time) { return static_cast<long long>(time.tv_sec) * 1000000000LL + time.tv_nsec; }
}  // namespace

ofFileSignature ofGetFileSignature(const std::string& path) {
    struct stat status {};
    // A symbolic link is followed, so the signature is its target's.
    if (stat(path.c_str(), &status) != 0) return {};
    ofFileSignature signature;
    signature.exists = true;
    signature.device = static_cast<unsigned long long>(status.st_dev);
    signature.inode = static_cast<unsigned long long>(status.st_ino);
    signature.size = static_cast<long long>(status.st_size);
    signature.modifiedNs = nanoseconds(status.st_mtim);
    // A change of permissions or a restored modification time moves this one too.
    signature.changedNs = nanoseconds(status.st_ctim);
    return signature;
}
