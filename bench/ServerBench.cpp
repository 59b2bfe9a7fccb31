// The game server under kept-alive clients on this machine's loopback: requests per second
// and the 99th percentile of their times at 1, 10 and 100 clients, each beside a bare
// cpp-httplib server (no delay on its sockets) answering a fixed `ok` to the same client
// in the same run, with a thread for each client and a listen queue like the game server's. Every client sends signed
// heartbeats of one registered player, each body its own, so the signature, the replay check, the store and the reply's
// signature all take part. Bounded: at most 100 clients, each for a fixed time.

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "BenchMain.h"
#include "engine/Crypto.h"
#include "protocol/GameProtocol.h"
#include "server/GameServer.h"
#include "server/ServerConfig.h"

namespace {

namespace p = protocol;
using Clock = std::chrono::steady_clock;
using Json = nlohmann::json;

struct Load {
  double perSecond = 0;
  double p99Ms = 0;
  long failed = 0;
};

std::string Now() {
  return std::to_string(
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
}

// clients kept-alive connections to 127.0.0.1:port, each posting for the given time.
template <class Request>
Load Drive(int port, int clients, double seconds, const Request& request) {
  std::vector<std::vector<double>> times(clients);
  std::vector<long> failed(clients, 0);
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (int c = 0; c < clients; ++c) {
    threads.emplace_back([&, c] {
      httplib::Client client("127.0.0.1", port);
      client.set_keep_alive(true);
      client.set_tcp_nodelay(true);
      client.set_read_timeout(5, 0);
      while (!go) std::this_thread::yield();
      const auto end = Clock::now() + std::chrono::duration<double>(seconds);
      for (long n = 0; Clock::now() < end && n < 1000000; ++n) {
        const auto start = Clock::now();
        const bool ok = request(client, c, n);
        times[c].push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (!ok) ++failed[c];
      }
    });
  }
  const auto start = Clock::now();
  go = true;
  for (std::thread& t : threads) t.join();
  const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  std::vector<double> all;
  Load load;
  for (int c = 0; c < clients; ++c) {
    all.insert(all.end(), times[c].begin(), times[c].end());
    load.failed += failed[c];
  }
  if (all.empty()) return load;
  std::sort(all.begin(), all.end());
  load.perSecond = static_cast<double>(all.size()) / elapsed;
  load.p99Ms = all[std::min(all.size() - 1, all.size() * 99 / 100)];
  return load;
}

void BM_ServerKeptAlive(benchmark::State& state) {
  const int clients = static_cast<int>(state.range(0));
  const double seconds = bench::Smoke() ? 0.05 : 1.0;
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("sect-bench-server-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  Load game, bare;
  {
    server::ServerConfig config;
    config.timeWindow = 60;
    server::GameServer server(config, dir);
    server.SetLog(nullptr);
    const int port = server.Start(0);
    // One player, signed in without the network.
    const auto answer = [&](std::string_view path, const std::string& body) {
      const std::string t = Now();
      return Json::parse(server.AnswerGame(path, std::string(p::kClientHeaderValue), t,
                                           engine::crypto::Md5Hex(body + t + config.signingText), body));
    };
    const std::string token = answer(p::kPathToken, R"({"cfg0":"bench","cfg1":"one","cfg2":""})")["data"]["token"];
    answer(p::kPathAccountCheck, Json{{"token", token}, {"serverId", config.serverId}}.dump());
    answer(p::kPathRegister, Json{{"name", "bench"}, {"level", 0}, {"token", token}}.dump());

    httplib::Server baseline;
    baseline.set_tcp_nodelay(true);
    baseline.set_keep_alive_max_count(1000000);
    baseline.set_keep_alive_timeout(1);
    // A thread for every client, as the game server has: its fixed pool would hold the rest back.
    baseline.new_task_queue = [clients] { return new httplib::ThreadPool(static_cast<size_t>(clients) + 8); };
    baseline.Post("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
    int listening = -1;
    baseline.set_socket_options([&listening](int sock) {
      const int yes = 1;
      ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
      listening = sock;
    });
    const int basePort = baseline.bind_to_any_port("127.0.0.1");
    // The same queue of connections as the game server's, so no client waits for a retried handshake.
    if (listening >= 0) ::listen(listening, server::GameServer::kListenQueue);
    std::thread baseThread([&] { baseline.listen_after_bind(); });
    while (!baseline.is_running()) std::this_thread::yield();

    for (auto _ : state) {
      game = Drive(port, clients, seconds, [&](httplib::Client& client, int c, long n) {
        const std::string body =
            R"({"token":")" + token + R"(","level":0,"n":")" + std::to_string(c) + "-" + std::to_string(n) + R"("})";
        const std::string t = Now();
        const httplib::Headers headers = {
            {std::string(p::kClientHeader), std::string(p::kClientHeaderValue)},
            {std::string(p::kTimeHeader), t},
            {std::string(p::kSignHeader), engine::crypto::Md5Hex(body + t + config.signingText)}};
        const auto res =
            client.Post(std::string(p::kGameBase) + std::string(p::kPathHeartbeat), headers, body, "application/json");
        return res && res->status == 200 && res->body.find(R"("code":"0")") != std::string::npos;
      });
      bare = Drive(basePort, clients, seconds, [&](httplib::Client& client, int c, long n) {
        const std::string body =
            R"({"token":")" + token + R"(","level":0,"n":")" + std::to_string(c) + "-" + std::to_string(n) + R"("})";
        const auto res = client.Post("/ok", body, "application/json");
        return res && res->status == 200 && res->body == "ok";
      });
    }
    baseline.stop();
    baseThread.join();
  }
  std::filesystem::remove_all(dir);
  state.counters["rps"] = game.perSecond;
  state.counters["p99_ms"] = game.p99Ms;
  state.counters["base_rps"] = bare.perSecond;
  state.counters["base_p99_ms"] = bare.p99Ms;
  state.counters["ratio"] = bare.perSecond > 0 ? game.perSecond / bare.perSecond : 0;
  if (game.failed > 0 || bare.failed > 0)
    bench::Fail(state,
                std::to_string(game.failed) + " game and " + std::to_string(bare.failed) + " bare requests failed");
  else if (!bench::Smoke() && clients >= 100 && game.perSecond < bare.perSecond / 2)
    bench::Fail(state, "under half the bare server's requests per second");
  state.SetLabel(clients >= 100 ? "target ratio >= 0.5" : "ratio to the bare server");
}
BENCHMARK(BM_ServerKeptAlive)->Arg(1)->Arg(10)->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
