/*
 * Checks how Paths picks the data and assets folders and that the user-facing texts agree with it.
 * A folder given to SetDataDir wins; an empty path returns to the default, taken from
 * XDG_DATA_HOME or else from HOME. SetDataDir is static state that outlasts a test, so tests of
 * the default clear it first. ScopedEnv makes the environment changes and undoes them in reverse
 * order at the end of scope.
 */
#include "platform/storage/Paths.h"

#include "platform/app/CommandLine.h"

#include "platform/storage/TempFolder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

using platform::Paths;

namespace {

// Sets an environment variable for the scope of a test, then puts back what was there.
class ScopedEnv {
public:
    // A null value unsets the variable. The old value is copied before the change, because the
    // pointer from getenv may no longer be valid after setenv or unsetenv.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the string literals used here
    // do.
    const char* name_;
    // Empty when the variable was not set at all, which the destructor must tell apart from one
    // set to an empty string.
    std::optional<std::string> old_;
};

}  // namespace

TEST(Paths, TheDataFolderIsTheChosenOneElseTheUsersDataFolderAndExists) {
    TempFolder folder;
    Paths::SetDataDir(folder / "chosen" / "deeper");
    EXPECT_EQ(Paths::DataDir(), folder / "chosen" / "deeper");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "chosen" / "deeper"));

    Paths::SetDataDir({});
    ScopedEnv xdg("XDG_DATA_HOME", (folder / "xdg").c_str());
    auto dir = Paths::DataDir();
    EXPECT_TRUE(dir.string().starts_with((folder / "xdg").string())) << dir;
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    EXPECT_NE(dir.filename(), "");  // no trailing separator
}

TEST(Paths, AssetsComeFromTheEnvironmentElseTheSourceTree) {
    {
        ScopedEnv env("HEROCHAIN_ASSETS", "/somewhere/assets");
        EXPECT_EQ(Paths::AssetsDir(), "/somewhere/assets");
    }
    // Unset explicitly, since the scope above has put back whatever the test was started with.
    ScopedEnv env("HEROCHAIN_ASSETS", nullptr);
    EXPECT_TRUE(std::filesystem::exists(Paths::AssetsDir() / "i18n" / "English.json")) << Paths::AssetsDir();
}

// --help and the README say where progress lives; they must name the folder the code uses.
TEST(Paths, TheHelpAndTheReadmeNameTheDefaultDataFolderTheCodeUses) {
    TempFolder folder;
    Paths::SetDataDir({});
    {
        ScopedEnv xdg("XDG_DATA_HOME", (folder / "xdg").c_str());
        EXPECT_EQ(Paths::DataDir(), folder / "xdg" / Paths::kOrganisation / Paths::kApplication);
    }
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    // HOME matters only because XDG_DATA_HOME is unset one line earlier; with both set, the XDG
    // folder would be chosen.
    ScopedEnv home("HOME", (folder / "home").c_str());
    EXPECT_EQ(Paths::DataDir(), folder / "home" / ".local" / "share" / Paths::kOrganisation / Paths::kApplication);

    const std::string underXdg = fmt::format("$XDG_DATA_HOME/{}/{}", Paths::kOrganisation, Paths::kApplication);
    const std::string underHome = fmt::format("~/.local/share/{}/{}", Paths::kOrganisation, Paths::kApplication);
    const std::string help = platform::CommandLineHelp();
    EXPECT_NE(help.find(underXdg), std::string::npos) << help;
    EXPECT_NE(help.find(underHome), std::string::npos) << help;
    // The README is looked for beside the assets folder, in the parent of HEROCHAIN_ASSETS_DIR.
    const std::string readme = TempFolder::Read(std::filesystem::path(HEROCHAIN_ASSETS_DIR).parent_path() / "README.md");
    EXPECT_NE(readme.find(underXdg), std::string::npos) << "the README names another default data folder";
    EXPECT_NE(readme.find(underHome), std::string::npos) << "the README names another default data folder";
}
