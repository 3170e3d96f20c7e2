/*
 * Gives tests scratch folders and runs commands or programs for them. Both runners send output to
 * files in the caller's folder, wait for the child to end, then read the files back with Slurp, so
 * no pipe can fill up and block. Runs sharing a folder reuse the names stdout and stderr, and a
 * later run overwrites an earlier one's output. StatusOf turns the raw wait status of either
 * runner into one number.
 */
#include "test_support.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

extern char** environ;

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
    // The process id keeps test programs running side by side out of each other's folders.
    dir = fs::temp_directory_path() / ("padwright-" + std::string(test->test_suite_name()) + "-" +
                                       std::to_string(::getpid()) + "-" + test->name());
    fs::create_directories(dir);
}

void TempFolderTest::TearDown() {
    std::error_code ignored;
    // Each folder is opened up before the iterator steps into it. Links are passed over, since
    // changing permissions through one would reach its target outside.
    for (auto it = fs::recursive_directory_iterator(dir, ignored); it != fs::recursive_directory_iterator();
         it.increment(ignored))
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    // The walk does not visit `dir` itself, and without write permission there its entries could
    // not be removed.
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(dir, ignored);
}

fs::path TempFolderTest::Write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
    return dir / name;
}

namespace {
// Exit code 3 gives 3, and death by signal 9 gives 137.
int StatusOf(int raw) { return WIFEXITED(raw) ? WEXITSTATUS(raw) : WIFSIGNALED(raw) ? 128 + WTERMSIG(raw) : -1; }
}  // namespace

Outcome RunShell(const std::string& command, const fs::path& folder) {
    const fs::path out = folder / "stdout", err = folder / "stderr";
    const std::string line = command + " >" + ShellPath(out) + " 2>" + ShellPath(err);
    const int raw = std::system(line.c_str());
    return {raw == -1 ? -1 : StatusOf(raw), Slurp(out), Slurp(err)};
}

Outcome RunProgram(const std::vector<std::string>& args, const fs::path& folder, const fs::path& out) {
    const fs::path outPath = out.empty() ? folder / "stdout" : out, err = folder / "stderr";
    std::vector<char*> argv;
    // The pointers borrow the strings in `args`, which outlive the spawn call; the cast only fits
    // its signature.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return {-1, "", "cannot start " + args[0]};
    int raw = 0;
    ::waitpid(pid, &raw, 0);
    return {StatusOf(raw), out.empty() ? Slurp(outPath) : "", Slurp(err)};
}

std::string ShellPath(const fs::path& p) { return "'" + p.string() + "'"; }

}  // namespace padwright::testing
