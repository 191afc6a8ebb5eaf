// Tokenizing and rendering snippet templates, including text full of braces that open no
// placeholder ("{a{a{a…"), which must take time linear in its length.
#include <benchmark/benchmark.h>

#include <string>

#include "content/snippet_template.hpp"

namespace {

using namespace vesk::SnippetTemplate;

void BM_TokenizeUnclosedBraces(benchmark::State& state) {
  std::string text;
  for (int64_t i = 0; i < state.range(0); ++i) text += "{a";
  text += "}";
  for (auto _ : state) benchmark::DoNotOptimize(tokenize(text));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TokenizeUnclosedBraces)->RangeMultiplier(4)->Range(1 << 8, 1 << 16)->Complexity();

void BM_RenderStarterReply(benchmark::State& state) {
  Context context{vesk::Date::fromSeconds(1709647629), "clip", {{"Name", "Ann"}}, "en_US", "Europe/Berlin"};
  const std::string reply = "Hi {fill:Name},\n\nThanks for getting in touch. {cursor}\n\nCheers {date:d MMMM yyyy}";
  for (auto _ : state) benchmark::DoNotOptimize(render(reply, context));
}
BENCHMARK(BM_RenderStarterReply);

}  // namespace
