// ScriptWriteBack: the strip's retimes written into config.xml, with their undo and redo.
//
// It holds config.xml's bytes as the load on screen read them. An edit changes only the attributes it names
// (ConfigAttributes) in those bytes and replaces the file atomically: the new text goes to a file of its own beside
// config.xml, which is then renamed over it, so that an editor, the production or a crash never finds half a file.
// Nothing is written over a change made on disk since the load read it (an editor's save that the preview has not
// reloaded yet): that edit is refused, and the caller reloads. Undo and redo are edits like any other, written the
// same way, so that the editor open on the file sees each of them as a save. A load of a text other than the one
// last written (the author saved the file) empties the history: its edits may no longer be where they were.
//
// Every write says where, in the compiler's form that editors follow: "data/config.xml:12: note: scene 2 world:
// startTime="1.5" (was "1")", the file named as the caller gave it (from the working directory).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "preview/ConfigAttributes.h"

struct WriteBackOutcome {
    bool written = false;
    bool changedOnDisk = false;  // refused: the file is no longer what the load read (the caller reloads)
    int line = 0;
    std::string message;         // the log's line: what was written, or why nothing was
};

class ScriptWriteBack {
public:
    // `file` is config.xml as the process opens it; `shownName` as messages name it.
    explicit ScriptWriteBack(std::filesystem::path file = "data/config.xml", std::string shownName = "data/config.xml");

    // The bytes a load put on screen read.
    void loaded(std::string text);
    const std::string& text() const { return held; }

    // Writes `changes` on `element`; `what` names it for the log ("scene 2 world"). A new edit drops what could be
    // redone.
    WriteBackOutcome edit(const ScriptElement& element, const std::vector<AttributeChange>& changes,
                          const std::string& what);
    WriteBackOutcome undo();
    WriteBackOutcome redo();
    bool canUndo() const { return done > 0; }
    bool canRedo() const { return done < history.size(); }

private:
    struct Step {
        ScriptElement element;
        std::vector<AttributeChange> forward, backward;
        std::string what;
    };
    WriteBackOutcome write(const ScriptElement& element, const std::vector<AttributeChange>& changes,
                           const std::string& what, const char* how, std::vector<AttributeChange>* backward);

    std::filesystem::path file;
    std::string shownName;
    std::string held;
    bool anyLoad = false;
    std::vector<Step> history;
    size_t done = 0;  // steps of history in effect
};

// Replaces `file` with `text` through a file of its own beside it, renamed over it, keeping its permissions; the
// rename happens only while `file` still holds `expected`. Empty when done, else why not ("changed on disk" for
// the last case).
std::string replaceFileIfUnchanged(const std::filesystem::path& file, const std::string& expected,
                                   const std::string& text);
