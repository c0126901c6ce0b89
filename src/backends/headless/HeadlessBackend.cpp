#include "backends/headless/HeadlessBackend.h"

#include "engine/Engine.h"
#include "platform/Device.h"

int64_t HeadlessBackend::Run(Engine& engine, int64_t frames, const std::function<void(int64_t)>& beforeFrame,
                             const std::function<void(int64_t)>& afterFrame) {
    int64_t n = 0;
    while (n < frames) {
        ++n;
        if (beforeFrame) beforeFrame(n);
        engine.Step(kFrameTime);
        if (afterFrame) afterFrame(n);
        if (Device::Current().QuitRequested()) break;
    }
    return n;
}
