#pragma once
#include <iosfwd>
#include <string>
#include <vector>

// brimvault-save: the missions file for QA and support.
//   check FILE            exit 0 for a valid missions file, else why and exit 1
//   dump FILE [--records] the saved state as JSON; --records adds the file's records
//   write FILE            the same JSON from standard input, written as the game writes it
// A bad command line exits 2.
namespace save_tool {

int RunSaveTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace save_tool
