#include "preview/FileWatcher.h"

#include <algorithm>

void FileWatcher::watch(const std::vector<std::string>& paths) {
    std::vector<Entry> next;
    for (const std::string& path : paths) {
        if (std::any_of(next.begin(), next.end(), [&](const Entry& e) { return e.path == path; })) continue;
        auto known = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.path == path; });
        if (known != entries.end()) {
            next.push_back(*known);
        } else {
            const ofFileSignature now = ofGetFileSignature(path);
            next.push_back({path, now, now});
        }
    }
    entries = std::move(next);
}

std::vector<std::string> FileWatcher::poll(long long nowNs) {
    std::vector<std::string> changed;
    for (Entry& entry : entries) {
        const ofFileSignature now = ofGetFileSignature(entry.path);
        // A file that is gone has no write time: only a second look tells that it stays gone.
        const bool writtenAWhileAgo = now.exists && nowNs - now.modifiedNs >= settleTimeNs;
        if (now != entry.reported && (now == entry.seen || writtenAWhileAgo)) {
            entry.reported = now;
            changed.push_back(entry.path);
        }
        entry.seen = now;
    }
    return changed;
}

std::vector<std::string> FileWatcher::poll() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return poll(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}
