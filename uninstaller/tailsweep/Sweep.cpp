/*
 * Splits a parameter string into arguments and, given exactly a file and a folder, waits, deletes
 * the file and then removes the folder.
 */
#include "uninstaller/tailsweep/Sweep.h"

namespace tonvex::tailsweep {

std::vector<std::u16string> SplitArguments(std::u16string_view parameters) {
  std::vector<std::u16string> arguments;
  std::u16string current;
  bool quoted = false;
  bool any = false;
  for (char16_t c : parameters) {
    // The quote itself is dropped but still sets any, so "" yields an empty argument while a run
    // of spaces yields none.
    if (c == u'"') {
      quoted = !quoted;
      any = true;
    } else if (c == u' ' && !quoted) {
      if (any) arguments.push_back(std::move(current));
      current.clear();
      any = false;
    } else {
      current.push_back(c);
      any = true;
    }
  }
  if (any) arguments.push_back(std::move(current));
  return arguments;
}

int32_t Sweep(Environment& environment, Files& files, const std::vector<std::u16string>& arguments) {
  if (arguments.size() != 2) return 0;
  environment.Sleep(kSweepWaitMs);
  files.DeleteFile(arguments[0]);
  files.RemoveFolder(arguments[1]);
  return 0;
}

}  // namespace tonvex::tailsweep
