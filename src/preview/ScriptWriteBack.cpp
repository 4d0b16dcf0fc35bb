/*
 * Edits attributes in a held copy of the script's text, parses the result to prove it, and only
 * then swaps it in for the file on disk. Edit, undo and redo all go through write, which changes
 * the held text only after the file was replaced, so a refusal leaves text and history as they
 * were. The history is one list with a cursor, done: steps before it are in effect, steps from it
 * on can be redone. The text has to come from loaded before the first edit, because each write
 * compares the file with it.
 */
#include "preview/ScriptWriteBack.h"

#include <unistd.h>

#include <fstream>
#include <system_error>

#include "toolkit/utils/ofFileBuffer.h"
#include "toolkit/xml/ofxXmlSettings.h"

namespace {
// write recognises this one refusal by comparing the returned text with it, so no other failure
// may return the same words.
constexpr const char* changedOnDisk = "changed on disk";

std::optional<std::string> readFile(const std::filesystem::path& file) {
    ofBuffer buffer;
    if (!buffer.load(file.string())) return std::nullopt;
    return buffer.getText();
}

// Whether `text` parses and reads `changes` back on `element` as the production's reader reads them.
bool readsBack(const std::string& text, const ScriptElement& element, const std::vector<AttributeChange>& changes) {
    ofxXmlSettings reader;
    if (!reader.loadFromString(text, "config.xml") || !reader.pushTag("scenes")) return false;
    std::string tag = "scene";
    int which = static_cast<int>(element.scene);
    // An object's index counts within its scene, so the reader first steps into that scene.
    if (element.object) {
        if (!reader.pushTag("scene", which)) return false;
        tag = "object";
        which = static_cast<int>(*element.object);
    }
    for (const AttributeChange& change : changes) {
        // A change without text stands for an absent attribute. Presence is compared on its own
        // because getAttribute's empty default would make a missing attribute look like an empty
        // one.
        if (reader.hasAttribute(tag, change.attribute, which) != change.text.has_value()) return false;
        if (change.text && reader.getAttribute(tag, change.attribute, std::string(), which) != *change.text)
            return false;
    }
    return true;
}

std::string quoted(const std::optional<std::string>& text) { return text ? "\"" + *text + "\"" : "(none)"; }

std::string changeWords(const std::vector<AttributeChange>& changes, const std::vector<std::optional<std::string>>& before) {
    std::string words;
    for (size_t i = 0; i < changes.size(); ++i) {
        if (i) words += ", ";
        words += changes[i].attribute + "=" + quoted(changes[i].text) + " (was " + quoted(before[i]) + ")";
    }
    return words;
}
}  // namespace

std::string replaceFileIfUnchanged(const std::filesystem::path& file, const std::string& expected,
                                   const std::string& text) {
    const auto unchanged = [&] {
        const std::optional<std::string> now = readFile(file);
        return now && *now == expected;
    };
    if (!unchanged()) return changedOnDisk;
    std::error_code error;
    // A link is followed: the file it names is replaced, and the link stays.
    std::filesystem::path target = std::filesystem::is_symlink(file, error) ? std::filesystem::canonical(file, error) : file;
    if (error) return "cannot follow its link: " + error.message();
    // Being in the target's own folder keeps the rename within one file system, where it is
    // atomic; the process id keeps two running previews from writing to the same temporary file.
    std::filesystem::path temporary = target;
    temporary += ".lumaret-preview-" + std::to_string(static_cast<long>(getpid()));
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Closing flushes the buffer, so a full disk shows in the stream's state before the test
        // below.
        out.close();
        if (!out) {
            std::filesystem::remove(temporary, error);
            return "cannot write " + temporary.string();
        }
    }
    // The rename puts the new file in the old one's place, permissions included, so they are
    // copied over first.
    const auto permissions = std::filesystem::status(target, error).permissions();
    if (!error) std::filesystem::permissions(temporary, permissions, error);
    // As late as it can be: an editor's save that came while the new text was being written is not lost.
    if (!unchanged()) {
        std::filesystem::remove(temporary, error);
        return changedOnDisk;
    }
    std::filesystem::rename(temporary, target, error);
    if (error) {
        // The reason is taken before the clean-up, because remove overwrites error.
        const std::string why = error.message();
        std::filesystem::remove(temporary, error);
        return "cannot replace it: " + why;
    }
    return {};
}

ScriptWriteBack::ScriptWriteBack(std::filesystem::path file, std::string shownName)
    : file(std::move(file)), shownName(std::move(shownName)) {}

void ScriptWriteBack::loaded(std::string text) {
    // After a write of its own, the reload brings back exactly the held text, and the history
    // survives it.
    if (!anyLoad || text != held) {
        history.clear();
        done = 0;
    }
    anyLoad = true;
    held = std::move(text);
}

WriteBackOutcome ScriptWriteBack::write(const ScriptElement& element, const std::vector<AttributeChange>& changes,
                                        const std::string& what, const char* how,
                                        std::vector<AttributeChange>* backward) {
    WriteBackOutcome outcome;
    const auto refused = [&](int line, const std::string& why) {
        outcome.line = line;
        outcome.message = shownName + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": warning: " + how +
                          what + " is not written: " + why;
        return outcome;
    };
    const AttributeEdit edit = editAttributes(held, element, changes);
    if (!edit.error.empty()) return refused(0, edit.error);
    if (!readsBack(edit.text, element, changes)) return refused(edit.line, "the file would not read it back");
    const std::string why = replaceFileIfUnchanged(file, held, edit.text);
    if (why == changedOnDisk) {
        outcome.changedOnDisk = true;
        return refused(edit.line, "the file changed on disk since it was read; reloading it");
    }
    if (!why.empty()) return refused(edit.line, why);
    if (backward) {
        backward->clear();
        // The earlier values, in the order of the changes, form the reverse edit: startTime going
        // from "1" to "1.5" records startTime="1", and an attribute that was absent records no
        // text, so undo removes it again.
        for (size_t i = 0; i < changes.size(); ++i) backward->push_back({changes[i].attribute, edit.before[i]});
    }
    held = edit.text;
    outcome.written = true;
    outcome.line = edit.line;
    outcome.message = shownName + ":" + std::to_string(edit.line) + ": note: " + how + what + ": " +
                      changeWords(changes, edit.before);
    return outcome;
}

WriteBackOutcome ScriptWriteBack::edit(const ScriptElement& element, const std::vector<AttributeChange>& changes,
                                       const std::string& what) {
    Step step{element, changes, {}, what};
    WriteBackOutcome outcome = write(element, changes, what, "", &step.backward);
    if (outcome.written) {
        // Undone steps are cut off only once the edit is written. With steps A, B, C and done at
        // 1, a new step D leaves A, D and done at 2.
        history.resize(done);
        history.push_back(std::move(step));
        done = history.size();
    }
    return outcome;
}

WriteBackOutcome ScriptWriteBack::undo() {
    if (!canUndo()) return {false, false, 0, "lumaret-preview: nothing to undo"};
    const Step& step = history[done - 1];
    // Nothing is recorded here: the step keeps both of its directions, so it can be undone and
    // redone repeatedly.
    WriteBackOutcome outcome = write(step.element, step.backward, step.what, "undo: ", nullptr);
    if (outcome.written) --done;
    return outcome;
}

WriteBackOutcome ScriptWriteBack::redo() {
    if (!canRedo()) return {false, false, 0, "lumaret-preview: nothing to redo"};
    // The first step not in effect: with three steps and done at 1, this is the second one.
    const Step& step = history[done];
    WriteBackOutcome outcome = write(step.element, step.forward, step.what, "redo: ", nullptr);
    if (outcome.written) ++done;
    return outcome;
}
