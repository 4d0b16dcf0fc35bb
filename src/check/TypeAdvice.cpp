#include <string_view>

#include "check/Checks.h"
#include "check/Suggestion.h"
#include "show/ObjectFactory.h"

namespace {
// The production's words for an object it skips ("Unknown scene object '%s', ignoring").
constexpr std::string_view unknownPrefix = "Unknown scene object '";
constexpr std::string_view unknownSuffix = "', ignoring";
}  // namespace

bool adviseUnknownType(Finding& warning, const ScriptOutline& outline) {
    const std::string_view message = warning.message;
    if (message.size() < unknownPrefix.size() + unknownSuffix.size() || !message.starts_with(unknownPrefix) ||
        !message.ends_with(unknownSuffix)) {
        return false;
    }
    std::string_view type = message.substr(unknownPrefix.size(),
                                           message.size() - unknownPrefix.size() - unknownSuffix.size());
    // The log escapes what would break its line; the type as written is the outline's, at the warning's line.
    const OutlineObject* written = nullptr;
    for (const OutlineScene& scene : outline.scenes) {
        for (const OutlineObject& object : scene.objects) {
            if (object.object || object.element.line() != warning.line) continue;
            if (!written || object.type == type) written = &object;
        }
    }
    if (written) type = written->type;
    const std::vector<std::string_view> types = objectTypes();
    const std::string meant = similarName(type, types);
    if (!meant.empty()) warning.message = withSuggestion(std::string(message), meant);
    else warning.message = std::string(message) + "; the types are " + quotedList(types);
    return true;
}
