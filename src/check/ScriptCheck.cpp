#include "check/ScriptCheck.h"

#include <system_error>

#include "check/Checks.h"
#include "check/ShowLoad.h"
#include "map/ImageLibrary.h"
#include "map/MarkerSet.h"
#include "timeline/SceneList.h"
#include "type/VectorFont.h"

namespace {
// The production finds its data through relative names, so the check runs inside the folder.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const std::filesystem::path& folder) : previous(std::filesystem::current_path()) {
        std::error_code error;
        std::filesystem::current_path(folder, error);
        entered = !error;
    }
    ~WorkingDirectory() {
        std::error_code ignored;
        if (entered) std::filesystem::current_path(previous, ignored);
    }
    // False when the folder cannot be entered (no permission): nothing in it can be read then.
    bool isEntered() const { return entered; }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

private:
    std::filesystem::path previous;
    bool entered = false;
};
}  // namespace

CheckReport checkDataFolder(const std::filesystem::path& folder) {
    CheckReport report;
    std::error_code error;
    report.configFound = std::filesystem::is_regular_file(folder / "data" / "config.xml", error);
    if (!report.configFound) return report;

    WorkingDirectory inFolder(folder);
    if (!inFolder.isEntered()) {
        report.configFound = false;
        return report;
    }
    const LoadedShow show = loadShow();
    const CheckContext context{show, *vectorFont, *imageLibrary, *markerSet, *sceneList};
    FindingList findings;
    for (const Finding& warning : show.warnings) findings.add(warning);
    checkTimes(context, findings);
    checkNames(context, findings);
    checkNumbers(context, findings);
    checkTexts(context, findings);
    checkMusic(context, findings);
    report.findings = findings.sorted();
    return report;
}

int checkExitStatus(const CheckReport& report) {
    if (!report.configFound) return 2;
    return report.findings.empty() ? 0 : 1;
}

void writeCheckReport(const CheckReport& report, bool quiet, std::FILE* out) {
    if (quiet) {
        std::fprintf(out, "%zu\n", report.findings.size());
        return;
    }
    for (const Finding& finding : report.findings) {
        const std::string line = formatFinding(finding);
        std::fwrite(line.data(), 1, line.size(), out);
        std::fputc('\n', out);
    }
}
