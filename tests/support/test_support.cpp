/*
 * Gives tests a scratch folder, simple file access and two ways to run a command. The folder is
 * made before a test's body and removed after it. Both runners send output to files, which Slurp
 * reads back into an Outcome unless the caller named its own output file.
 */
#include "test_support.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/platform.h"

namespace padwright::testing {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void TempFolderTest::SetUp() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps test programs running at the same time apart.
    dir = fs::temp_directory_path() / ("padwright-" + std::string(test->test_suite_name()) + "-" +
                                       std::to_string(platform::ProcessId()) + "-" + test->name());
    fs::create_directories(dir);
}

void TempFolderTest::TearDown() {
    std::error_code ignored;
    // Removing an entry needs write permission on its folder. The walk visits a folder before its
    // contents, so the rights are back before it goes inside. Links are passed over, since
    // permissions() would change their target.
    for (auto it = fs::recursive_directory_iterator(dir, ignored); it != fs::recursive_directory_iterator();
         it.increment(ignored))
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(dir, ignored);
}

fs::path TempFolderTest::Write(const std::string& name, const std::string& text) {
    // The unnamed stream closes as the statement ends, so the file is complete on return.
    std::ofstream(dir / name, std::ios::binary) << text;
    return dir / name;
}

Outcome RunShell(const std::string& command, const fs::path& folder) {
    const fs::path out = folder / "stdout", err = folder / "stderr";
    const std::string line = command + " >" + ShellPath(out) + " 2>" + ShellPath(err);
    const int raw = std::system(line.c_str());
    // A raw -1 means the command could not be started, so there is no status to decode.
    return {raw == -1 ? -1 : platform::SystemStatus(raw), Slurp(out), Slurp(err)};
}

Outcome RunProgram(const std::vector<std::string>& args, const fs::path& folder, const fs::path& out) {
    const fs::path outPath = out.empty() ? folder / "stdout" : out, err = folder / "stderr";
    const int status = platform::RunProgram(args, platform::kNullDevice, outPath.string(), err.string());
    if (status == -1) return {-1, "", "cannot start " + args[0]};
    return {status, out.empty() ? Slurp(outPath) : "", Slurp(err)};
}

std::string ShellPath(const fs::path& p) { return "'" + p.string() + "'"; }

}  // namespace padwright::testing
