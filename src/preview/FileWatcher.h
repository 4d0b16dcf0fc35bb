// FileWatcher: notices that files were saved, replaced, deleted or created, by looking at their signatures
// (ofFileSignature) whenever poll is called; the preview polls every tenth of a second or so.
//
// A change is reported once it has settled: the file looks different from when it was last reported (or first
// watched), and either its last write is at least settleTime old or it looked the same at the poll before. So a
// save is usually reported at the first poll after it, while a file that is still being written is reported
// after the writing; an editor's save through a new file renamed over the old one, or a delete and re-create,
// counts as one change. Paths are used as given; a missing file is watched for its creation.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "toolkit/ofFileSignature.h"

class FileWatcher {
public:
    static constexpr long long settleTimeNs = 50'000'000;

    // Watches exactly `paths` from now on. Paths watched before keep what was last reported for them; new ones start
    // from how they look now.
    void watch(const std::vector<std::string>& paths);

    // Looks at every watched file at `nowNs` (nanoseconds since the epoch, the clock of file times); returns those
    // whose change has settled since the last report, in watch order.
    std::vector<std::string> poll(long long nowNs);
    // The same at the present time.
    std::vector<std::string> poll();

    size_t size() const { return entries.size(); }

private:
    struct Entry {
        std::string path;
        ofFileSignature reported;  // as it was when last reported or first watched
        ofFileSignature seen;      // at the latest poll
    };
    std::vector<Entry> entries;
};
