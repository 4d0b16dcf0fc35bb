#include "check/ScriptCheck.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <system_error>

#include "check/Checks.h"
#include "check/ShowLoad.h"
#include "map/ImageLibrary.h"
#include "map/MarkerSet.h"
#include "timeline/SceneList.h"
#include "toolkit/utils/ofDataPath.h"
#include "type/VectorFont.h"

namespace {
// The production finds its data through relative names, so the check runs inside the folder.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const std::filesystem::path& folder) {
        std::error_code error;
        previous = std::filesystem::current_path(error);
        if (error) previous.clear();  // removed while we stood in it: there is no way back by name
        std::filesystem::current_path(folder, error);
        entered = !error;
    }
    ~WorkingDirectory() {
        std::error_code ignored;
        if (entered && !previous.empty()) std::filesystem::current_path(previous, ignored);
    }
    // False when the folder cannot be entered (no permission): nothing in it can be read then.
    bool isEntered() const { return entered; }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

private:
    std::filesystem::path previous;
    bool entered = false;
};

// The production reports a font line it cannot read against the whole load; it belongs to the font file's line.
constexpr const char* fontFile = "data/fonts/font.vec";
const std::string fontLinePrefix = std::string("Error in font file '") + fontFile + "', line ";

bool moveFontLine(Finding& finding) {
    if (finding.message.rfind(fontLinePrefix, 0) != 0) return false;
    finding.file = fontFile;
    finding.line = std::atoi(finding.message.c_str() + fontLinePrefix.size());
    finding.message = "the line is neither a stroke (one character, then numbers), a \"size\" or \"spacing\" line "
                      "nor a \"##\" comment: the font skips it";
    return true;
}

// The files of the findings, named from where the caller stands instead of from the show's folder.
void nameFromCaller(std::vector<Finding>& findings, const std::filesystem::path& showFolder) {
    for (Finding& finding : findings) {
        const std::filesystem::path file(finding.file);
        if (file.is_relative()) finding.file = (showFolder / file).lexically_normal().string();
    }
}
}  // namespace

size_t CheckReport::count(Severity severity) const {
    return static_cast<size_t>(std::count_if(findings.begin(), findings.end(),
                                             [severity](const Finding& f) { return f.severity == severity; }));
}

CheckReport checkDataFolder(const std::filesystem::path& folder) {
    CheckReport report;
    const std::optional<std::filesystem::path> root = ofFindDataRoot(folder);
    if (!root) return report;
    report.showFolder = *root;
    report.configFound = true;

    WorkingDirectory inFolder(*root);
    if (!inFolder.isEntered()) {
        report.configFound = false;
        return report;
    }
    LoadedShow show = loadShow();
    ShowContent& content = *show.content;
    const LiveShowContent loaded(&content);
    const CheckContext context{show, *content.font, *content.images, *content.markers, *content.scenes};
    FindingList findings;
    for (Finding& warning : show.warnings) {
        // A document the production cannot read explains every warning about what it should have held.
        if (moveFontLine(warning) || show.outline.readable) {
            adviseUnknownType(warning, show.outline);
            findings.add(warning);
        }
    }
    checkDocument(context, findings);
    if (show.outline.readable) {
        checkTimes(context, findings);
        checkMusicTimes(context, findings);
        checkNames(context, findings);
        checkImageFiles(context, findings);
        checkNumbers(context, findings);
        checkEffects(context, findings);
    }
    checkTexts(context, findings);
    if (show.outline.readable) checkMusic(context, findings);
    checkShaders(findings);
    report.findings = findings.sorted();
    nameFromCaller(report.findings, report.showFolder);
    report.summary = {content.scenes->scenes.size(), showEnd(*content.scenes), show.musicFile, show.musicLoaded,
                      show.musicSeconds};
    return report;
}

int checkExitStatus(const CheckReport& report) {
    if (!report.configFound) return 3;
    if (report.count(Severity::Error) > 0) return 2;
    return report.findings.empty() ? 0 : 1;
}

std::string checkSummaryLine(const CheckReport& report) {
    const ShowSummary& show = report.summary;
    std::string line = (report.showFolder / configFile).lexically_normal().string() + ": " +
                       std::to_string(show.scenes) + (show.scenes == 1 ? " scene, " : " scenes, ") +
                       secondsText(show.seconds) + " s, music " + quotedText(show.musicFile);
    if (show.musicLoaded) line += " (" + secondsText(show.musicSeconds) + " s)";
    return line + ": nothing to report";
}

void writeCheckReport(const CheckReport& report, bool quiet, std::FILE* out) {
    if (quiet) {
        std::fprintf(out, "%zu\n", report.findings.size());
        return;
    }
    auto writeLine = [out](const std::string& line) {
        std::fwrite(line.data(), 1, line.size(), out);
        std::fputc('\n', out);
    };
    if (report.findings.empty()) writeLine(checkSummaryLine(report));
    for (const Finding& finding : report.findings) writeLine(formatFinding(finding));
}
