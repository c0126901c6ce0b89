/*
 * Steps the engine in a loop, pushing the script's events for a frame before the hook and the
 * step, so that frame already sees them.
 */
#include "backends/headless/HeadlessBackend.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/input/UiInputModule.h"
#include "platform/Device.h"

void HeadlessBackend::SetInput(UiInputModule& module, InputScript script) {
    input_ = &module;
    script_ = std::move(script);
}

int64_t HeadlessBackend::Run(Engine& engine, int64_t frames, const std::function<void(int64_t)>& beforeFrame,
                             const std::function<void(int64_t)>& afterFrame) {
    int64_t n = 0;
    while (n < frames) {
        ++n;
        if (input_) script_.PushFrame(n, *input_);
        if (beforeFrame) beforeFrame(n);
        engine.Step(frameTime_ ? frameTime_(n) : kFrameTime);
        if (afterFrame) afterFrame(n);
        // Checked after the step and its hook, so the frame that asked to quit is completed and
        // included in the returned count.
        if (Device::Current().QuitRequested()) break;
    }
    return n;
}
