// Opening an address: the helper program gets the address as its one argument, untouched by any shell.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "support/TestSupport.h"
#include "toolkit/utils/ofLaunchBrowser.h"

namespace {
// Puts a fake "xdg-open" first on PATH that records how many arguments it got and each of them.
class FakeOpener {
public:
    FakeOpener() {
        record = folder.path() / "record.txt";
        auto script = folder.write("bin/xdg-open", "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"" +
                                                       record.string() + ".tmp\"\nmv \"" + record.string() + ".tmp\" \"" +
                                                       record.string() + "\"\n");
        chmod(script.c_str(), 0755);
        const char* old = std::getenv("PATH");
        previousPath = old ? old : "";
        setenv("PATH", (folder.path() / "bin").string().append(":").append(previousPath).c_str(), 1);
    }
    ~FakeOpener() { setenv("PATH", previousPath.c_str(), 1); }

    // What the fake recorded, waiting up to 5 s for it to run.
    std::string waitForRecord() const {
        for (int i = 0; i < 500 && !std::filesystem::exists(record); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return std::filesystem::exists(record) ? readWholeFile(record) : std::string("(not run)");
    }
    const ScratchFolder& scratch() const { return folder; }

private:
    ScratchFolder folder;
    std::filesystem::path record;
    std::string previousPath;
};
}  // namespace

TEST(LaunchBrowser, PassesTheAddressAsOneArgumentThatNoShellInterprets) {
    const std::string addresses[] = {
        "https://corvessa.example.org/",
        "https://example.org/a b?x=1&y=2",
        "https://example.org/;touch${IFS}pwned;$(touch pwned2)`touch pwned3`'\"",
    };
    for (const std::string& address : addresses) {
        SCOPED_TRACE(address);
        FakeOpener opener;
        ASSERT_TRUE(ofLaunchBrowser(address));
        EXPECT_EQ(opener.waitForRecord(), "1\n" + address + "\n");
        EXPECT_FALSE(std::filesystem::exists("pwned"));
        EXPECT_FALSE(std::filesystem::exists(opener.scratch().path() / "pwned"));
    }
}

TEST(LaunchBrowser, WithoutTheHelperProgramItFailsQuietly) {
    const char* old = std::getenv("PATH");
    std::string previous = old ? old : "";
    ScratchFolder empty;
    setenv("PATH", empty.path().c_str(), 1);
    EXPECT_FALSE(ofLaunchBrowser("https://corvessa.example.org/"));
    setenv("PATH", previous.c_str(), 1);
}
