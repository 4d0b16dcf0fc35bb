// FileWatcher: notices that files were saved, replaced, deleted or created, by looking at their signatures
// (ofFileSignature) whenever poll is called; the preview polls every tenth of a second or so.
//
// A change is reported once it has settled: the file looks different from when it was last reported (or last
// read by a load, or first watched), and either its last write is at least settleTime old or it looked the same
// at the poll before. So a save is usually reported at the first poll after it, while a file that is still being
// written is reported after the writing; an editor's save through a new file renamed over the old one, or a
// delete and re-create, counts as one change. A load tells how each file looked when it read it, so that a save
// made while the load ran, after its reading, is reported too. Paths are used as given; a missing file is watched
// for its creation.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/utils/ofFileSignature.h"

// A file to watch, and how it looked when a load read it (none: the load did not read it).
struct WatchedFile {
    WatchedFile(std::string path, std::optional<ofFileSignature> asRead = std::nullopt)
        : path(std::move(path)), asRead(asRead) {}
    std::string path;
    std::optional<ofFileSignature> asRead;
};

class FileWatcher {
public:
    static constexpr long long settleTimeNs = 50'000'000;

    // Watches exactly these files from now on. A file that was read is compared with how it looked then; one that
    // was not keeps what was last reported for it, or, new to the watcher, starts from how it looks now.
    void watch(const std::vector<WatchedFile>& files);

    // Looks at every watched file at `nowNs` (nanoseconds since the epoch, the clock of file times); returns those
    // whose change has settled since the last report, in watch order.
    std::vector<std::string> poll(long long nowNs);
    // The same at the present time.
    std::vector<std::string> poll();

    size_t size() const { return entries.size(); }

private:
    struct Entry {
        std::string path;
        ofFileSignature reported;  // as it was when last reported, read or first watched
        ofFileSignature seen;      // at the latest poll
    };
    std::vector<Entry> entries;
};
