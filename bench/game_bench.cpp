// SPDX-License-Identifier: MIT
// Figures for the rules: how many clicks per second whole games of seeded random play handle,
// what one full move (pick, land, hand over the turn) costs, and how many heap allocations a
// click makes (none expected: the game is a fixed-size value); and what a blink tick costs the
// front end, with what it then finds changed.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

#include "front_end.h"
#include "game.h"
#include "whole_game.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

using plimo::Game;

// The clicks of seeded random games, recorded once so that every run replays the same games:
// clicks from the random-play test's picker (no ticks: they are timed on their own below), each
// game played to its end.
std::vector<std::vector<int>> RecordGames(int games) {
  std::vector<std::vector<int>> recorded;
  for (int seed = 1; seed <= games; ++seed) {
    std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
    Game game = Game::NewGame();
    std::vector<int> clicks;
    for (int clicks_left = 20000; clicks_left > 0; --clicks_left) {
      const int cell = plimo::test_support::RandomClick(game, random);
      clicks.push_back(cell);
      game.Click(cell);
      if (!game.AnyoneCanMove()) break;
    }
    recorded.push_back(std::move(clicks));
  }
  return recorded;
}

// Plays every recorded game from the start and returns the number of clicks.
long Replay(const std::vector<std::vector<int>>& games) {
  long clicks = 0;
  for (const auto& game_clicks : games) {
    Game game = Game::NewGame();
    for (int cell : game_clicks)
      game.Click(cell);
    benchmark::DoNotOptimize(game);
    clicks += static_cast<long>(game_clicks.size());
  }
  return clicks;
}

void BM_RandomGameClicks(benchmark::State& state) {
  const auto games = RecordGames(100);
  // One untimed replay counts the heap allocations the clicks themselves make.
  const long allocations_before = allocations.load();
  const long replayed = Replay(games);
  const long clicks_allocations = allocations.load() - allocations_before;

  long clicks = 0;
  for (auto _ : state)
    clicks += Replay(games);
  state.SetItemsProcessed(clicks);
  state.counters["clicks_per_game"] = static_cast<double>(replayed) / 100.0;
  state.counters["allocs_per_click"] =
      static_cast<double>(clicks_allocations) / static_cast<double>(replayed);
}
BENCHMARK(BM_RandomGameClicks);

// Green's opening: pick the corner pawn, clone it one step, blue's pawn gets marked.
void BM_FullMove(benchmark::State& state) {
  const Game start = Game::NewGame();
  for (auto _ : state) {
    Game game = start;
    game.Click(0);
    game.Click(8);
    benchmark::DoNotOptimize(game);
  }
}
BENCHMARK(BM_FullMove);

void BM_Tick(benchmark::State& state) {
  plimo::FrontEnd front;
  for (auto _ : state) {
    front.Tick();
    benchmark::DoNotOptimize(front.TakeChanges());
  }
}
BENCHMARK(BM_Tick);

}  // namespace

BENCHMARK_MAIN();
