/*
 * Passes the arguments after the program name and the standard streams to RunSaveTool, whose
 * result becomes the exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "hosts/save/SaveCommands.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return save_tool::RunSaveTool(args, std::cin, std::cout, std::cerr);
}
