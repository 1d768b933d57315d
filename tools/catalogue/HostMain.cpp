// The catalogue tool on the Linux host: encryption through the simulated
// machine's provider, which gives the same codes as the Windows one.

#include <filesystem>
#include <fstream>
#include <iostream>

#include "platform/Text.h"
#include "platform/sim/SimMachine.h"
#include "tools/catalogue/CatalogueTool.h"

int main(int argc, char** argv) {
  std::vector<std::u16string> args;
  for (int i = 1; i < argc; ++i) args.push_back(tonvex::FromUtf8(argv[i]));
  tonvex::sim::SimMachine machine;
  const auto writeFile = [](const std::u16string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream file(std::filesystem::path(tonvex::ToUtf8(path)), std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file.flush());
  };
  return tonvex::tools::RunCatalogueTool(machine.Platform(), args, std::cout, std::cerr, writeFile);
}
