// Starting another program on Windows, which cannot replace a running
// process: the program is started on the same console, waited for, and
// its exit status becomes this program's.
#include "console/program_start.hpp"

#include <windows.h>

#include <array>
#include <cstdio>
#include <optional>
#include <string>

#include "console/failure.hpp"
#include "windows/console_hold.hpp"

namespace console {
namespace {

struct StartError {
  DWORD error;  // GetLastError() of the failed start
  int number;
  const char* text;
};

// The file is there by then, so any other error (no access, not a program,
// no loader for its kind: wine reports a DOS program's as a file not found)
// is an access error.
constexpr StartError kStartErrors[] = {
    {ERROR_NOT_ENOUGH_MEMORY, kOutOfMemory, "Out of memory"},
    {ERROR_OUTOFMEMORY, kOutOfMemory, "Out of memory"},
};

Failure startFailure(DWORD error) {
  for (const StartError& entry : kStartErrors) {
    if (entry.error == error) return Failure(entry.number, entry.text);
  }
  return Failure(kPathFileAccessError, "Path/File access error");
}

// What a bare program name stands for, in the order the PC looked.
constexpr std::array<const char*, 3> kExtensions = {".EXE", ".COM", ".BAT"};

bool isFile(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The program file in the current folder, or none.
std::optional<std::string> programFile(const std::string& path) {
  for (const char* extension : kExtensions) {
    if (isFile(path + extension)) return path + extension;
  }
  return std::nullopt;
}

bool isBatchFile(const std::string& file) {
  return file.size() > 4 &&
         CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, file.c_str() + file.size() - 4, 4,
                        ".BAT", 4) == CSTR_EQUAL;
}

// Starts `file` with no arguments (a batch file through the command
// interpreter) and waits for it; its exit status, or the start's error.
DWORD runAndWait(const std::string& file, DWORD& status) {
  const std::string here = ".\\" + file;
  std::string commandLine =
      isBatchFile(file) ? "cmd.exe /d /c \"" + here + "\"" : "\"" + here + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  const char* application = isBatchFile(file) ? nullptr : here.c_str();
  if (!CreateProcessA(application, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    return GetLastError();
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return ERROR_SUCCESS;
}

}  // namespace

void startProgram(Device& device, const Screen& screen, const std::string& path) {
  device.present(screen);
  const std::optional<std::string> file = programFile(path);
  if (!file) throw Failure(kFileNotFound, "File not found");
  device.releaseTerminal();
  std::fflush(nullptr);
  windows::hold::lend(true);
  DWORD status = 0;
  const DWORD error = runAndWait(*file, status);
  windows::hold::lend(false);
  if (error == ERROR_SUCCESS) throw ProgramEnd{static_cast<int>(status)};
  device.reclaimTerminal();
  throw startFailure(error);
}

}  // namespace console
