// download_audio and cancel_download end to end: a real HTTP server on 127.0.0.1, real files.
// Over 300 lines because it is one module's cases, which share one fixture.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>

#include "commands/command_table.hpp"
#include "core/tests/release_probe.hpp"
#include "http_test_server.hpp"
#include "test_support.hpp"

namespace tolmar {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::ReplyBox;
using json = nlohmann::json;

// Sizes in the events are byte counts divided by this, unrounded. It is a power of two, so the
// division is exact in a double and the tests can compare these figures with == instead of a
// tolerance.
constexpr double kMiB = 1048576.0;

// Each test routes a path on the local server, starts a download through the command table and
// then checks three things together: the reply, the events under the id, and the files in the
// temporary folder. Reading a reply's value or error waits for it, so checks placed after that see
// the finished state.
class DownloadAudioTest : public ::testing::Test {
 protected:
  // Starts a download; its reply lands in the returned box.
  std::unique_ptr<ReplyBox> start(const std::string& id, const std::string& url,
                                  const std::string& path) {
    return testing::start_download(table, id, url, path);
  }
  // Goes through the command table as a page would, and returns the command's own answer: true
  // when the id was still registered, false when there was nothing to stop.
  bool cancel(const std::string& id) {
    ReplyBox box;
    table.dispatch("cancel_download", {{"id", id}}, box.reply());
    return box.value().get<bool>();
  }
  // Waits for a Downloading event with exactly this running total. Chunk boundaries are up to the
  // network, so pass a total that must occur, such as the point where a gated server stops
  // sending; a total that falls inside a chunk would never match.
  bool downloading(const std::string& id, double downloaded_bytes) {
    return events.wait_for(id, [&](const json& e) {
      return e["status"] == "Downloading" && e["downloaded_mb"] == downloaded_bytes / kMiB;
    });
  }
  // The status texts in the order the events were sent, for checks on the sequence rather than on
  // the figures.
  std::vector<std::string> statuses(const std::string& id) {
    std::vector<std::string> out;
    for (const auto& e : events.progress(id)) out.push_back(e["status"]);
    return out;
  }

  // Members are destroyed from the bottom up, so the table goes first, while the registry, sink,
  // stream, server and folder that its downloads use still exist. Keep the table last when adding
  // members.
  testing::TempDir dir;
  testing::HttpTestServer server;  // declared before the table: outlives the downloads
  std::ostringstream out;
  DownloadManager downloads{out};
  testing::RecordingSink events;
  CommandTable table{downloads, events, testing::any_path(), out};
};

TEST_F(DownloadAudioTest, KnownLengthReportsEveryChunkAndRenamesAtTheEnd) {
  const std::string body = testing::pattern_bytes(3000);
  // Three pieces of 1000 bytes; the pause between them keeps the client from receiving two as one
  // chunk, which would change the event count below.
  server.route("/message_1.mp3", testing::fixed_body(body, 1000, 150ms));
  const std::string path = dir / "message_1.mp3";

  auto reply = start("12", server.url("/message_1.mp3"), path);
  const json result = reply->value();

  const auto progress = events.progress("12");
  // Three chunks and the closing Completed event. It is an ASSERT because the indexing below would
  // run past a shorter list.
  ASSERT_EQ(progress.size(), 4u) << json(progress).dump();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(progress[i]["status"], "Downloading");
    EXPECT_EQ(progress[i]["file_path"], path);
    // After the first chunk this is 1000 / 3000 * 100, about 33.33, which has no exact binary
    // form, so it is compared with a tolerance, unlike the exact MiB figures below.
    EXPECT_DOUBLE_EQ(progress[i]["percent"].get<double>(), (i + 1) * 1000 / 3000.0 * 100);
    EXPECT_EQ(progress[i]["downloaded_mb"], (i + 1) * 1000 / kMiB);
    EXPECT_EQ(progress[i]["total_mb"], 3000 / kMiB);
  }
  const json completed = {{"id", "12"},
                          {"file_path", path},
                          {"percent", 100.0},
                          {"downloaded_mb", 3000 / kMiB},
                          {"total_mb", 3000 / kMiB},
                          {"status", "Completed"}};
  EXPECT_EQ(progress[3], completed);
  // The reply carries the same record as the last event, so a caller can rely on either one.
  EXPECT_EQ(result, completed);

  EXPECT_EQ(testing::read_file(path), body);
  EXPECT_FALSE(fs::exists(dir / "message_1.tmp"));
  EXPECT_TRUE(downloads.ids().empty());

  // Only the HTTP client's own headers go out: nothing of ours.
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].find("User-Agent"), std::string::npos) << requests[0];
  EXPECT_EQ(requests[0].find("Accept-Encoding"), std::string::npos) << requests[0];
}

TEST_F(DownloadAudioTest, NoDeclaredLengthGivesNullPercentAndZeroTotal) {
  const std::string body = testing::pattern_bytes(5000);
  // With a chunked body the client learns no total in advance. The number of events is not fixed
  // here, so the test asks for steady growth instead of exact steps.
  server.route("/stream", testing::chunked_body(body, 2000, 100ms));
  const std::string path = dir / "stream.mp3";

  const json result = start("5", server.url("/stream"), path)->value();

  const auto progress = events.progress("5");
  ASSERT_GE(progress.size(), 2u);
  double last = 0;
  // Stops one short of the end, because the final event is the Completed record, whose figures
  // follow other rules.
  for (std::size_t i = 0; i + 1 < progress.size(); ++i) {
    EXPECT_EQ(progress[i]["status"], "Downloading");
    EXPECT_TRUE(progress[i]["percent"].is_null()) << progress[i].dump();
    EXPECT_EQ(progress[i]["total_mb"], 0.0);
    EXPECT_GT(progress[i]["downloaded_mb"].get<double>(), last);
    last = progress[i]["downloaded_mb"];
  }
  // The last Downloading event must account for the whole body, however it was split on the way.
  EXPECT_EQ(last, 5000 / kMiB);
  // The closing record takes downloaded_mb from the declared total. With none declared that is 0,
  // so a finished stream reports 0.0 although 5000 bytes are on disk.
  const json completed = {{"id", "5"},        {"file_path", path},
                          {"percent", 100.0}, {"downloaded_mb", 0.0},
                          {"total_mb", 0.0},  {"status", "Completed"}};
  EXPECT_EQ(progress.back(), completed);
  EXPECT_EQ(result, completed);
  EXPECT_EQ(testing::read_file(path), body);
}

TEST_F(DownloadAudioTest, ServerErrorsSendOneFailedEventAndLeaveNoFile) {
  server.route("/missing", testing::status_only(404));
  server.route("/broken", testing::status_only(500));
  // The third case shows that the status at the end of a redirect decides, not the redirect
  // itself.
  server.route("/moved-to-missing", testing::redirect_to("/missing"));
  const std::pair<std::string, std::string> cases[] = {
      {"a", "/missing"}, {"b", "/broken"}, {"c", "/moved-to-missing"}};
  for (const auto& [id, route] : cases) {
    const std::string path = dir / (id + ".mp3");
    EXPECT_EQ(start(id, server.url(route), path)->error(), "Upstream error") << route;
    const json failed = {{"id", id},        {"file_path", path},
                         {"percent", 0.0},  {"downloaded_mb", 0.0},
                         {"total_mb", 0.0}, {"status", "Failed"}};
    // Comparing the whole list also proves that no Downloading event was sent for the body of an
    // error page and that Failed came just once.
    EXPECT_EQ(events.progress(id), std::vector<json>{failed}) << route;
    EXPECT_FALSE(fs::exists(dir / (id + ".tmp"))) << route;
    EXPECT_FALSE(fs::exists(path)) << route;
  }
  EXPECT_TRUE(downloads.ids().empty());
}

TEST_F(DownloadAudioTest, FollowsRedirects) {
  const std::string body = testing::pattern_bytes(10000);
  server.route("/file.mp3", testing::fixed_body(body));
  server.route("/old", testing::redirect_to("/file.mp3", 301));
  // Two hops: /older answers 302 with an absolute address, then /old answers 301 with a bare path,
  // so both forms of Location have to be resolved.
  server.route("/older", testing::redirect_to(server.url("/old"), 302));
  const std::string path = dir / "moved.mp3";

  const json result = start("3", server.url("/older"), path)->value();
  EXPECT_EQ(result["status"], "Completed");
  EXPECT_EQ(testing::read_file(path), body);
}

TEST_F(DownloadAudioTest, RequestFailuresAnswerTheErrorAndLeaveTheRegistry) {
  // A port that was free a moment ago: nothing listens there.
  const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  // The port stays 0, which lets the kernel pick a free one at bind; getsockname then writes the
  // chosen number back into this struct for the address built below.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(probe);
  const std::string refused = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/a";

  const std::pair<std::string, std::string> cases[] = {
      {"40", refused},
      {"41", "not a url"},
      {"42", "file:///etc/hostname"},  // only web addresses are fetched
  };
  // These fail before any response arrives, so the error text in the reply is the one signal: no
  // event is sent, unlike the Failed event that follows an HTTP error status.
  for (const auto& [id, url] : cases) {
    const std::string error = start(id, url, dir / (id + ".mp3"))->error();
    EXPECT_FALSE(error.empty()) << url;
    EXPECT_NE(error, "Upstream error") << url;
    // The box gives this text when the reply was a success, so it has to be ruled out as well as
    // an empty error.
    EXPECT_NE(error, "<no error>") << url;
    EXPECT_TRUE(events.progress(id).empty()) << url;
    EXPECT_FALSE(fs::exists(dir / (id + ".tmp"))) << url;
  }
  // Leaving out the first letter accepts both "Connect" and "connect" in the client's message.
  EXPECT_NE(start("43", refused, dir / "x.mp3")->error().find("onnect"), std::string::npos);
  // Nothing runs under them any more: a cancel must not answer that it stopped something.
  EXPECT_TRUE(downloads.ids().empty());
  EXPECT_FALSE(cancel("40"));
}

TEST_F(DownloadAudioTest, CancelStopsAtTheNextChunkAndRemovesTheTemporaryFile) {
  const std::string body = testing::pattern_bytes(1000 * 100);
  // A hundred pieces 50 ms apart take about five seconds, so a cancel after the second piece lands
  // well inside the transfer.
  server.route("/slow.mp3", testing::fixed_body(body, 1000, 50ms));
  const std::string path = dir / "slow.mp3";
  // A file already at the destination shows that a cancelled download neither overwrites nor
  // deletes the earlier copy.
  testing::write_file(path, "kept from before");

  auto reply = start("12", server.url("/slow.mp3"), path);
  ASSERT_TRUE(downloading("12", 2000));
  EXPECT_TRUE(fs::exists(dir / "slow.tmp"));
  // Empties the stream so that the comparison below sees the cancel's own lines and nothing
  // written before.
  out.str("");
  EXPECT_TRUE(cancel("12"));
  // The id is still listed because the task list is written before the entry is removed.
  EXPECT_EQ(out.str(), "Trying to cancel: 12\nCurrent tasks: [\"12\"]\n");
  EXPECT_EQ(reply->error(), "Download cancelled");

  const auto progress = events.progress("12");
  // At least two Downloading events and the Cancelled one; the comparison with the second-last
  // event below needs them.
  ASSERT_GE(progress.size(), 3u);
  const json& last = progress.back();
  EXPECT_EQ(last["status"], "Cancelled");
  // The figures of the chunks written so far; the chunk that brought the news is not counted.
  EXPECT_EQ(last["downloaded_mb"], progress[progress.size() - 2]["downloaded_mb"]);
  EXPECT_EQ(last["total_mb"], body.size() / kMiB);
  // Counted over the whole sequence, since a second Cancelled event earlier on would not show in
  // the last entry.
  const auto seen = statuses("12");
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "Cancelled"), 1);

  EXPECT_FALSE(fs::exists(dir / "slow.tmp"));
  EXPECT_EQ(testing::read_file(path), "kept from before");
  EXPECT_TRUE(downloads.ids().empty());
  EXPECT_FALSE(cancel("12")) << "a cancel of a finished download finds nothing";
}

TEST_F(DownloadAudioTest, CancelAlsoStopsAStalledConnection) {
  const std::string body = testing::pattern_bytes(64 * 1024);
  auto gate = server.make_gate();
  // The server sends 1000 bytes and then waits at the gate. No further chunk comes, so a cancel
  // that was checked only when data arrived would go unnoticed until the stall limit.
  server.route("/stalls.mp3", testing::stall_after(body, 1000, gate));
  const std::string path = dir / "stalls.mp3";

  auto reply = start("8", server.url("/stalls.mp3"), path);
  ASSERT_TRUE(downloading("8", 1000));
  EXPECT_TRUE(cancel("8"));
  EXPECT_EQ(reply->error(), "Download cancelled");  // while the server still holds the rest
  // Exact equality works for percent too: the body is 65536 bytes, a power of two, so 1000 / 65536
  // * 100 is exactly 1.52587890625.
  EXPECT_EQ(events.progress("8").back(), json({{"id", "8"},
                                               {"file_path", path},
                                               {"percent", 1000.0 / body.size() * 100},
                                               {"downloaded_mb", 1000 / kMiB},
                                               {"total_mb", body.size() / kMiB},
                                               {"status", "Cancelled"}}));
  EXPECT_FALSE(fs::exists(dir / "stalls.tmp"));
  EXPECT_FALSE(fs::exists(path));
  // Opened after the checks, so nothing above can be explained by the rest of the body arriving.
  gate->open();
}

TEST_F(DownloadAudioTest, AnExistingFileIsReplacedOnlyAtTheEnd) {
  const std::string body = testing::pattern_bytes(200000);
  auto gate = server.make_gate();
  // Holding the transfer at 50000 of 200000 bytes gives a stable moment to look at both files.
  // However the bytes were split, the running total must reach exactly 50000 there.
  server.route("/new.mp3", testing::stall_after(body, 50000, gate));
  const std::string path = dir / "sermon.mp3";
  testing::write_file(path, "old recording");

  auto reply = start("1", server.url("/new.mp3"), path);
  ASSERT_TRUE(downloading("1", 50000));
  EXPECT_EQ(testing::read_file(path), "old recording");
  // The event is sent after its chunk has reached the file, so once 50000 is reported those bytes
  // can be read back from the temporary file.
  EXPECT_EQ(testing::read_file(dir / "sermon.tmp"), body.substr(0, 50000));

  gate->open();
  EXPECT_EQ(reply->value()["status"], "Completed");
  EXPECT_EQ(testing::read_file(path), body);
  // The temporary file has become the destination, so its old name must be gone.
  EXPECT_FALSE(fs::exists(dir / "sermon.tmp"));
}

TEST_F(DownloadAudioTest, AnUnwritableDestinationFailsWithTheSystemText) {
  server.route("/a.mp3", testing::fixed_body("abc"));
  testing::write_file(dir / "plain_file", "x");
  // The first path has a missing parent folder; the second uses an ordinary file as a folder. The
  // system words these differently, and its text must reach the reply unchanged.
  const std::pair<std::string, std::string> cases[] = {
      {dir / "no_such_folder/a.mp3", "No such file or directory"},
      {dir / "plain_file/a.mp3", "Not a directory"},
  };
  int id = 0;
  for (const auto& [path, error] : cases) {
    const std::string key = "w" + std::to_string(++id);
    EXPECT_EQ(start(key, server.url("/a.mp3"), path)->error(), error) << path;
    // The server would have answered normally, so a local file error is told by the reply alone
    // and sends no event.
    EXPECT_TRUE(events.progress(key).empty()) << path;
  }
  EXPECT_TRUE(downloads.ids().empty());
}

TEST_F(DownloadAudioTest, ABodyCutShortFailsAndLeavesNoPartialFile) {
  // 4000 of 10000 bytes arrive before the connection ends. Treating that end as a normal finish
  // would replace the good file below with a truncated one.
  server.route("/cut.mp3", testing::cut_after(testing::pattern_bytes(10000), 4000));
  const std::string path = dir / "cut.mp3";
  testing::write_file(path, "kept from before");

  const std::string error = start("9", server.url("/cut.mp3"), path)->error();
  EXPECT_NE(error, "<no error>");
  EXPECT_NE(error, "Upstream error");
  const auto seen = statuses("9");
  ASSERT_FALSE(seen.empty()) << "the cut came after some of the body";
  // A broken transfer sends neither Failed nor Completed; the events simply stop and the reply
  // carries the error.
  for (const auto& status : seen) EXPECT_EQ(status, "Downloading");
  EXPECT_FALSE(fs::exists(dir / "cut.tmp"));
  EXPECT_EQ(testing::read_file(path), "kept from before");
  EXPECT_TRUE(downloads.ids().empty());
}

// A server that sends part of the body and then nothing (or a cable cut, where no end of the
// connection ever arrives) fails once the stall limit passes, like any network error.
TEST(DownloadStall, NothingReceivedForTheStallLimitFailsTheDownload) {
  testing::TempDir dir;
  testing::HttpTestServer server;
  auto gate = server.make_gate();
  server.route("/stalls.mp3", testing::stall_after(testing::pattern_bytes(64 * 1024), 1000, gate));
  std::ostringstream out;
  // One second instead of the default 20, which is longer than the box is willing to wait. The
  // limit is fixed when the registry is constructed, so this test builds its own set of objects
  // instead of using the fixture.
  DownloadManager downloads{out, std::chrono::seconds(1)};
  testing::RecordingSink events;
  CommandTable table{downloads, events, testing::any_path(), out};
  const std::string path = dir / "stalls.mp3";
  testing::write_file(path, "kept from before");

  ReplyBox box;  // waits 15 s at most: without the limit, no answer would ever come
  table.dispatch("download_audio",
                 {{"id", "5"}, {"url", server.url("/stalls.mp3")}, {"fileFullPath", path}},
                 box.reply());
  const std::string error = box.error();
  EXPECT_EQ(error, "No data received for 1 seconds");
  // The stall adds no closing event, so the last one still says Downloading and a listener has to
  // take the end from the reply.
  EXPECT_EQ(events.progress("5").back()["status"], "Downloading");
  EXPECT_FALSE(fs::exists(dir / "stalls.tmp"));
  EXPECT_EQ(testing::read_file(path), "kept from before");
  EXPECT_TRUE(downloads.ids().empty());
  gate->open();
}

TEST_F(DownloadAudioTest, TwoDownloadsUnderOneId) {
  // A sermon's audio and one of its attachments share the item's id.
  const std::string audio = testing::pattern_bytes(30000);
  const std::string attachment = testing::pattern_bytes(20000);
  auto audio_gate = server.make_gate();
  auto attachment_gate = server.make_gate();
  // The two bodies stop at different totals, 1000 and 2000. Events carry just the shared id, so
  // the total is what tells the downloads apart.
  server.route("/audio.mp3", testing::stall_after(audio, 1000, audio_gate));
  server.route("/attachment.pdf", testing::stall_after(attachment, 2000, attachment_gate));

  auto first = start("7", server.url("/audio.mp3"), dir / "audio.mp3");
  ASSERT_TRUE(downloading("7", 1000));
  auto second = start("7", server.url("/attachment.pdf"), dir / "attachment.pdf");
  // The first download is held at 1000, so a total of 2000 can come only from the second.
  ASSERT_TRUE(downloading("7", 2000));
  // One entry, not two: the second registration replaced the first, whose flag was left unset so
  // that it keeps running.
  EXPECT_EQ(downloads.ids(), std::vector<std::string>{"7"});

  // The earlier one ending leaves the later one running and registered.
  audio_gate->open();
  EXPECT_EQ(first->value()["status"], "Completed");
  EXPECT_EQ(testing::read_file(dir / "audio.mp3"), audio);
  // The first download held a different flag from the one now registered, so its own leaving must
  // not remove the entry.
  EXPECT_EQ(downloads.ids(), std::vector<std::string>{"7"});
  EXPECT_FALSE(second->arrived());

  // A cancel reaches the later one.
  EXPECT_TRUE(cancel("7"));
  // The cancel sets the flag of the registered entry, which now belongs to the second download.
  EXPECT_EQ(second->error(), "Download cancelled");
  EXPECT_FALSE(fs::exists(dir / "attachment.tmp"));
  EXPECT_FALSE(fs::exists(dir / "attachment.pdf"));
  attachment_gate->open();
}

TEST_F(DownloadAudioTest, ManyDownloadsRunOffTheMainThread) {
  const std::string body = testing::pattern_bytes(300000);
  // Thirty pieces 5 ms apart, so each transfer lasts long enough to overlap with the others.
  server.route("/f.mp3", testing::fixed_body(body, 10000, 5ms));
  std::vector<std::unique_ptr<ReplyBox>> replies;
  for (int i = 0; i < 8; ++i) {
    const auto id = std::to_string(i);
    replies.push_back(start(id, server.url("/f.mp3"), dir / (id + ".mp3")));
    EXPECT_FALSE(replies.back()->arrived()) << "dispatch must not wait for the download";
  }
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(replies[i]->value()["status"], "Completed") << i;
    EXPECT_EQ(testing::read_file(dir / (std::to_string(i) + ".mp3")), body) << i;
  }
  EXPECT_TRUE(downloads.ids().empty());
  // Receiving and writing happened on workers: not one event came from the main thread.
  const auto main_thread = std::this_thread::get_id();
  // The sink notes the thread each event was sent from.
  for (const auto& event : events.events()) EXPECT_NE(event.thread, main_thread);
}

TEST_F(DownloadAudioTest, DownloadsShareABoundedPoolAndAWaitingOneCanBeCancelled) {
  const std::string body = testing::pattern_bytes(20000);
  auto gate = server.make_gate();
  server.route("/held.mp3", testing::stall_after(body, 1000, gate));
  const std::size_t running = CommandTable::kDownloadThreads;
  // Three more than the pool can run: the first ones fill every thread and stay held at the gate,
  // and the remaining three have to queue.
  const std::size_t count = running + 3;
  std::vector<std::unique_ptr<ReplyBox>> replies;
  for (std::size_t i = 0; i < count; ++i) {
    const auto id = std::to_string(i);
    replies.push_back(start(id, server.url("/held.mp3"), dir / (id + ".mp3")));
  }
  // Once all of these have reported 1000 bytes, every pool thread is known to be occupied, so the
  // request count below is meaningful.
  for (std::size_t i = 0; i < running; ++i) ASSERT_TRUE(downloading(std::to_string(i), 1000)) << i;
  std::this_thread::sleep_for(300ms);  // one more connection would show by now
  EXPECT_EQ(server.requests().size(), running) << "the others wait for a thread";

  // A download still waiting is registered: a cancel stops it before it ever connects.
  const std::string last = std::to_string(count - 1);
  EXPECT_TRUE(cancel(last));
  gate->open();
  // Leaves out the last download, which was cancelled; the other two that waited must still run
  // after the gate opens.
  for (std::size_t i = 0; i + 1 < count; ++i) {
    EXPECT_EQ(replies[i]->value()["status"], "Completed") << i;
    EXPECT_EQ(testing::read_file(dir / (std::to_string(i) + ".mp3")), body) << i;
  }
  EXPECT_EQ(replies.back()->error(), "Download cancelled");
  // A lone Cancelled event, with no Downloading before it, shows that no data was received.
  EXPECT_EQ(statuses(last), std::vector<std::string>{"Cancelled"});
  EXPECT_FALSE(fs::exists(dir / (last + ".mp3")));
  EXPECT_FALSE(fs::exists(dir / (last + ".tmp")));
  // One request for each download except the cancelled one, which proves it never reached the
  // server.
  EXPECT_EQ(server.requests().size(), count - 1);
}

TEST_F(DownloadAudioTest, TheReplyIsReleasedOnTheMainThread) {
  // The bridge's reply holds the web view's reply object, which only the main thread may drop.
  server.route("/a.mp3", testing::fixed_body(testing::pattern_bytes(5000), 1000, 20ms));
  server.route("/missing", testing::status_only(404));
  // The probe records the thread on which it is released. It is captured by the reply callback
  // below, so its release marks the moment the callback itself is dropped.
  auto log = std::make_shared<testing::ReleaseProbe::Log>();
  int answered = 0;
  // One success and one HTTP error, because the reply has to be handed back to the main thread on
  // both paths.
  for (const char* route : {"/a.mp3", "/missing"}) {
    table.dispatch("download_audio",
                   {{"id", route}, {"url", server.url(route)}, {"fileFullPath", dir / "a.mp3"}},
                   [&answered, probe = testing::ReleaseProbe(log)](CommandOutcome) { ++answered; });
  }
  // Waits for the release and not merely the answer. Once both callbacks are gone neither can run
  // again, so the count checked next is final.
  ASSERT_TRUE(pump_main_until([&] { return log->released().size() == 2; }, 15000));
  EXPECT_EQ(answered, 2);
  for (const auto& thread : log->released()) EXPECT_EQ(thread, std::this_thread::get_id());
}

// Cancels its download from inside the event that reports the whole declared body received:
// the moment between the last byte and the end of the transfer.
class CancelWhenComplete : public testing::RecordingSink {
 public:
  explicit CancelWhenComplete(DownloadManager& downloads) : downloads_(downloads) {}
  void emit(const std::string& name, const nlohmann::ordered_json& payload) override {
    RecordingSink::emit(name, payload);
    // The Completed record also has percent 100, so the status check is needed to catch the moment
    // before it. For a body of 4000 bytes the last chunk gives 4000 / 4000 * 100, exactly 100.0; a
    // null percent never matches.
    if (payload["status"] == "Downloading" && payload["percent"] == 100.0)
      cancelled_ = downloads_.cancel(payload["id"]);
  }
  bool cancelled() const { return cancelled_; }

 private:
  DownloadManager& downloads_;
  // Atomic because events are sent from a worker thread while the test reads this on the main
  // thread.
  std::atomic<bool> cancelled_{false};
};

TEST_F(DownloadAudioTest, ACancelAfterTheWholeBodyArrivedKeepsTheCompleteFile) {
  const std::string body = testing::pattern_bytes(4000);
  server.route("/whole.mp3", testing::fixed_body(body, 1000, 20ms));
  const std::string path = dir / "whole.mp3";
  CancelWhenComplete sink(downloads);
  // A second table that shares the fixture's registry but reports to the cancelling sink. It is
  // declared after the sink and so is destroyed before it.
  CommandTable late(downloads, sink, testing::any_path(), out);
  ReplyBox box;
  late.dispatch("download_audio",
                {{"id", "4"}, {"url", server.url("/whole.mp3")}, {"fileFullPath", path}},
                box.reply());
  const json result = box.value();
  // If the reply has no status, the whole record is used in its place, so a failure prints what
  // did arrive.
  EXPECT_EQ(result.value("status", result.dump()), "Completed");
  // Without this check the test would also pass if the cancel had come too late to find the entry.
  EXPECT_TRUE(sink.cancelled()) << "the cancel found the download still running";
  std::vector<std::string> seen;
  for (const auto& e : sink.progress("4")) seen.push_back(e["status"]);
  EXPECT_EQ(seen.back(), "Completed");
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "Cancelled"), 0);
  EXPECT_EQ(testing::read_file(path), body);
  EXPECT_FALSE(fs::exists(dir / "whole.tmp"));
}

TEST_F(DownloadAudioTest, ClosingTheTableStopsStalledDownloads) {
  auto gate = server.make_gate();
  server.route("/stalls.mp3", testing::stall_after(testing::pattern_bytes(50000), 1000, gate));
  // Declared outside the block because the reply is read after the table has been destroyed.
  ReplyBox box;
  {
    CommandTable closing(downloads, events, testing::any_path(), out);
    closing.dispatch(
        "download_audio",
        {{"id", "s"}, {"url", server.url("/stalls.mp3")}, {"fileFullPath", dir / "s.mp3"}},
        box.reply());
    ASSERT_TRUE(downloading("s", 1000));
  }  // waits for the worker, which must not wait for the server
  // The table's destructor has waited for the worker, so the final event is already recorded and
  // needs no further waiting.
  EXPECT_EQ(events.progress("s").back()["status"], "Cancelled");
  EXPECT_EQ(box.error(), "Download cancelled");
  EXPECT_FALSE(fs::exists(dir / "s.tmp"));
  // The gate was shut during the whole teardown, so the worker must have stopped through
  // cancellation and not because the body ended.
  gate->open();
}

}  // namespace
}  // namespace tolmar
