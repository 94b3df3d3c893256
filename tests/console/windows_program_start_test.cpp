// Starting VX on Windows: VX.EXE, VX.COM, then VX.BAT from the current
// folder, waited for, its exit status ending this program; none there, the
// console taken back and File not found. Runs under wine.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>

#include "console/failure.hpp"
#include "console/program_start.hpp"
#include "console/script_device.hpp"

namespace console {
namespace {

namespace fs = std::filesystem;

class RecordingDevice : public ScriptDevice {
 public:
  void releaseTerminal() override { ++released; }
  void reclaimTerminal() override { ++reclaimed; }

  int released = 0;
  int reclaimed = 0;
};

// A fresh folder made the current one for the test, removed afterwards.
class InFreshFolder {
 public:
  InFreshFolder()
      : previous_(fs::current_path()),
        path_(fs::temp_directory_path() /
              ("vx-start-" + std::to_string(GetCurrentProcessId()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    fs::create_directories(path_);
    fs::current_path(path_);
  }
  ~InFreshFolder() {
    fs::current_path(previous_);
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }

 private:
  fs::path previous_;
  fs::path path_;
};

void write(const char* name, const char* text) {
  std::ofstream(name, std::ios::binary) << text;
}

// The status of the program's end, or the failure's number negated.
int outcomeOfStart(RecordingDevice& device) {
  const Screen screen;
  try {
    startProgram(device, screen, "VX");
  } catch (const ProgramEnd& end) {
    return end.status;
  } catch (const Failure& failure) {
    return -failure.number();
  }
  ADD_FAILURE() << "startProgram returned";
  return 0;
}

TEST(WindowsProgramStart, BatchFileRunsAndItsStatusEndsTheProgram) {
  const InFreshFolder folder;
  write("VX.BAT", "@exit 7\r\n");
  RecordingDevice device;
  EXPECT_EQ(outcomeOfStart(device), 7);
  EXPECT_EQ(device.released, 1);
  EXPECT_EQ(device.reclaimed, 0);
}

TEST(WindowsProgramStart, NoProgramIsFileNotFoundWithTheConsoleKept) {
  const InFreshFolder folder;
  write("VX", "not a program\r\n");  // a bare name is never run
  RecordingDevice device;
  EXPECT_EQ(outcomeOfStart(device), -kFileNotFound);
  EXPECT_EQ(device.released, 0);
}

TEST(WindowsProgramStart, ComComesBeforeBatAndANonProgramIsAnAccessError) {
  const InFreshFolder folder;
  write("VX.COM", "not a program");
  write("VX.BAT", "@exit 7\r\n");
  RecordingDevice device;
  EXPECT_EQ(outcomeOfStart(device), -kPathFileAccessError);
  EXPECT_EQ(device.released, 1);
  EXPECT_EQ(device.reclaimed, 1);
}

}  // namespace
}  // namespace console
