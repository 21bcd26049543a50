// The libFuzzer entry points of every target: FUZZ_CHECK names the target's check.
#include <cstddef>
#include <cstdint>

#include "fuzz_checks.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  prepare_fuzzing(TUNDDATA_PATH);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FUZZ_CHECK(data, size);
  return 0;
}
