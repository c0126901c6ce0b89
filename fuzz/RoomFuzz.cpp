// libFuzzer target: see fuzz/FuzzTargets.h and tools/fuzz.sh.
#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::RoomFile(data, size);
    return 0;
}
