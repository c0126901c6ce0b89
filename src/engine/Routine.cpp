#include "platform/Routine.h"

#include <array>
#include <new>
#include <vector>

namespace {
// Frames are kept by size in steps of 64 bytes up to 2 KiB (larger ones, rare, go to the heap
// each time), at most kKeep of each size. One set per thread: a routine runs on the thread that
// started it. Under AddressSanitizer every frame goes to the heap, so a use after the routine
// ended is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPool = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPool = false;
#else
constexpr bool kPool = true;
#endif
#else
constexpr bool kPool = true;
#endif
constexpr std::size_t kStep = 64;
constexpr std::size_t kSizes = 32;
constexpr std::size_t kKeep = 64;

thread_local bool gFreeAlive = false;  // frames given back after the thread's lists went go to the heap
struct FreeFrames {
    std::array<std::vector<void*>, kSizes> bySize;
    FreeFrames() { gFreeAlive = true; }
    ~FreeFrames() {
        gFreeAlive = false;
        for (auto& list : bySize)
            for (void* p : list) ::operator delete(p);
    }
};
thread_local FreeFrames gFree;

std::size_t SizeClass(std::size_t size) {
    return (size + kStep - 1) / kStep;  // 1..kSizes when pooled
}
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    std::size_t c = SizeClass(size);
    if (!kPool || c == 0 || c > kSizes) return ::operator new(size);
    std::vector<void*>& list = gFree.bySize[c - 1];
    if (list.empty()) {
        list.reserve(kKeep);  // so that giving a frame back never allocates
        return ::operator new(c* kStep);
    }
    void* p = list.back();
    list.pop_back();
    return p;
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    std::size_t c = SizeClass(size);
    if (!kPool || c == 0 || c > kSizes || !gFreeAlive) {
        ::operator delete(frame);
        return;
    }
    std::vector<void*>& list = gFree.bySize[c - 1];
    if (list.size() < list.capacity()) {
        list.push_back(frame);
    } else {
        ::operator delete(frame);
    }
}
