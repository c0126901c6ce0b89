#pragma once

#include <functional>
#include <string>
#include <utility>

class SceneObject;

/// A template: a named builder that makes a fresh copy each time it is spawned.
/// The builder creates the copy's objects (under `parent`) and sets their layout values.
class Prefab {
public:
    using Builder = std::function<SceneObject*(SceneObject* parent)>;

    Prefab() = default;
    Prefab(std::string name, Builder builder) : name_(std::move(name)), builder_(std::move(builder)) {}
    const std::string& name() const { return name_; }
    bool valid() const { return static_cast<bool>(builder_); }
    SceneObject* Build(SceneObject* parent) const { return builder_ ? builder_(parent) : nullptr; }
    /// The builder itself when it is a `T` (a class of builders that can say more about the
    /// copies they make), otherwise null.
    template <typename T>
    const T* builderAs() const {
        return builder_.template target<T>();
    }

    /// Templates registered by name ("Ads", "Sound", ...), for single-instance services.
    static void Register(const std::string& name, Builder builder);
    /// The registered template, or an invalid one.
    static Prefab Find(const std::string& name);

private:
    std::string name_;
    Builder builder_;
};
