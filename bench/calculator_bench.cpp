// Calculator::results per keystroke: typical queries, and long pasted texts that are no
// expression, whose cost must grow linearly with their length.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "search/calculator.hpp"

namespace {

const std::vector<std::string> kTypicalQueries = {
    "2*3",    "10/ 4", "sqrt(16)/2", "2pi",       "1234567.891+0", "(12.5+7.5)*3%",
    "2^10-1", "10 km", "100 F to C", "5km in mi", "safari",        "calendar app",
};

void BM_TypicalQuery(benchmark::State& state) {
  const std::string& query = kTypicalQueries[state.range(0)];
  for (auto _ : state) benchmark::DoNotOptimize(vesk::Calculator::results(query));
  state.SetLabel(query);
}
BENCHMARK(BM_TypicalQuery)->DenseRange(0, static_cast<int>(kTypicalQueries.size()) - 1);

std::string repeatedTo(const std::string& piece, std::size_t length) {
  std::string text;
  while (text.size() + piece.size() <= length) text += piece;
  text.append(length - text.size(), '1');
  return text;
}

// Each shape is no expression: prose, a paste of opening parentheses, an expression cut off
// after its last operator, and a run of digits long enough to read as one number.
enum Shape { prose, parentheses, unfinished, digits };

void BM_NonExpression(benchmark::State& state, Shape shape) {
  const auto length = static_cast<std::size_t>(state.range(0));
  std::string text;
  switch (shape) {
    case prose: text = repeatedTo("the quick brown fox jumps over the lazy dog, ", length); break;
    case parentheses: text = repeatedTo("(", length); break;
    case unfinished: text = repeatedTo("12+", length - 1) + "+"; break;
    case digits: text = repeatedTo("1234567890", length); break;
  }
  for (auto _ : state) {
    auto results = vesk::Calculator::results(text);
    if (results) state.SkipWithError("a non-expression gave a result");
    benchmark::DoNotOptimize(results);
  }
  state.SetComplexityN(static_cast<benchmark::IterationCount>(length));
}
BENCHMARK_CAPTURE(BM_NonExpression, prose, prose)->RangeMultiplier(2)->Range(1250, 10000)->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(BM_NonExpression, parentheses, parentheses)
    ->RangeMultiplier(2)
    ->Range(1250, 10000)
    ->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(BM_NonExpression, unfinished, unfinished)
    ->RangeMultiplier(2)
    ->Range(1250, 10000)
    ->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(BM_NonExpression, digits, digits)->RangeMultiplier(2)->Range(1250, 10000)->Complexity(benchmark::oN);

}  // namespace
