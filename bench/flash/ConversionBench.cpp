// Speed of the interpreter's conversions: numbers printed and read back, and
// the character-level string operations on a long UTF-8 text, which must stay
// linear in its length.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "flash/avm1/NumberText.h"
#include "flash/avm1/StringText.h"

namespace {

// Integers, fractions, and very large and small values, as films print them.
std::vector<double> MixedNumbers() {
  // Each of the 1000 steps adds four values: an integer (37 apart, starting at -5000), a fraction,
  // that fraction times 1e20, and that fraction divided by 1e9. That makes 4000 numbers.
  std::vector<double> numbers;
  double fraction = 0.1;
  for (int i = 0; i < 1000; ++i) {
    numbers.push_back(i * 37 - 5000);
    numbers.push_back(fraction);
    numbers.push_back(fraction * 1e20);
    numbers.push_back(fraction / 1e9);
    // The fraction grows by about 1.618 each step. Dividing by 997 once it passes 1000 keeps it
    // bounded and its digits varied.
    fraction = fraction * 1.618 + 0.001;
    if (fraction > 1000) fraction /= 997;
  }
  return numbers;
}

void BM_NumberToString(benchmark::State& state) {
  const auto numbers = MixedNumbers();
  for (auto _ : state) {
    for (double number : numbers) benchmark::DoNotOptimize(avm1::NumberToString(number));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * numbers.size()));
}

void BM_StringToNumber(benchmark::State& state) {
  std::vector<std::string> texts;
  // The texts are what NumberToString prints, so parsing is timed on the printer's own forms,
  // including exponents.
  for (double number : MixedNumbers()) texts.push_back(avm1::NumberToString(number));
  for (auto _ : state) {
    for (const std::string& text : texts) benchmark::DoNotOptimize(avm1::StringToNumber(text, 7));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * texts.size()));
}

// Latin, Cyrillic and CJK characters mixed, `chars` of them.
std::string LongText(size_t chars) {
  std::string text;
  for (size_t i = 0; i < chars; ++i) {
    const auto step = static_cast<uint32_t>(i);
    // The loop takes Latin, Cyrillic and CJK in turn. In UTF-8 these are one, two and three bytes
    // long, so 1 << 20 characters come to about 2 MiB.
    const uint32_t codes[] = {'a' + step % 26, 0x430 + step % 32, 0x4E00 + step % 500};
    avm1::AppendCharCode(text, codes[i % 3], true);
  }
  return text;
}

void BM_Utf8Length(benchmark::State& state) {
  const std::string text = LongText(static_cast<size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(avm1::CharLength(text, true));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_Utf8IndexOfAtTheEnd(benchmark::State& state) {
  std::string text = LongText(static_cast<size_t>(state.range(0)));
  // The needle is put at the very end, so IndexOf must scan the whole text.
  text += "needle";
  for (auto _ : state) benchmark::DoNotOptimize(avm1::IndexOf(text, "needle", 0, true));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_Utf8ToUpper(benchmark::State& state) {
  const std::string text = LongText(static_cast<size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(avm1::ToUpper(text, true));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

}  // namespace

BENCHMARK(BM_NumberToString);
BENCHMARK(BM_StringToNumber);
// The two lengths differ by a factor of 1024. If the work is linear, the bytes per second reported
// for both should be about the same.
BENCHMARK(BM_Utf8Length)->Arg(1 << 10)->Arg(1 << 20);
BENCHMARK(BM_Utf8IndexOfAtTheEnd)->Arg(1 << 10)->Arg(1 << 20);
BENCHMARK(BM_Utf8ToUpper)->Arg(1 << 10)->Arg(1 << 20);
BENCHMARK_MAIN();
