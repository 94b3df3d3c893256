// The menu's M item: "VX" from the current directory started in place of
// the program, or, when it cannot be started, the error trap.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "finance_harness.hpp"

namespace finance_test {
namespace {

namespace fs = std::filesystem;

// Counts the terminal hand-backs; notes each in `record` when one is named,
// so that a program started afterwards can be seen to follow it.
class RecordingDevice : public console::ScriptDevice {
 public:
  void releaseTerminal() override {
    ++released;
    if (!record.empty()) std::ofstream(record, std::ios::app) << "released\n";
  }
  void reclaimTerminal() override { ++reclaimed; }

  int released = 0;
  int reclaimed = 0;
  fs::path record;
};

class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "finance-vx-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
  }
  ~TempDir() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Runs the test from `dir`, back where it was afterwards.
class InDirectory {
 public:
  explicit InDirectory(const fs::path& dir) : previous_(fs::current_path()) {
    fs::current_path(dir);
  }
  ~InDirectory() { fs::current_path(previous_); }

 private:
  fs::path previous_;
};

void writeFile(const fs::path& path, const std::string& text, fs::perms perms) {
  std::ofstream(path, std::ios::binary) << text;
  fs::permissions(path, perms);
}

constexpr fs::perms kExecutable = fs::perms::owner_all | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read |
                                  fs::perms::others_exec;
constexpr fs::perms kReadWrite = fs::perms::owner_read | fs::perms::owner_write;

const std::string kRecordingScript =
    "#!/bin/sh\n"
    "printf 'args=%s name=%s\\n' \"$#\" \"$0\" >> record\n"
    "exit 0\n";

struct FailedStart {
  const char* name;
  std::function<void(const fs::path& dir, const fs::path& elsewhere)> prepare;
};

const FailedStart kFailedStarts[] = {
    {"missing", [](const fs::path&, const fs::path&) {}},
    {"not_executable",
     [](const fs::path& dir, const fs::path&) {
       writeFile(dir / "VX", kRecordingScript, kReadWrite);
     }},
    {"not_a_program",
     [](const fs::path& dir, const fs::path&) {
       writeFile(dir / "VX", std::string("\x01\x02 no program here\n", 19), kExecutable);
     }},
    {"a_directory", [](const fs::path& dir, const fs::path&) { fs::create_directory(dir / "VX"); }},
    {"only_on_the_search_path",
     [](const fs::path&, const fs::path& elsewhere) {
       writeFile(elsewhere / "VX", kRecordingScript, kExecutable);
     }},
};

void PrintTo(const FailedStart& c, std::ostream* os) {
  *os << c.name;
}

class HandOverFails : public ::testing::TestWithParam<FailedStart> {};

TEST_P(HandOverFails, ErrorTrapAndEnterTriesAgain) {
  TempDir dir, elsewhere;
  ASSERT_FALSE(dir.path().empty());
  GetParam().prepare(dir.path(), elsewhere.path());
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", elsewhere.path().c_str(), 1);
  InDirectory in(dir.path());

  FinanceRun<RecordingDevice> run;
  run.run("m\r");
  ::setenv("PATH", oldPath.c_str(), 1);

  EXPECT_EQ(run.row(4, 34), "FINANCE MENU") << "the menu stays";
  EXPECT_EQ(run.row(20), kTrapLine1);
  EXPECT_EQ(run.row(21), kTrapLine2);
  EXPECT_EQ(run.screen().cell(23, 40).ch, 'm');
  EXPECT_EQ(testing_support::cursorOf(run.screen()), (testing_support::Position{23, 40}));
  EXPECT_EQ(run.device.released, 1);
  EXPECT_EQ(run.device.reclaimed, 1) << "raw mode again after the failed start";
  EXPECT_FALSE(fs::exists(dir.path() / "record"));

  FinanceRun<RecordingDevice> twice;
  twice.run("m\r\r");
  EXPECT_EQ(twice.device.released, 2) << "a second Enter tries again";
  EXPECT_EQ(twice.bells(), 0);
}

INSTANTIATE_TEST_SUITE_P(Menu, HandOverFails, ::testing::ValuesIn(kFailedStarts),
                         [](const auto& info) { return std::string(info.param.name); });

std::string readAll(const fs::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// exec replaces the process, so the program runs in a child; the script
// records that it ran, with no arguments, after the terminal was handed back.
TEST(HandOver, StartsVXFromTheCurrentDirectoryInPlace) {
  TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  writeFile(dir.path() / "VX", kRecordingScript, kExecutable);

  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    if (::chdir(dir.path().c_str()) == 0) {
      FinanceRun<RecordingDevice> run;
      run.device.record = dir.path() / "record";
      run.run("M\r");
    }
    ::_exit(97);  // only if VX did not take this process's place
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "VX's own exit status";
  EXPECT_EQ(readAll(dir.path() / "record"), "released\nargs=0 name=VX\n");
}

}  // namespace
}  // namespace finance_test
