#pragma once

#include <memory>

#include "platform/SceneObject.h"
#include "platform/Script.h"

/// A weak reference to a script or object that reads as null once its object is destroyed.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(T* p) : ptr_(p) {  // NOLINT: implicit on purpose, like a pointer
        if (p) token_ = AliveOf(p);
    }
    T* get() const {
        auto t = token_.lock();
        return (t && *t) ? ptr_ : nullptr;
    }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    static std::weak_ptr<bool> AliveOf(SceneObject* o) { return o->aliveToken(); }
    static std::weak_ptr<bool> AliveOf(const Script* s) { return s->aliveToken(); }
    T* ptr_ = nullptr;
    std::weak_ptr<bool> token_;
};
