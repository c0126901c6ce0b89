#pragma once

/// Makes `value` the process-wide current `Kind` (`PreferenceStore`, `Device`) for one scope and
/// clears it when the scope ends, however it ends: no early return leaves the global pointing at
/// an object that is gone.
template <typename Kind>
class ScopedCurrent {
public:
    explicit ScopedCurrent(Kind* value) { Kind::SetCurrent(value); }
    ~ScopedCurrent() { Kind::SetCurrent(nullptr); }
    ScopedCurrent(const ScopedCurrent&) = delete;
    ScopedCurrent& operator=(const ScopedCurrent&) = delete;
};
