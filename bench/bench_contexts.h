#pragma once
// The engine context and game context a benchmark runs in. fresh_contexts() drops the pair in use and
// builds a new one (nothing of an earlier benchmark is left); drop_contexts() tears it down, game first.
// A benchmark that runs the whole game through GameHost uses neither: the host builds its own.
namespace bench_support {

void fresh_contexts();
void drop_contexts();

}  // namespace bench_support
