/*
 * Applies the memory settings first, then passes the arguments, without the program name, to
 * CommandLine::Run.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "platform/core/MemorySettings.h"

int main(int argc, char** argv) {
  ts::MemorySettings::Apply();
  std::vector<std::string> args(argv + 1, argv + argc);
  return ts::CommandLine::Run(args, std::cout, std::cerr);
}
