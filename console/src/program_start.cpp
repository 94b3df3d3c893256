/*
 * Replaces the running process with the program at path, after presenting the screen and releasing
 * the terminal. execv only returns on failure. When it does, the terminal is reclaimed and errno
 * is mapped through kStartErrors to a Failure, with access error for any errno not listed.
 */
#include "console/program_start.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "console/failure.hpp"

namespace console {
namespace {

struct StartError {
  int error;  // errno of the failed start
  int number;
  const char* text;
};

// Any other errno (no execute permission, not a program, ...) is an access error.
constexpr StartError kStartErrors[] = {
    {ENOENT, kFileNotFound, "File not found"},       {ENOTDIR, kFileNotFound, "File not found"},
    {ENAMETOOLONG, kFileNotFound, "File not found"}, {ELOOP, kFileNotFound, "File not found"},
    {ENOMEM, kOutOfMemory, "Out of memory"},         {E2BIG, kOutOfMemory, "Out of memory"},
};

Failure startFailure(int error) {
  for (const StartError& entry : kStartErrors) {
    if (entry.error == error) return Failure(entry.number, entry.text);
  }
  return Failure(kPathFileAccessError, "Path/File access error");
}

}  // namespace

void startProgram(Device& device, const Screen& screen, const std::string& path) {
  device.present(screen);
  device.releaseTerminal();
  // Buffered stdio output would be lost once the process image is replaced, so all streams are
  // flushed first.
  std::fflush(nullptr);
  char* const argv[] = {const_cast<char*>(path.c_str()), nullptr};
  ::execv(path.c_str(), argv);
  // errno is copied before reclaimTerminal, whose own calls may change it.
  const int error = errno;
  device.reclaimTerminal();
  throw startFailure(error);
}

}  // namespace console
