// dawntab and the user's own files: the chart set-up named by --config, else
// the user's DAWNTAB.CFG, else the bundled one; the user's own CITIES.DAT.

#include "chartrun.h"

#include <cstdio>
#include <iterator>

namespace {

using chartrun::ChartDir;
using chartrun::driverline;
using chartrun::kBanner;
using chartrun::RunResult;
namespace fs = std::filesystem;

// A chart set-up whose one heading says which file it is.
std::string setup(const std::string& heading) {
  return "000 M 4 C 1 1 / :\r\nC24 R8 S8\r\n" + heading + "\r\n";
}
std::string cityline(std::string name, const char* coords) {
  name.resize(24, ' ');
  return name + coords + "\n";
}

class ChartUserFiles : public ChartDir {
 protected:
  void writeuser(const fs::path& path, const std::string& content) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
  }
  // The chart's first line: the heading of the set-up in use.
  std::string heading(const RunResult& r) { return r.out.substr(0, r.out.find('\n')); }
};

TEST_F(ChartUserFiles, ChartSetUpSearchOrder) {
  write("TEST.DRV", driverline("Chicago IL", "06/21/1993"));
  write("OWN.CFG", setup("OWN"));
  struct Case {
    const char* what;
    bool beside, user;
    std::vector<std::string> args;
    std::string want;  // the heading, or the message
  } cases[] = {
      {"beside only", true, false, {"TEST.DRV"}, "BESIDE"},
      {"the user's before the one beside", true, true, {"TEST.DRV"}, "USER"},
      {"the user's alone", false, true, {"TEST.DRV"}, "USER"},
      {"--config before both", true, true, {"--config", "OWN.CFG", "TEST.DRV"}, "OWN"},
      {"--config after the driver file", true, true, {"TEST.DRV", "--config", "OWN.CFG"}, "OWN"},
      {"--config=FILE", true, true, {"--config=OWN.CFG", "TEST.DRV"}, "OWN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    remove("DAWNTAB.CFG");
    fs::remove_all(userConfig_);
    if (c.beside) write("DAWNTAB.CFG", setup("BESIDE"));
    if (c.user) writeuser(userConfig_ / "DAWNTAB.CFG", setup("USER"));
    RunResult r = run(c.args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(heading(r), c.want);
  }
}

TEST_F(ChartUserFiles, ConfigOptionFailures) {
  write("DAWNTAB.CFG", setup("BESIDE"));
  write("TEST.DRV", driverline("Chicago IL", "06/21/1993"));
  RunResult missing = run({"--config", "nothere.cfg", "TEST.DRV"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.err, kBanner + "Missing File: nothere.cfg.\r\n");
  EXPECT_EQ(missing.out, "");
  // Without its file, or without a driver file: the usage text.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"TEST.DRV", "--config"}, {"--config", "TEST.DRV"}}) {
    RunResult usage = run(args);
    EXPECT_EQ(usage.exitCode, 1);
    EXPECT_NE(usage.err.find("Usage:"), std::string::npos) << usage.err;
    EXPECT_EQ(usage.out, "");
  }
  // A bad user's set-up is checked like the bundled one.
  writeuser(userConfig_ / "DAWNTAB.CFG", "000 m 4 C 1 1 / :\r\n");
  RunResult bad = run({"TEST.DRV"});
  EXPECT_EQ(bad.err, kBanner + "Invalid Date Type in CFG\r\n");
}

// The user's cities join the bundled ones; under a bundled city's name the
// user's is found. Each is checked against the bundled city of the same
// coordinates.
TEST_F(ChartUserFiles, UsersOwnPlacesAreCharted) {
  write("DAWNTAB.CFG", "000 M 4 C 1 1 / :\r\nR8 S8\r\n");
  auto chart = [&](const std::string& city) {
    write("TEST.DRV", driverline(city, "06/21/1993"));
    RunResult r = run({"TEST.DRV"});
    EXPECT_EQ(r.exitCode, 0) << city << ": " << r.err;
    return r.out;
  };
  const std::string chicago = chart("Chicago IL");
  const std::string london = chart("London GB");
  ASSERT_NE(chicago, london);

  writeuser(userData_ / "CITIES.DAT", "* my own places\n" +
                                          cityline("Home Town", "N41 52 W 87 38 CST Y    ") +
                                          cityline("london gb", "N41 52 W 87 38 CST Y    "));
  EXPECT_EQ(chart("Home Town"), chicago) << "a city of the user's alone";
  EXPECT_EQ(chart("London GB"), chicago) << "the user's London comes first";
  EXPECT_EQ(chart("Chicago IL"), chicago) << "the bundled cities stay";

  writeuser(userData_ / "CITIES.DAT", cityline("Nowhere", "X41 52 W 87 38 CST Y    "));
  write("TEST.DRV", driverline("Chicago IL", "06/21/1993"));
  RunResult bad = run({"TEST.DRV"});
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_EQ(bad.err, kBanner + "Invalid File: " + (userData_ / "CITIES.DAT").string() + "\r\n");
}

// The latitude --csv gives for a city, as written; the message when the run fails.
std::string csvlatitude(const RunResult& r) {
  if (r.exitCode != 0) return r.err;
  std::string header = r.out.substr(0, r.out.find('\n'));
  std::string row = r.out.substr(header.size() + 1);
  int column = 0;
  for (size_t at = 0; header.compare(at, 9, "latitude,") != 0; at = header.find(',', at) + 1)
    ++column;
  size_t at = 0;
  for (int i = 0; i < column; ++i) at = row.find(',', at) + 1;
  return row.substr(at, row.find(',', at) - at);
}

// The user's own file is read in whole lines: the tail of a long comment is
// no record (it would move Chicago IL), and the tail of a long record is
// skipped. The bundled file keeps its pieces of 81 bytes, each a line.
TEST_F(ChartUserFiles, ALongLineOfTheOwnPlacesIsOneLine) {
  write("DAWNTAB.CFG", "000 M 4 C 1 1 / :\r\nR8 S8\r\n");
  const std::string tail = cityline("Chicago IL", "N10 00 W 10 00 CST Y    ");
  const std::string comment = "*" + std::string(80, '-') + tail;
  writeuser(userData_ / "CITIES.DAT", comment + "Home Town               N35 28 W 97 31 CST Y    " +
                                          std::string(90, 'x') + "\n");
  auto latitude = [&](const char* city) {
    return csvlatitude(run({"--city", city, "--from", "2026-03-20", "--csv"}));
  };
  EXPECT_EQ(latitude("Chicago IL"), "41.8667");
  EXPECT_EQ(latitude("Home Town"), "35.4667");

  fs::remove(userData_ / "CITIES.DAT");
  std::ifstream bundled(dir_ / "CITIES.DAT", std::ios::binary);
  std::string cities((std::istreambuf_iterator<char>(bundled)), {});
  write("CITIES.DAT", comment + cities);
  EXPECT_EQ(latitude("Chicago IL"), "10.0") << "a piece of the bundled file is a line";
}

// The user's places are not cut at the bundled file's 2,674 cities; past
// the table's own limit the ones left out are named with the user's file.
TEST_F(ChartUserFiles, OwnPlacesBeyondTheBundledLimitAreAllTaken) {
  write("DAWNTAB.CFG", "000 M 4 C 1 1 / :\r\nR8 S8\r\n");
  auto places = [](int count) {
    std::string text;
    char name[24];
    for (int i = 0; i < count; ++i) {
      std::snprintf(name, sizeof name, "Place %05d", i);
      text += cityline(name, "N41 52 W 87 38 CST Y    ");
    }
    return text;
  };
  const std::string file = (userData_ / "CITIES.DAT").string();
  writeuser(file, places(4000));
  RunResult last = run({"--city", "Place 03999", "--from", "2026-03-20", "--csv"});
  EXPECT_EQ(last.exitCode, 0) << last.err;
  EXPECT_EQ(last.err, "");
  EXPECT_EQ(csvlatitude(last), "41.8667");

  RunResult none = run({"--city", "Place 04000", "--csv"});
  EXPECT_EQ(none.exitCode, 2);
  // The own file is named; the nearest names follow.
  EXPECT_EQ(
      none.err.rfind(
          "dawntab: --city: 'Place 04000' is not in CITIES.DAT or " + file + "; did you mean ", 0),
      0u)
      << none.err;

  writeuser(file, places(30002));
  RunResult full = run({"--city", "Place 29999", "--from", "2026-03-20", "--csv"});
  EXPECT_EQ(full.exitCode, 0) << full.err;
  EXPECT_EQ(full.err, "Warning: 2 cities not loaded from " + file +
                          ": the table is full (30000 cities).\r\n");
  RunResult cut = run({"--city", "Place 30000", "--csv"});
  EXPECT_EQ(cut.exitCode, 2);
  EXPECT_NE(cut.err.find("Warning: 2 cities not loaded from " + file), std::string::npos);
}

// An installed copy: the program in bin/, the data in share/dawnix/bundled/.
TEST_F(ChartUserFiles, InstalledCopyFindsItsDataInTheShareDirectory) {
  write("DAWNTAB.CFG", "000 M 4 C 1 1 / :\r\nR8 S8\r\n");
  write("TEST.DRV", driverline("Chicago IL", "06/21/1993"));
  RunResult beside = run({"TEST.DRV"});
  ASSERT_EQ(beside.exitCode, 0) << beside.err;

  fs::create_directories(dir_ / "prefix" / "bin");
  const fs::path share = dir_ / "prefix" / "share" / "dawnix" / "bundled";
  fs::create_directories(share);
  for (const char* name : {"CITIES.DAT", "TIMEZONE.DAT", "DAWNTAB.CFG"})
    fs::rename(dir_ / name, share / name);
  fs::rename(dir_ / "dawntab", dir_ / "prefix" / "bin" / "dawntab");
  // Started through a link elsewhere: the real path counts.
  fs::create_symlink(dir_ / "prefix" / "bin" / "dawntab", dir_ / "dawntab");
  RunResult installed = run({"TEST.DRV"});
  EXPECT_EQ(installed.exitCode, 0) << installed.err;
  EXPECT_EQ(installed.out, beside.out);
}

}  // namespace
