/*
 * Runs the HTTP client against a real local server and checks how replies, failures, timeouts and
 * cancels reach the game. A test sends a request, then steps the engine until its callback has
 * stored a response or its call handle reports done, since results are handed over only inside a
 * step. The same path is checked for refused requests, for files in the data folder and for a
 * coroutine that waits on a reply.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "engine/Behaviour.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Http.h"
#include "support/GameReset.h"
#include "support/LocalHttpServer.h"

using engine::Engine;
using engine::Http;
using engine::HttpResponse;
using testsupport::HttpReply;
using testsupport::HttpRequestSeen;

namespace {

// The routes the client tests talk to, on a real server on 127.0.0.1.
class LocalServer {
 public:
  // Routes are registered before Start. The replies repeat parts of the request, so a test can
  // tell from the response what the client really sent.
  LocalServer() {
    server_.Route("GET", "/hello", [](const HttpRequestSeen& req) {
      return HttpReply{200, "hello " + req.Header("x-who"), {{"X-Reply", "yes"}}};
    });
    server_.Route("POST", "/echo", [](const HttpRequestSeen& req) {
      return HttpReply{201, req.body, {{"X-Type", req.Header("content-type")}}};
    });
    // Holds the reply until the server stops, so the client must give up on its own.
    server_.Route("GET", "/slow", [this](const HttpRequestSeen&) {
      std::unique_lock lock(mutex_);
      // The wait gives up the mutex while it sleeps, which lets the destructor take it. The ten
      // seconds bound the wait should no stop arrive.
      released_.wait_for(lock, std::chrono::seconds(10), [this] { return server_.Stopping(); });
      return HttpReply{200, "late", {}};
    });
    server_.Start();
  }
  // The order matters. RequestStop first makes the wait's condition true. Notifying under the
  // mutex then closes the gap in which the handler has tested the condition but isn't asleep yet,
  // where the wakeup would be lost. Stop comes last, when a held handler is able to return.
  ~LocalServer() {
    server_.RequestStop();
    {
      std::lock_guard lock(mutex_);
      released_.notify_all();
    }
    server_.Stop();
  }
  std::string Url(const std::string& path) const { return server_.Url(path); }

 private:
  // Members are destroyed in reverse order, so the mutex and condition variable go before server_.
  // The destructor body must therefore have stopped the server, as the slow route uses both.
  testsupport::LocalHttpServer server_;
  std::mutex mutex_;
  std::condition_variable released_;
};

// Drives Engine::Step with the real elapsed time (curl keeps its own clock), bounded.
class HttpTest : public game::test::ResetTest {
 protected:
  // Tests done before the limit, so a condition that already holds returns true without a step.
  // False means the limit passed first, and callers assert on it to end the test instead of
  // hanging.
  bool StepUntil(const std::function<bool()>& done, double limitSeconds = 5.0) {
    using clock = std::chrono::steady_clock;
    auto start = clock::now(), last = start;
    while (!done()) {
      if (std::chrono::duration<double>(clock::now() - start).count() > limitSeconds) return false;
      Http::Get().WaitForActivity(20);
      // Taken before the step, so the time a step itself uses is counted in the next frame's
      // delta.
      auto now = clock::now();
      // Set around Step alone: a callback run from Send or from WaitForActivity would find it
      // false and fail ExpectInsideStep.
      inStep_ = true;
      Engine::Get().Step(std::chrono::duration<double>(now - last).count());
      inStep_ = false;
      last = now;
    }
    return true;
  }
  // Checks where a callback runs: the main thread, inside Step.
  void ExpectInsideStep() {
    EXPECT_EQ(std::this_thread::get_id(), mainThread_);
    EXPECT_TRUE(inStep_);
  }
  // Initialised as the fixture is built, on the thread that then runs the test body.
  std::thread::id mainThread_ = std::this_thread::get_id();
  bool inStep_ = false;
};

}  // namespace

TEST_F(HttpTest, GetAndPostDeliverInsideStep) {
  LocalServer server;
  std::optional<HttpResponse> got, posted;
  Http::Get().GetUrl(server.Url("/hello"), {{"X-Who", "sect"}}, [&](const HttpResponse& r) {
    ExpectInsideStep();
    got = r;
  });
  // The escaped bytes are one three-byte UTF-8 character, which must come back from the echo
  // unchanged.
  auto call = Http::Get().Post(server.Url("/echo"), "{\"a\":\"\xe6\xad\xa6\"}", {{"Content-Type", "application/json"}},
                               [&](const HttpResponse& r) {
                                 ExpectInsideStep();
                                 posted = r;
                               });
  EXPECT_FALSE(got || posted);  // never from inside Send
  ASSERT_TRUE(StepUntil([&] { return got && posted; }));

  EXPECT_TRUE(got->Ok());
  EXPECT_EQ(got->status, 200);
  EXPECT_EQ(got->body, "hello sect");
  // The server sent "X-Reply"; the lookup ignores case.
  EXPECT_EQ(got->Header("x-reply"), "yes");
  EXPECT_EQ(posted->status, 201);
  EXPECT_EQ(posted->body, "{\"a\":\"\xe6\xad\xa6\"}");
  EXPECT_EQ(posted->Header("X-Type"), "application/json");
  // The awaitable side sees the same final result.
  EXPECT_TRUE(call->Done());
  EXPECT_EQ(call->Response().status, 201);
  EXPECT_EQ(Http::Get().InFlight(), 0u);
}

TEST_F(HttpTest, ErrorStatusIsDeliveredNotAFailure) {
  LocalServer server;
  // No callback is given here; the returned handle alone is enough to follow the call. No route
  // matches, so the server answers 404, which counts as delivered but not as Ok.
  auto call = Http::Get().GetUrl(server.Url("/missing"));
  ASSERT_TRUE(StepUntil([&] { return call->Done(); }));
  EXPECT_TRUE(call->Response().Delivered());
  EXPECT_FALSE(call->Response().Ok());
  EXPECT_EQ(call->Response().status, 404);
}

TEST_F(HttpTest, StoppedServerGivesErrorResult) {
  std::string url;
  {
    // The server lives just long enough to yield a URL with a real port. Once the block ends,
    // nothing of this test listens there.
    LocalServer server;
    url = server.Url("/hello");
  }
  std::optional<HttpResponse> got;
  Http::Get().GetUrl(url, {}, [&](const HttpResponse& r) {
    ExpectInsideStep();
    got = r;
  });
  ASSERT_TRUE(StepUntil([&] { return got.has_value(); }));
  // Status 0 marks a call that got no HTTP reply; the reason is in error.
  EXPECT_EQ(got->status, 0);
  EXPECT_FALSE(got->error.empty());
  EXPECT_FALSE(got->timedOut);
}

TEST_F(HttpTest, SlowServerTimesOutInsteadOfHanging) {
  LocalServer server;
  std::optional<HttpResponse> got;
  auto start = std::chrono::steady_clock::now();
  // The limits are staggered: the request gives up after 300 ms, the test allows 3 s, StepUntil 5
  // s and the server holds its reply for up to 10 s. A reply can't arrive first, so only the
  // client's own timeout passes.
  Http::Get().GetUrl(
      server.Url("/slow"), {}, [&](const HttpResponse& r) { got = r; }, 300);
  ASSERT_TRUE(StepUntil([&] { return got.has_value(); }, 5.0));
  double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_TRUE(got->timedOut);
  EXPECT_FALSE(got->error.empty());
  EXPECT_EQ(got->status, 0);
  EXPECT_LT(took, 3.0);
}

TEST_F(HttpTest, RefusedRequestsAndCancelNeverCallBackWrongly) {
  LocalServer server;
  std::optional<HttpResponse> badMethod, badHeader, badScheme;
  engine::HttpRequest put;
  put.method = "PUT";
  put.url = server.Url("/hello");
  Http::Get().Send(put, [&](const HttpResponse& r) { badMethod = r; });
  // A line break inside a header value would end that header and start a second one in the
  // request, so the value is refused.
  Http::Get().GetUrl(server.Url("/hello"), {{"X-Who", "a\r\nX-Evil: 1"}},
                     [&](const HttpResponse& r) { badHeader = r; });
  Http::Get().GetUrl("file:///etc/passwd", {}, [&](const HttpResponse& r) { badScheme = r; });
  bool cancelledRan = false;
  auto cancelled = Http::Get().GetUrl(server.Url("/hello"), {}, [&](const HttpResponse&) { cancelledRan = true; });
  // Cancelled before a single step has run, so the callback must stay silent though the route
  // exists.
  Http::Get().Cancel(cancelled);

  ASSERT_TRUE(StepUntil([&] { return badMethod && badHeader && badScheme; }));
  EXPECT_FALSE(badMethod->error.empty());
  EXPECT_FALSE(badHeader->error.empty());
  EXPECT_FALSE(badScheme->error.empty());
  EXPECT_TRUE(badScheme->body.empty());
  // One more step gives a late callback of the cancelled call the chance to show itself.
  Engine::Get().Step(0.1);
  EXPECT_FALSE(cancelledRan);
  EXPECT_TRUE(cancelled->Cancelled());
  // Cancelled and done are separate ends, so code that waits for Done alone would wait forever on
  // a cancelled call.
  EXPECT_FALSE(cancelled->Done());
}

TEST(HttpLoopback, OnlyThisMachinesAddressesAreReached) {
  struct Case {
    const char* url;
    bool loopback;
  };
  for (const Case& c : {Case{"http://127.0.0.1:8080/time", true}, Case{"https://localhost/a?b=c", true},
                        Case{"http://[::1]:9/", true}, Case{"http://api.example.com/time", false},
                        Case{"http://127.0.0.1@api.example.com/", false}, Case{"http://127.0.0.1.example.com/", false},
                        Case{"http://10.0.0.1/", false}, Case{"not a url", false}, Case{"", false}}) {
    EXPECT_EQ(Http::IsLoopbackUrl(c.url), c.loopback) << c.url;
  }
}

TEST_F(HttpTest, DataFolderFileOnlyWhenAskedAndOnlyInside) {
  namespace fs = std::filesystem;
  std::string dir = (fs::temp_directory_path() / "sect-http-XXXXXX").string();
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  engine::Device::Get().SetDataDir(dir);
  ASSERT_TRUE(engine::Device::Get().AppendText("probe.txt", "line\n"));
  // This file really exists beside the data folder, so a failed read of it shows a refusal, not a
  // missing file.
  std::ofstream(fs::path(dir).parent_path() / "sect-outside.txt") << "secret";

  auto make = [&](const std::string& url, bool allow) {
    engine::HttpRequest r;
    r.url = url;
    r.allowDataFile = allow;
    return Http::Get().Send(r);
  };
  auto inside = make("file://" + dir + "/probe.txt", true);
  // Same file as the first request, so only the flag can account for the different result.
  auto notAsked = make("file://" + dir + "/probe.txt", false);
  auto outside = make("file://" + dir + "/../sect-outside.txt", true);
  EXPECT_FALSE(inside->Done());
  ASSERT_TRUE(StepUntil([&] { return inside->Done() && notAsked->Done() && outside->Done(); }));
  // A file has no HTTP status of its own; a successful read reports 200.
  EXPECT_EQ(inside->Response().status, 200) << inside->Response().error;
  EXPECT_EQ(inside->Response().body, "line\n");
  EXPECT_FALSE(notAsked->Response().Delivered());
  EXPECT_FALSE(outside->Response().Delivered());
  EXPECT_TRUE(outside->Response().body.empty());
  fs::remove(fs::path(dir).parent_path() / "sect-outside.txt");
  fs::remove_all(dir);
}

TEST_F(HttpTest, CancelFromACallbackStopsRepliesOfTheSameFrame) {
  // Refused requests settle together in the next Poll, so the first callback runs while
  // the second reply is already settled but not yet handed over.
  bool secondRan = false;
  std::shared_ptr<engine::HttpCall> second;
  auto first = Http::Get().GetUrl("file:///nowhere", {}, [&](const HttpResponse&) { Http::Get().CancelAll(); });
  second = Http::Get().GetUrl("file:///nowhere", {}, [&](const HttpResponse&) { secondRan = true; });
  Engine::Get().Step(0.01);
  EXPECT_TRUE(first->Done());
  // The first call was already done when its callback ran, so CancelAll leaves it unmarked and
  // touches only the second.
  EXPECT_FALSE(first->Cancelled());
  EXPECT_FALSE(secondRan);
  EXPECT_TRUE(second->Cancelled());
}

namespace {
// A routine that waits for a reply, as the game's request routines do.
class Fetcher : public engine::Behaviour {
 public:
  // The starter captures only `this`: GCC 12 frees a by-value string capture of a lambda
  // inside a co_await expression twice.
  engine::Routine Fetch() {
    // Suspends until done is called with the response, which then becomes the value of the await.
    // The url member is read when the starter runs, so it must be set before the routine is
    // started.
    engine::HttpResponse r = co_await engine::WaitCallback<engine::HttpResponse>(
        [this](std::function<void(engine::HttpResponse)> done) { Http::Get().GetUrl(url, {}, done); });
    body = r.body;
    finished = true;
  }
  std::string url, body;
  bool finished = false;
};
}  // namespace

TEST_F(HttpTest, RoutineAwaitsReply) {
  LocalServer server;
  auto* fetcher = engine::Object::Create("Fetcher")->AddComponent<Fetcher>();
  fetcher->url = server.Url("/hello");
  fetcher->StartRoutine(fetcher->Fetch());
  ASSERT_TRUE(StepUntil([&] { return fetcher->finished; }));
  // The request carries no X-Who header, so nothing follows the space.
  EXPECT_EQ(fetcher->body, "hello ");
}
