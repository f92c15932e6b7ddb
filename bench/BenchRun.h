#pragma once

#include <cstdlib>

namespace bench {

// `make test` runs every benchmark program once, briefly, so that a broken benchmark shows at
// once: it sets FISTFALL_BENCH_SMOKE, and benchmarks with a fixed iteration count then run one.
inline bool SmokeRun() {
    const char* smoke = std::getenv("FISTFALL_BENCH_SMOKE");
    return smoke && *smoke && *smoke != '0';
}

inline int Iterations(int full) {
    return SmokeRun() ? 1 : full;
}

}  // namespace bench
