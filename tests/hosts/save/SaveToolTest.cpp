// brimvault-save end to end: the real executable on real files, as QA and support run it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

#include "progress/MissionsFile.h"
#include "support/TempFolder.h"

// The storage tests' .NET oracle driver, built into this program too.
#include "engine/storage/NrbfOracleRunner.cpp"
#include "engine/storage/NrbfTestSupport.cpp"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// What one call of the tool gave back. A status of -1 means the command did not exit normally, so
// it can never pass for one of the exit codes the tests expect.
struct Result {
  int status = -1;
  std::string out;
  std::string err;
};

class SaveTool : public ::testing::Test {
 protected:

  // The tool is looked for beside the headless executable, whose path is compiled in, so both
  // programs have to be built into the same folder.
  static fs::path Tool() { return fs::path(BRIMVAULT_HEADLESS_EXE).parent_path() / "brimvault-save"; }

  // The command goes through the shell with its arguments unquoted, so a path with a space in it
  // would split in two. Input and errors pass through files in the test's folder, which leaves the
  // pipe to standard output alone: reading it to its end cannot stall on a tool that first fills
  // its error stream. Each call overwrites both files.
  Result Run(const std::string& args, const std::string& input = "") {
    const fs::path in = dir / "stdin.txt", err = dir / "stderr.txt";
    // The unnamed stream closes at the end of this statement, so the input is on disk before the
    // shell opens it.
    std::ofstream(in, std::ios::binary) << input;
    // a tool that hangs on what it is given fails the test rather than stopping it
    const std::string command =
        "timeout 60 " + Tool().string() + " " + args + " <" + in.string() + " 2>" + err.string();
    Result r;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) r.out.append(buffer, got);
    const int status = pclose(pipe);
    // When the time limit strikes, timeout itself exits with 124, which matches none of the 0, 1
    // and 2 the tests ask for.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream e(err);
    r.err.assign(std::istreambuf_iterator<char>(e), std::istreambuf_iterator<char>());
    return r;
  }

  fs::path Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const fs::path path = dir / name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
  }

  TempFolder folder{"save"};
  // Initialised from folder, so it has to stay declared after it.
  const fs::path dir = folder.path();
};

// The third line has no steps: it must come through as an empty line, neither dropped nor turned
// into null.
const std::vector<Missions> state = {
    Missions{{{true, 500}, {false, 120}, {false, 0}}},
    Missions{{{true, 5}, {true, 10}, {false, 7}}},
    Missions{},
};

// The same three lines as the tool prints them. The tests compare it parsed, so spacing and the
// order of keys do not matter.
const char* const stateJson =
    R"({"lines":[[{"completed":true,"progress":500},{"completed":false,"progress":120},)"
    R"({"completed":false,"progress":0}],[{"completed":true,"progress":5},{"completed":true,"progress":10},)"
    R"({"completed":false,"progress":7}],[]]})";

TEST_F(SaveTool, ChecksAndDumpsTheGamesOwnFile) {
  ASSERT_TRUE(fs::exists(Tool())) << Tool();
  const fs::path file = Write("Brimvault.dat", MissionsFile::Write(state));
  const Result check = Run("check " + file.string());
  EXPECT_EQ(check.status, 0) << check.err;
  EXPECT_NE(check.out.find("3 lines"), std::string::npos) << check.out;

  const Result dump = Run("dump " + file.string());
  ASSERT_EQ(dump.status, 0) << dump.err;
  EXPECT_EQ(Json::parse(dump.out), Json::parse(stateJson));
}

// Comparing bytes is stricter than comparing dumps: the tool has to lay the file out just as
// MissionsFile does, spare slots and object ids included.
TEST_F(SaveTool, WriteTakesTheDumpBackToTheSameBytes) {
  const fs::path file = dir / "written.dat";
  const Result write = Run("write " + file.string(), stateJson);
  ASSERT_EQ(write.status, 0) << write.err;
  std::ifstream in(file, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(bytes, MissionsFile::Write(state));
  const Result dump = Run("dump " + file.string());
  EXPECT_EQ(Json::parse(dump.out), Json::parse(stateJson));
}

TEST_F(SaveTool, RecordsListTheObjectsWithTheirIds) {
  const fs::path file = Write("Brimvault.dat", MissionsFile::Write(state));
  const Result dump = Run("dump " + file.string() + " --records");
  ASSERT_EQ(dump.status, 0) << dump.err;
  const Json records = Json::parse(dump.out)["records"];
  ASSERT_TRUE(records.is_array());
  EXPECT_EQ(records.front()["record"], "SerializedStreamHeader");
  EXPECT_EQ(records[1]["record"], "BinaryLibrary");
  EXPECT_EQ(records[1]["libraryId"], 2);
  EXPECT_EQ(records[2]["objectId"], 1);
  EXPECT_EQ(records[3]["record"], "BinaryArray");
  EXPECT_EQ(records[3]["objectId"], 3);
  // Four elements for three lines: 4, 5 and 6 are the lines, the empty one too, and the null is
  // the unused slot of a list whose capacity is four.
  EXPECT_EQ(records[3]["elements"], Json::parse(R"([{"ref":4},{"ref":5},{"ref":6},null])"));
  EXPECT_EQ(records[4]["record"], "ClassWithMembersAndTypes");
  EXPECT_EQ(records[5]["record"], "ClassWithId");
  // A ClassWithId record takes its member layout from an earlier record of the same class, which
  // is why the full description at index 4 has to come first.
  EXPECT_EQ(records.back()["record"], "MessageEnd");
}

TEST_F(SaveTool, RefusesBrokenFilesAndBadInputWithAClearMessage) {
  std::vector<std::uint8_t> cut = MissionsFile::Write(state);
  // MessageEnd is a single byte, so losing five bytes also cuts into what stands before it, while
  // the header stays whole.
  cut.resize(cut.size() - 5);
  struct Case {
    std::string args;
    std::string input;
    int status;
    std::string message;
  };
  // Status 1 is for a file or input that is refused, 2 for a command line without its command or
  // file. Of the numbers too large, 4294967296 is 2^32, one past the largest unsigned 32-bit
  // value, and 18446744073709551615 is 2^64 - 1, which would turn into -1 and seem to fit if it
  // were read as a signed 64-bit number.
  const std::vector<Case> cases = {
      {"check " + (dir / "absent.dat").string(), "", 1, "cannot read the file"},
      {"check " + Write("cut.dat", cut).string(), "", 1, "not an object graph: offset"},
      {"dump " + Write("text.dat", {'{', '}'}).string(), "", 1, "not an object graph"},
      {"write " + (dir / "out.dat").string(), "not json", 1, "not JSON"},
      {"write " + (dir / "out.dat").string(), R"({"lines":[[{"completed":1,"progress":0}]]})", 1,
       "line 0 step 0: \"completed\" must be true or false"},
      {"write " + (dir / "out.dat").string(), R"({"lines":[[{"completed":true,"progress":4294967296}]]})", 1,
       "does not fit 32 bits"},
      {"write " + (dir / "out.dat").string(), R"({"lines":[[{"completed":true,"progress":18446744073709551615}]]})",
       1, "does not fit 32 bits"},
      // only a regular file is read: a pipe would block, a device never end, a folder is no save
      {"check " + (dir / "pipe").string(), "", 1, "cannot read the file: it is a named pipe, not a file"},
      {"check /dev/zero", "", 1, "cannot read the file: it is a device, not a file"},
      {"check " + (dir / "adir").string(), "", 1, "cannot read the file: it is a folder, not a file"},
      {"write " + (dir / "adir").string(), stateJson, 1, "is a folder, not a file"},
      // a rename would put a regular file in place of a device or a named pipe
      {"write " + (dir / "pipe").string(), stateJson, 1, "is a named pipe, not a file"},
      {"write " + (dir / "full").string(), stateJson, 1, "is a device, not a file"},
      {"", "", 2, "usage"},
      {"dump", "", 2, "usage"},
  };
  // The rows above only name the pipe, the folder and the device, so these have to be made before
  // the loop runs the tool on them.
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  fs::create_directory(dir / "adir");
  // A link in the test's own folder stands in for the device: a rename over it would replace the
  // link and leave the system's /dev/full alone.
  fs::create_symlink("/dev/full", dir / "full");
  for (const Case& c : cases) {
    const Result r = Run(c.args, c.input);
    EXPECT_EQ(r.status, c.status) << c.args;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
  }
  EXPECT_FALSE(fs::exists(dir / "out.dat")) << "bad input writes nothing";
  EXPECT_TRUE(fs::is_fifo(dir / "pipe"));
  // is_symlink looks at the link itself and is_character_file follows it, so together they show
  // that the link is still there and still leads to the device.
  EXPECT_TRUE(fs::is_symlink(dir / "full") && fs::is_character_file(dir / "full"));
  // Only the file name is searched, so a folder path that happens to contain .tmp does not count.
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << "a failed write left " << entry.path();
}

// Help that was asked for goes to standard output with status 0, unlike the usage message for an
// incomplete command, which goes to the error stream with status 2.
TEST_F(SaveTool, HelpPrintsTheCommandsAndExitsZero) {
  for (const char* help : {"--help", "-h"}) {
    const Result r = Run(help);
    EXPECT_EQ(r.status, 0) << help << ": " << r.err;
    for (const char* command : {"check FILE", "dump FILE [--records]", "write FILE"})
      EXPECT_NE(r.out.find(command), std::string::npos) << help << ": " << r.out;
    EXPECT_EQ(r.err, "") << help;
  }
}

TEST_F(SaveTool, AcceptsAFileWrittenByDotNet) {
  std::string why;
  const std::optional<NrbfOracleRunner> oracle = NrbfOracleRunner::Start(&why);
  if (!oracle) GTEST_SKIP() << "no .NET oracle: " << why;
  const fs::path listing = dir / "listing.txt", file = dir / "mono.dat";
  // One text line for each mission line: t or f for completed, then the progress, and a dash for a
  // line without steps. Capacity 8 differs from the 4 of the game's own file, so the dump must not
  // depend on how many spare slots the list has.
  std::ofstream(listing) << "capacity 8\nt500 f120 f0\nt5 t10 f7\n-\n";
  const auto written = oracle->Run({"write-missions", file.string(), listing.string()});
  ASSERT_EQ(written.status, 0) << written.text;
  EXPECT_EQ(Run("check " + file.string()).status, 0);
  EXPECT_EQ(Json::parse(Run("dump " + file.string()).out), Json::parse(stateJson));

  // and what the tool writes, .NET reads
  const fs::path ours = dir / "ours.dat";
  ASSERT_EQ(Run("write " + ours.string(), stateJson).status, 0);
  const auto read = oracle->Run({"read-missions", ours.string()});
  // The capacity is 4 here because the tool wrote this file: three lines and one spare slot.
  EXPECT_EQ(read.text, "capacity 4\nt500 f120 f0\nt5 t10 f7\n-\n");
  fs::remove_all(oracle->Scratch());
}

}  // namespace
