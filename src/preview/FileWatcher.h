// FileWatcher: notices that files were saved, replaced, deleted or created, by looking at their signatures
// (ofFileSignature) whenever poll is called; the preview polls every tenth of a second or so.
//
// A change is reported once it has settled: the file looked the same at two polls in a row, different from how
// it looked when it was last reported (or first watched). A file that is still being written is therefore reported
// after the writing, and an editor's save through a new file renamed over the old one, or a delete and re-create,
// counts as one change. Paths are used as given; a missing file is watched for its creation.
#pragma once

#include <string>
#include <vector>

#include "toolkit/ofFileSignature.h"

class FileWatcher {
public:
    // Watches exactly `paths` from now on. Paths watched before keep what was last reported for them; new ones start
    // from how they look now.
    void watch(const std::vector<std::string>& paths);

    // Looks at every watched file; returns those whose change has settled since the last report, in watch order.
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
