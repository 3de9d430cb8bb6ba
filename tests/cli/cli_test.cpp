// The command line's edges: its progress sink's cancel contract, and how
// `config set` and `crawl` treat a settings file they cannot keep whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/console_progress.h"
#include "cli/help.h"
#include "cli/server_options.h"
#include "os/os.h"
#include "os/socket.h"
#include "os/text.h"
#include "programme/guide_page.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/temp_folder.h"
#include "tests/xmltv/xmltv_samples.h"

namespace {

bool gCancelled = false;
bool cancelFlag() { return gCancelled; }

TEST(ConsoleProgressTest, AfterACancelOnlyReportErrorAndFlushBytesAnswerAsBefore) {
  ConsoleProgress progress(cancelFlag);
  for (bool cancelled : {false, true}) {
    SCOPED_TRACE(cancelled);
    gCancelled = cancelled;
    EXPECT_EQ(!cancelled, progress.setFileTotal(2));
    EXPECT_EQ(!cancelled, progress.beginFile("12/06 05:00-"));
    EXPECT_EQ(!cancelled, progress.setByteTotal(-1));
    EXPECT_EQ(!cancelled, progress.addBytes(1));
    EXPECT_EQ(cancelled ? 0 : 700, progress.addByteRun(700));
    EXPECT_EQ(!cancelled, progress.showStatus("status"));
    EXPECT_FALSE(progress.reportError("error"));
    EXPECT_TRUE(progress.flushBytes());
  }
  gCancelled = false;
}

class CliSettingsTest : public ::testing::Test {
 protected:
  int run(std::vector<std::string> args) {
    args.insert(args.begin(), {"--ini", path});
    return runCli(args);
  }

  TempFolder folder;
  std::string path = folder.file("Rokuban.ini");
};

TEST_F(CliSettingsTest, ConfigSetRefusesALineBreakAndLeavesTheFileAlone) {
  const std::string file = "[_config]\r\narea=tokyo\r\ntvguidepass=p\r\n";
  writeWholeFile(path, file);
  for (const char* value : {"tokyo\n[x", "osaka\r"}) {
    EXPECT_EQ(2, run({"config", "set", "area", value}));
    EXPECT_EQ(file, readWholeFile(path));
  }
  EXPECT_EQ(0, run({"config", "set", "area", "osaka"}));
  EXPECT_EQ("[_config]\r\narea=osaka\r\ntvguidepass=p\r\n", readWholeFile(path));
}

// The keys the crawl names its files with, 25 the slot after midnight; any
// other hour, or a day the month lacks, is wrong usage.
TEST_F(CliSettingsTest, ParsePageTakesTheSlotKeysOfTheCrawl) {
  GuidePage page(25);
  PageProgramme news;
  news.channel = page.addChannel("CH8");
  news.title = "News";
  page.addProgramme(news);
  const std::string file = folder.file("page.htm");
  writeWholeFile(file, page.eucJp());
  const struct {
    const char* key;
    int exitCode;
  } cases[] = {{"120925", 0}, {"120905", 0}, {"022925", 0}, {"120900", 2}, {"120923", 2},
               {"120999", 2}, {"120926", 2}, {"023025", 2}, {"130925", 2}};
  for (const auto& c : cases) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(c.exitCode, run({"parse-page", file, "--key", c.key, "--json"})) << c.key;
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    if (c.exitCode == 0) {
      EXPECT_EQ(0u, out.find(std::string("{\"key\": ") + std::to_string(std::atoi(c.key)) + ",")) << out;
    } else {
      EXPECT_NE(std::string::npos, err.find(std::string("--key '") + c.key + "'")) << err;
    }
  }
}

TEST_F(CliSettingsTest, AFileNotReadWholeIsKeptAndTheExitCodeSaysSo) {
  const std::string cut = "[_config]\r\narea=tokyo\r\n[\r\ntvguidepass=p\r\n";
  writeWholeFile(path, cut);
  EXPECT_EQ(1, run({"config", "set", "area", "osaka"}));
  EXPECT_EQ("[_config]\r\narea=osaka\r\n", readWholeFile(path));
  EXPECT_EQ(cut, readWholeFile(path + ".bak"));

  // A crawl that changed nothing leaves the file as it is; a cache directory
  // under a missing parent ends it at once.
  const std::string noCache = "[_config]\r\ndirectory=" + folder.file("missing/child") + "\r\n[\r\n";
  writeWholeFile(path, noCache);
  EXPECT_EQ(1, run({"crawl", "--days", "0"}));
  EXPECT_EQ(noCache, readWholeFile(path));
  EXPECT_EQ(-1, os::fileAttributes(path + ".bak1"));
}

// A watch list typed into a UTF-8 file is the list the command line keeps.
TEST_F(CliSettingsTest, AWatchEntryOfAUtf8FileMatchesTheSameWordTyped) {
  const std::string news = "\xE3\x83\x8B\xE3\x83\xA5\xE3\x83\xBC\xE3\x82\xB9";  // ニュース in UTF-8
  writeWholeFile(path, "[watch]\n1=" + news + "\n");
#ifdef _WIN32
  const std::string typed = os::utf8ToCp932(news);  // Windows hands arguments over in the ANSI code page
#else
  const std::string typed = news;
#endif
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(1, run({"--quiet", "watch", "add", typed}));
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(std::string::npos, err.find("entry 1 is already")) << err;
  EXPECT_NE(std::string::npos, err.find("the next save writes it in Shift-JIS")) << err;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(0, run({"--quiet", "watch", "add", "x"}));
  ::testing::internal::GetCapturedStderr();
  SettingsStore saved;
  saved.load(path);
  EXPECT_FALSE(saved.wasUtf8());
  EXPECT_EQ(os::utf8ToCp932(news), saved.getString("watch", "1", nullptr));
}

// A crawl of the placeholder guide service is not tried: it points at a
// guide source at once. A proxy cannot answer for the placeholder either.
TEST_F(CliSettingsTest, ACrawlOfThePlaceholderServiceSaysHowToSetAGuideSource) {
  const os::SocketHandle closed = os::listenTcp("127.0.0.1", 0, 1, nullptr);
  ASSERT_NE(os::kNoSocket, closed);
  const std::string port = std::to_string(os::boundPort(closed));
  os::closeSocket(closed);
  const std::string cache = "[_config]\r\ndirectory=" + folder.file("cache") + "\r\n";
  for (const auto& c : {std::make_pair("proxyserver=127.0.0.1\r\nproxyport=" + port, true),
                        std::make_pair("server=127.0.0.1\r\nport=" + port, false)}) {
    writeWholeFile(path, cache + c.first + "\r\n");
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(1, run({"--quiet", "crawl", "--days", "0", "--retries", "0"})) << c.first;
    ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(c.second, err.find("set xmltvsource, see README \"Your own guide\"") != std::string::npos) << err;
    EXPECT_EQ(c.second, err.find(":" + port) == std::string::npos) << "contacted: " << err;
  }
}

}  // namespace

namespace {

struct ArgumentCase {
  std::vector<std::string> args;
  int exitCode;
  const char* said;  // on stderr, or on stdout for exit code 0
};

TEST_F(CliSettingsTest, ArgumentsAreCheckedBeforeAVerbRunsAndHelpGoesToStdout) {
  const ArgumentCase cases[] = {
      {{"-h"}, 0, "Verbs:"},
      {{"help", "crawl"}, 0, "--days"},
      {{"show", "--help"}, 0, "Example:"},
      {{"--version"}, 0, "rokuban-cli v"},
      {{"version"}, 0, "rokuban-cli v"},
      {{"nosuch"}, 2, "unknown verb 'nosuch'"},
      {{"--bogus"}, 2, "unknown option '--bogus'"},
      {{"crawl", "--days", "abc"}, 2, "--days wants a whole number, not 'abc'"},
      {{"crawl", "--days"}, 2, "--days needs a value"},
      {{"crawl", "--days=9"}, 2, "--days wants 0-6"},
      {{"crawl", "--fast"}, 2, "unknown option --fast"},
      {{"show", "--date", "2026-13-40"}, 2, "month 13 is not 1-12"},
      {{"show", "--date=2026-02-30"}, 2, "day 30 is not in that month"},
      {{"show", "--json", "--hour", "21"}, 2, "does not go with"},
      {{"parse-page", "page.htm", "--key", "999999"}, 2, "--key '999999'"},
      {{"parse-page", "page.htm"}, 2, "nothing to do"},
      {{"config", "--show-secrets=1"}, 2, "--show-secrets takes no value"},
      {{"search", "--json", "--ics", "x"}, 2, "one at a time"},
      {{"search", "-x", "--time", "25:00-01:00"}, 2, "not a time window"},  // -x: a word to leave out
      {{"crawl", "-x"}, 2, "unknown option -x"},
      {{"search", "--weekday", "funday", "x"}, 2, "'funday' is not a list of weekdays"},
      {{"watch", "add", "--regex", "a("}, 2, "invalid regular expression 'a('"},
      {{"watch", "remove", "x"}, 2, "usage:"},
      {{"watch", "forget"}, 2, "usage:"},
  };
  for (const ArgumentCase& c : cases) {
    SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int exitCode = run(c.args);
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(c.exitCode, exitCode);
    EXPECT_NE(std::string::npos, (c.exitCode == 0 ? out : err).find(c.said)) << out << err;
  }
  EXPECT_EQ(-1, os::fileAttributes(path));  // none of them wrote the settings file
}

TEST_F(CliSettingsTest, ACrawlFromAnXmltvSourceNeverAsksTheGuideService) {
  LoopbackHttpServer guideService;
  writeWholeFile(folder.file("guide.xml"), kGrabberDocument);  // the broadcast day of 8 December
  writeWholeFile(path, "[_config]\r\ndirectory=" + folder.file("cache") + "\r\nxmltvsource=" +
                           folder.file("guide.xml") + "\r\nserver=127.0.0.1\r\nport=" +
                           std::to_string(guideService.port()) + "\r\nrefreshhours=1\r\n");
  std::vector<std::string> crawl = {"--quiet", "crawl", "--days", "0", "--retries", "0", "--now", "2026-12-08 12:00"};
  for (int round = 0; round < 2; ++round) {
    ::testing::internal::CaptureStdout();
    const int exitCode = run(crawl);
    ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(0, exitCode);
    for (int hour = 5; hour <= 25; hour += 4) {  // stale tables: the refresh's turn
      const std::string table = folder.file("cache/1208" + std::to_string(hour / 10) + std::to_string(hour % 10) + "tb.tmp");
      ASSERT_TRUE(os::setFileModifiedTime(table, os::fileModifiedTime(table) - 7200));
    }
    crawl.insert(crawl.end(), {"--refresh", "1"});
  }
  EXPECT_TRUE(guideService.requests().empty());
}

// A server that drips its document (10 s in all) is left at --max-time.
TEST_F(CliSettingsTest, ImportXmltvFromADrippingServerEndsAtItsMaxTime) {
  LoopbackHttpServer dripping;
  // The head drips too: no read of it waits long enough for a time-out.
  dripping.drip("", httpResponse("HTTP/1.0 200 OK", {}, "") + std::string(kGrabberDocument).substr(0, 40), 250);
  writeWholeFile(path, "[_config]\r\ndirectory=" + folder.file("cache") + "\r\n");
  const std::string url = "http://127.0.0.1:" + std::to_string(dripping.port()) + "/guide.xml";
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  const std::uint64_t began = os::tickMilliseconds();
  const int exitCode = run({"--quiet", "import-xmltv", url, "--max-time", "1"});
  const std::uint64_t took = os::tickMilliseconds() - began;
  ::testing::internal::GetCapturedStdout();
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(1, exitCode);
  EXPECT_LT(took, 3000u);
  EXPECT_NE(std::string::npos, err.find("--max-time 1 s reached")) << err;
}

// Three programmes of 8 December 2026 in Japan time, for the watch list.
const char kWatchedDocument[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<tv>
  <channel id="one.example"><display-name>One</display-name></channel>
  <programme start="20261208200000 +0900" stop="20261208210000 +0900" channel="one.example">
    <title>夜のニュース News</title>
  </programme>
  <programme start="20261208210000 +0900" stop="20261208220000 +0900" channel="one.example">
    <title>Drama Sea</title>
  </programme>
  <programme start="20261208220000 +0900" stop="20261208230000 +0900" channel="one.example">
    <title>Movie</title>
  </programme>
</tv>
)";

TEST_F(CliSettingsTest, WatchCheckAndCrawlPrintEachNewMatchOnceUnderItsEntry) {
  writeWholeFile(folder.file("guide.xml"), kWatchedDocument);
  writeWholeFile(path, "[_config]\r\ndirectory=" + folder.file("cache") + "\r\nxmltvsource=" + folder.file("guide.xml") + "\r\n");
  const std::vector<std::string> at = {"--now", "2026-12-08 12:00"};
  auto output = [&](std::vector<std::string> args, int exitCode) {
    args.insert(args.end(), at.begin(), at.end());
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(exitCode, run(args)) << args[0];
    return ::testing::internal::GetCapturedStdout();
  };
  EXPECT_EQ("result 6\n", output({"--quiet", "crawl", "--days", "0"}, 0));  // no entries: as before
  ASSERT_EQ(0, run({"--quiet", "watch", "add", "News"}));
  ASSERT_EQ(0, run({"--quiet", "watch", "add", "Sea"}));
#ifndef _WIN32
  // Each new match gets the command; the first one failing does not stop
  // the second, and only the second is remembered as announced.
  const std::string env = folder.file("env.txt");
  ::testing::internal::CaptureStderr();
  const std::string command = "printf '%s|%s|%s|%s|%s\\n' \"$ROKUBAN_ENTRY\" \"$ROKUBAN_QUERY\" \"$ROKUBAN_TITLE\" "
                              "\"$ROKUBAN_START\" \"$ROKUBAN_END\" >>" + env + "; [ \"$ROKUBAN_ENTRY\" = 2 ]";
  EXPECT_EQ("watch 1: News\n12/08(\xE7\x81\xAB) 20:00-21:00 One \xE5\xA4\x9C\xE3\x81\xAE\xE3\x83\x8B\xE3\x83\xA5\xE3\x83\xBC\xE3\x82\xB9 News\n"
            "watch 2: Sea\n12/08(\xE7\x81\xAB) 21:00-22:00 One Drama Sea\n",
            output({"watch", "check", "--exec", command}, 1));
  EXPECT_NE(std::string::npos, ::testing::internal::GetCapturedStderr().find("failed with exit status 1 for 12/08"));
  EXPECT_EQ("1|News|\xE5\xA4\x9C\xE3\x81\xAE\xE3\x83\x8B\xE3\x83\xA5\xE3\x83\xBC\xE3\x82\xB9 News|"
            "2026-12-08T20:00:00+09:00|2026-12-08T21:00:00+09:00\n"
            "2|Sea|Drama Sea|2026-12-08T21:00:00+09:00|2026-12-08T22:00:00+09:00\n",
            readWholeFile(env));
#else
  output({"watch", "check"}, 0);
#endif
  // A crawl announces only what no check announced, before its result line.
  ASSERT_EQ(0, run({"--quiet", "watch", "add", "Movie"}));
#ifndef _WIN32
  const std::string retried = "watch 1: News\n12/08(\xE7\x81\xAB) 20:00-21:00 One \xE5\xA4\x9C\xE3\x81\xAE\xE3\x83\x8B\xE3\x83\xA5\xE3\x83\xBC\xE3\x82\xB9 News\n";
#else
  const std::string retried;
#endif
  EXPECT_EQ(retried + "watch 3: Movie\n12/08(\xE7\x81\xAB) 22:00-23:00 One Movie\nresult 6\n",
            output({"--quiet", "crawl", "--days", "0"}, 0));
  EXPECT_EQ("", output({"watch", "check"}, 1));

  const std::string json = output({"watch", "check", "--all", "--json"}, 0);
  EXPECT_EQ(0u, json.find("[\n{\"channel\": \"One\", \"channelId\": \"one.example\", \"start\": \"2026-12-08T20:00:00+09:00\""));
  EXPECT_NE(std::string::npos, json.find("\"flags\": [], \"watchEntry\": 3, \"watchQuery\": \"Movie\"}\n]\n")) << json;
  const std::string ics = output({"watch", "check", "--all", "--ics"}, 0);
  EXPECT_EQ(0u, ics.find("BEGIN:VCALENDAR\r\n"));
  EXPECT_NE(std::string::npos, ics.find("UID:one.example-20261208T2200@rokuban\r\n")) << ics;
  EXPECT_NE(std::string::npos, ics.find("DTSTAMP:20261208T030000Z\r\n")) << ics;
  EXPECT_EQ(2, run({"watch", "check", "--json", "--ics"}));

  // The film put back half an hour: a change, not a new match, and its
  // calendar event keeps its UID.
  std::string moved = kWatchedDocument;
  moved.replace(moved.find("start=\"20261208220000"), 21, "start=\"20261208223000");
  moved.replace(moved.find("stop=\"20261208230000"), 20, "stop=\"20261208233000");
  writeWholeFile(folder.file("guide.xml"), moved);
  EXPECT_EQ("watch moved 12/08(\xE7\x81\xAB) 22:00-23:00 One Movie -> 12/08(\xE7\x81\xAB) 22:30-23:30\nresult 6\n",
            output({"--quiet", "crawl", "--days", "0"}, 0));
  EXPECT_EQ("watch moved 12/08(\xE7\x81\xAB) 22:00-23:00 One Movie -> 12/08(\xE7\x81\xAB) 22:30-23:30\n",
            output({"watch", "check"}, 0));
  const std::string revised = output({"watch", "check", "--all", "--ics"}, 0);
  EXPECT_NE(std::string::npos,
            revised.find("UID:one.example-20261208T2200@rokuban\r\nDTSTAMP:20261208T030000Z\r\nSEQUENCE:1\r\n"
                         "LAST-MODIFIED:20261208T030000Z\r\nDTSTART:20261208T133000Z\r\n"))
      << revised;
}

#ifndef _WIN32
// A command that fails leaves its match to the next check, three tries in
// all; the last failure says it is given up.
TEST_F(CliSettingsTest, AFailedCommandIsTriedAgainAtTheNextChecksThreeTimesAtMost) {
  writeWholeFile(folder.file("guide.xml"), kWatchedDocument);
  writeWholeFile(path, "[_config]\r\ndirectory=" + folder.file("cache") + "\r\nxmltvsource=" + folder.file("guide.xml") + "\r\n");
  const std::vector<std::string> at = {"--now", "2026-12-08 12:00"};
  ::testing::internal::CaptureStdout();
  ASSERT_EQ(0, run({"--quiet", "crawl", "--days", "0", at[0], at[1]}));
  ASSERT_EQ(0, run({"--quiet", "watch", "add", "News"}));
  ASSERT_EQ(0, run({"--quiet", "watch", "add", "Sea"}));
  ::testing::internal::GetCapturedStdout();
  const std::string ran = folder.file("ran.txt");
  auto check = [&](const std::string& command) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    run({"watch", "check", "--exec", "echo \"$ROKUBAN_ENTRY\" >>" + ran + "; " + command, at[0], at[1]});
    ::testing::internal::GetCapturedStdout();
    return ::testing::internal::GetCapturedStderr();
  };
  const std::string gaveUp = "failed 3 times for 12/08";
  EXPECT_EQ(std::string::npos, check("exit 127").find(gaveUp));
  EXPECT_EQ(std::string::npos, check("[ \"$ROKUBAN_ENTRY\" = 2 ]").find(gaveUp));  // the mended one goes out
  EXPECT_NE(std::string::npos, check("exit 127").find(gaveUp + "(\xE7\x81\xAB) 20:00-21:00 One"));
  EXPECT_EQ("", check("exit 0"));
  EXPECT_EQ("1\n2\n1\n2\n1\n", readWholeFile(ran));
}
#endif

// 﨑 typed is the IBM row's character, an imported title holds its
// NEC-selected twin: the search reads both as one.
TEST_F(CliSettingsTest, AnImportedExtensionKanjiIsFoundAsTyped) {
  const std::string yamazaki = "\xE5\xB1\xB1\xEF\xA8\x91";  // 山﨑 in UTF-8
  std::string document = kWatchedDocument;
  document.replace(document.find("Movie"), 5, yamazaki + " Movie");
  writeWholeFile(folder.file("guide.xml"), document);
  writeWholeFile(path, "[_config]\r\ndirectory=" + folder.file("cache") + "\r\n");
#ifdef _WIN32
  const std::string typed = os::utf8ToCp932(yamazaki);
#else
  const std::string typed = yamazaki;
#endif
  ::testing::internal::CaptureStdout();
  ASSERT_EQ(0, run({"--quiet", "import-xmltv", folder.file("guide.xml"), "--from", "2026-12-08", "--days", "1"}));
  EXPECT_EQ(0, run({"search", "--from", "2026-12-08", "--days", "1", typed}));
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_NE(std::string::npos, out.find("22:00-23:00 One " + yamazaki + " Movie")) << out;
}

}  // namespace

namespace {

TEST(CliExitCodeTest, AnInterruptOutranksTheResult) {
  struct Case {
    int result, interruptCode, exitCode;
  };
  for (const Case& c : {Case{3, 0, 0}, Case{0, 0, 0}, Case{-1, 0, 1}, Case{-1, 130, 130}, Case{2, 143, 143}}) {
    EXPECT_EQ(c.exitCode, exitCodeFor(c.result, c.interruptCode)) << c.result << " " << c.interruptCode;
  }
}

TEST(ConsoleProgressTest, ALogGetsAFewLinesAndACancelEndsThem) {
  gCancelled = false;
  ConsoleProgress progress(cancelFlag);
  ::testing::internal::CaptureStderr();
  progress.setFileTotal(100);
  for (int i = 0; i < 100; ++i) {
    progress.beginFile("item");
    progress.showStatus("receiving");
  }
  for (int seconds = 30; seconds > 0; --seconds) progress.showStatus("retry in " + std::to_string(seconds) + "s");
  gCancelled = true;
  progress.showStatus("resume");
  progress.reportError("interrupted");
  const std::string log = ::testing::internal::GetCapturedStderr();
  gCancelled = false;
  // Tests run with stderr captured, never a terminal: items 1, 25, 50, 75 and 100.
  EXPECT_EQ(7, std::count(log.begin(), log.end(), '\n')) << log;
  EXPECT_EQ(std::string::npos, log.find("resume"));
}

}  // namespace

namespace {

TEST_F(CliSettingsTest, ConfigRefusesValuesOfTheWrongKindAndHidesSecrets) {
  const std::string file = "[_config]\r\ntvguidepass=p\r\ndirectory=" + folder.file("cache") +
                           "\r\nrecorder=http://me:pa:ss@127.0.0.1:8888/\r\n";
  writeWholeFile(path, file);
  const std::vector<std::vector<std::string>> refused = {
      {"recorder", "ftp://127.0.0.1/"}, {"tunerserver", "http://:40772"}, {"tunerserver", "http://host:99999"},
      {"port", "http"}, {"port", "70000"}, {"date", "7"}, {"area", "atlantis"}, {"autoclose", "yes"},
      {"downloadtime", "abc"}, {"downloadtime", "9abc"}, {"downloadtime", "2500"}, {"downloadtime", "12:60"},
      {"downloadtime", "1:2"}};
  for (const auto& setting : refused) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(2, run({"config", "set", setting[0], setting[1]}));
    EXPECT_NE(std::string::npos, ::testing::internal::GetCapturedStderr().find(setting[0])) << setting[0];
  }
  EXPECT_EQ(file, readWholeFile(path));

  struct Shown {
    std::vector<std::string> args;
    const char* said;
  };
  for (const Shown& c : {Shown{{"config"}, "tvguidepass=********\n"}, Shown{{"config", "--show-secrets"}, "tvguidepass=p\n"},
                         Shown{{"config", "get", "tvguidepass"}, "p\n"},
                         Shown{{"config"}, "tunerserver=\nrecorder=http://me:********@127.0.0.1:8888/\n"},
                         Shown{{"config", "--show-secrets"}, "recorder=http://me:pa:ss@127.0.0.1:8888/\n"}}) {
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(0, run(c.args));
    EXPECT_NE(std::string::npos, ::testing::internal::GetCapturedStdout().find(c.said)) << c.said;
  }
  // Reading verbs leave the cache folder uncreated and the file as it was.
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(1, run({"show", "--date", "today"}));
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(0, run({"config", "set", "port", "8080"}));
  EXPECT_EQ(-1, os::fileAttributes(folder.file("cache")));

  // A watch entry already on the list is refused, however it was typed.
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(0, run({"--quiet", "watch", "add", "--channel", "NHK", "news"}));
  EXPECT_EQ(1, run({"--quiet", "watch", "add", "news", "--channel=NHK"}));
  EXPECT_NE(std::string::npos, ::testing::internal::GetCapturedStderr().find("entry 1 is already"));
  SettingsStore watched;
  watched.load(path);
  EXPECT_EQ(1u, watched.section("watch").size());

  // A download time as people type it, kept in the one form the program reads.
  const std::vector<std::pair<std::string, int>> times = {{"09:00", 900}, {"0930", 930}, {"2359", 2359}, {"off", -1},
                                                          {"7:05", 705},  {"-1", -1}};
  for (const auto& time : times) {
    EXPECT_EQ(0, run({"config", "set", "downloadtime", time.first})) << time.first;
    SettingsStore saved;
    saved.load(path);
    EXPECT_EQ(time.second, saved.downloadTime()) << time.first;
  }
}

}  // namespace

namespace {

// The README's command reference is the help's own text, between its markers.
TEST_F(CliSettingsTest, TheServersRefuseAddressesThatMeanSomethingElseAndSayWhyListeningFails) {
  writeWholeFile(path, "[_config]\r\ndirectory=" + folder.file("cache") + "\r\n");
  std::string failure;
  const os::SocketHandle taken = os::listenTcp("127.0.0.1", 0, 8, &failure);
  ASSERT_NE(os::kNoSocket, taken) << failure;
  const std::string busy = std::to_string(os::boundPort(taken));
  for (const char* verb : {"guide-server", "sync-server"}) {
    for (const char* address : {"0", "127.1", "010.0.0.1", ""}) {
      EXPECT_EQ(2, run({verb, "--listen", address})) << verb << " " << address;
    }
    EXPECT_EQ(1, run({verb, "--listen", "localhost", "--port", busy})) << verb;
  }
  EXPECT_EQ(2, run({"guide-server", "--allow-host"}));
  EXPECT_EQ(2, run({"guide-server", "--allow-host", "evil.example:80"}));
  os::closeSocket(taken);
  // The start says how phones reach a server that only this machine can.
  struct Case {
    const char* typed;
    const char* numeric;
    bool loopbackOnly;
    bool hint;
  };
  for (const Case& c : {Case{"127.0.0.1", "127.0.0.1", true, true}, Case{"localhost", "127.0.0.1", true, true},
                        Case{"0.0.0.0", "0.0.0.0", false, false}}) {
    ServerOptions options;
    options.typed = c.typed;
    options.address.numeric = c.numeric;
    options.address.loopbackOnly = c.loopbackOnly;
    const std::string notes = listeningNotes(options);
    EXPECT_EQ(c.hint, notes.find("--listen ADDRESS") != std::string::npos) << c.typed;
    EXPECT_EQ(c.typed != std::string(c.numeric), notes.find(" is 127.0.0.1") != std::string::npos) << c.typed;
  }
}

TEST(CliHelpTest, TheReadmeHoldsTheHelpText) {
  const std::string readme = readWholeFile(std::string(ROKUBAN_SOURCE_DIR) + "/README.md");
  if (readme.empty()) GTEST_SKIP() << "README.md not reachable from this build";
  const std::string begin = "<!-- rokuban-cli help -->\n```text\n", end = "```\n<!-- end of rokuban-cli help -->";
  const std::size_t from = readme.find(begin), to = readme.find(end);
  ASSERT_NE(std::string::npos, from);
  ASSERT_NE(std::string::npos, to);
  EXPECT_EQ(commandReference(), readme.substr(from + begin.size(), to - from - begin.size()))
      << "paste this between the markers:\n"
      << commandReference();
}

}  // namespace

namespace {

TEST(EnglishMessagesTest, KnownMessagesGetTheirEnglishFormAfterThem) {
  const std::string failed = "\x90\xda\x91\xb1\x8e\xb8\x94\x73\x81\x49";                    // 接続失敗！
  const std::string retry = "\x83\x8a\x83\x67\x83\x89\x83\x43\x82\xdc\x82\xc5" "5\x95\x62\x81\x63";  // リトライまで5秒…
  EXPECT_EQ(failed + " (connection failed)", withEnglish(job::kConnectFailed));
  EXPECT_EQ(retry + " (waiting to retry)", withEnglish(JobMessage(job::kRetryIn, retry)));
  EXPECT_EQ("12/07 05:00-" + failed, withEnglish("12/07 05:00-" + failed));  // free text, whatever it holds
}

}  // namespace

namespace {

TEST(ConsoleProgressTest, TheSignInsRedirectIsNoErrorLine) {
  ConsoleProgress progress(cancelFlag);
  ::testing::internal::CaptureStderr();
  progress.showStatus(job::kSigningIn);
  progress.reportError("Found");
  progress.showStatus("later");
  progress.reportError("Found");
  const std::string log = ::testing::internal::GetCapturedStderr();
  // Only the one reported after another status is printed.
  EXPECT_EQ(log.find("Found"), log.rfind("Found")) << log;
  EXPECT_NE(std::string::npos, log.find("later\nrokuban-cli: Found")) << log;
}

TEST(ConsoleProgressTest, AFailuresParticularsReplaceItsMessageOnce) {
  ConsoleProgress progress(cancelFlag);
  ::testing::internal::CaptureStderr();
  progress.describeFailure("http://127.0.0.1:8080/p: 503 Service Unavailable");
  progress.reportError("Service Unavailable");
  progress.reportError("next");
  EXPECT_EQ("rokuban-cli: http://127.0.0.1:8080/p: 503 Service Unavailable\nrokuban-cli: next\n",
            ::testing::internal::GetCapturedStderr());
}

}  // namespace

#ifndef _WIN32
namespace {

TEST(CliDefaultSettingsTest, TheSettingsFolderIsMadeOnlyToSaveIn) {
  TempFolder folder;
  const std::string config = folder.file("config");
  ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(0, runCli({"areas"}));
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(-1, os::fileAttributes(config));
  ASSERT_TRUE(os::createDirectory(config));
  EXPECT_EQ(0, runCli({"config", "set", "port", "8080"}));
  EXPECT_EQ("[_config]\r\nport=8080\r\n", readWholeFile(config + "/rokuban/Rokuban.ini"));
  ::unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
#endif

namespace {

TEST(VisibleLineTest, ControlBytesOfGuideTextsAreShownNotActedOn) {
  struct Case { std::string text, shown; } cases[] = {
      {"News\x1b[2J\x07", "News^[[2J^G"},
      {"a\tb\x7f", "a\tb^?"},
      {"\r\x01", "^M^A"},
      {"\x83\x5c\x8e\x9a", "\x83\x5c\x8e\x9a"},  // a trail byte below 0x80 stays with its lead
      {"\x83", "\x83"},
      // A lead byte before a control does not carry it through raw.
      {std::string("A\0B\x83\0\x81\x1b", 7), "A^@B\x83^@\x81^["},
      // Long lines are looked over eight bytes at a time: a control in any
      // place, beside bytes above 0x80, and none at all.
      {"\x83\x5c\x8e\x9a\x83\x5c\x8e\x9a\xff\x80\x7f\x83", "\x83\x5c\x8e\x9a\x83\x5c\x8e\x9a\xff\x80^?\x83"},
      {"\xe0\xe0\xe0\xe0\xe0\xe0\xe0\xe0\xe0\xe0\xe0\xe0\xe0\xe0\xe0\x1f", "\xe0\xe0\xe0\xe0\xe0\xe0\xe0\xe0\xe0\xe0\xe0\xe0\xe0\xe0\xe0^_"},
      {"12/11 04:05-05:59 \x93\x8c\x8b\x9e\tTV ~ \x7e \x20!", "12/11 04:05-05:59 \x93\x8c\x8b\x9e\tTV ~ \x7e \x20!"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.shown, visibleLine(c.text)) << c.text;
}

}  // namespace

namespace {

TEST_F(CliSettingsTest, WatchExplainListsMatchesAndNearMissesWithTheirReasons) {
  writeWholeFile(folder.file("guide.xml"), kWatchedDocument);
  writeWholeFile(path, "[_config]\r\ndirectory=" + folder.file("cache") + "\r\nxmltvsource=" + folder.file("guide.xml") +
                           "\r\n[watch]\r\n1=--time 20:00-22:00 Sea\r\n2=--regex (\r\n");
  ASSERT_EQ(0, run({"--quiet", "crawl", "--days", "0", "--now", "2026-12-08 12:00"}));
  const std::string tuesday = "12/08(\xE7\x81\xAB) ";
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string out;
  };
  const Case cases[] = {
      {{"1", "--now", "2026-12-08 12:00"}, 0,
       "watch 1: --time 20:00-22:00 Sea\nmatches: 1\n  " + tuesday + "21:00-22:00 One Drama Sea\nnear misses: 1\n  " +
           tuesday + "20:00-21:00 One \xE5\xA4\x9C\xE3\x81\xAE\xE3\x83\x8B\xE3\x83\xA5\xE3\x83\xBC\xE3\x82\xB9 News -- missing word 'Sea'\n"},
      // What has ended is left out, as `watch check` leaves it out.
      {{"1", "--now", "2026-12-08 21:30"}, 0,
       "watch 1: --time 20:00-22:00 Sea\nmatches: 1\n  " + tuesday + "21:00-22:00 One Drama Sea\nnear misses: 0\n"},
      {{"2"}, 1, ""},  // its query does not compile
      {{"9"}, 1, ""},
      {{"x"}, 2, ""},
      {{}, 2, ""},
      {{"1", "2"}, 2, ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"watch", "explain"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(c.exitCode, run(args)) << (c.args.empty() ? "" : c.args[0]);
    EXPECT_EQ(c.out, ::testing::internal::GetCapturedStdout());
  }
}

}  // namespace

namespace {

// One episode at 20:00 on One and again at 23:00 on Two.
const char kReairedDocument[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<tv>
  <channel id="one.example"><display-name>One</display-name></channel>
  <channel id="two.example"><display-name>Two</display-name></channel>
  <programme start="20261208200000 +0900" stop="20261208204500 +0900" channel="one.example">
    <title>北の海 第12回</title>
  </programme>
  <programme start="20261208230000 +0900" stop="20261208234500 +0900" channel="two.example">
    <title>北の海 第12回</title>
  </programme>
</tv>
)";

TEST_F(CliSettingsTest, WatchOnceNotesTheReairInTheLinesTheJsonAndTheExplanation) {
  writeWholeFile(folder.file("guide.xml"), kReairedDocument);
  writeWholeFile(path, "[_config]\r\ndirectory=" + folder.file("cache") + "\r\nxmltvsource=" + folder.file("guide.xml") + "\r\n");
  ASSERT_EQ(0, run({"--quiet", "crawl", "--days", "0", "--now", "2026-12-08 12:00"}));
  ASSERT_EQ(0, run({"--quiet", "watch", "add", "--once", "北の海"}));
  auto output = [&](std::vector<std::string> args, int exitCode) {
    args.insert(args.end(), {"--now", "2026-12-08 12:00"});
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(exitCode, run(args)) << args[1];
    return ::testing::internal::GetCapturedStdout();
  };
  const std::string line = "12/08(火) 20:00-20:45 One 北の海 第12回\n";
  const std::string reair = "12/08(火) 23:00-23:45 Two 北の海 第12回";
  EXPECT_EQ("watch 1: --once 北の海\n" + line, output({"watch", "check"}, 0));
  EXPECT_EQ("", output({"watch", "check"}, 1));  // the re-air is never new
  EXPECT_EQ("watch 1: --once 北の海\n" + line + reair + " (re-air of 12/08 20:00 One)\n",
            output({"watch", "check", "--all"}, 0));
  const std::string json = output({"watch", "check", "--all", "--json"}, 0);
  EXPECT_NE(std::string::npos,
            json.find("\"reairOf\": {\"channelId\": \"one.example\", \"start\": \"2026-12-08T20:00:00+09:00\"}}\n]"))
      << json;
  EXPECT_EQ("watch 1: --once 北の海\nmatches: 1\n  " + line + "near misses: 1\n  " + reair +
                " -- episode already seen on 12/08 20:00, left out by --once\n",
            output({"watch", "explain", "1"}, 0));
}

}  // namespace
