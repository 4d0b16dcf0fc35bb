/*
 * Keeps two signatures per file, the last reported and the last polled, and reports a difference
 * from the first once the second or the write time shows it has settled. A new watch list carries
 * over what is known of each path.
 */
#include "preview/FileWatcher.h"

#include <algorithm>

void FileWatcher::watch(const std::vector<WatchedFile>& files) {
    std::vector<Entry> next;
    for (const WatchedFile& file : files) {
        auto samePath = [&](const Entry& e) { return e.path == file.path; };
        // The first entry for a path wins; a second would report the same change twice.
        if (std::any_of(next.begin(), next.end(), samePath)) continue;
        auto known = std::find_if(entries.begin(), entries.end(), samePath);
        if (known != entries.end()) {
            // The copy keeps `seen`, so a change that is still settling is not forgotten.
            next.push_back(*known);
            if (file.asRead) next.back().reported = *file.asRead;
        } else {
            const ofFileSignature start = file.asRead ? *file.asRead : ofGetFileSignature(file.path);
            next.push_back({file.path, start, start});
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
        // Stored even when nothing is reported, since the next poll compares against it.
        entry.seen = now;
    }
    return changed;
}

std::vector<std::string> FileWatcher::poll() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return poll(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}
