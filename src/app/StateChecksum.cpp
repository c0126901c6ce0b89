/*
 * Folds the run summary and then the scene tree into one running hash. The order is part of the
 * result: a parent is hashed before its children, and siblings in their stored order, so swapping
 * two differing siblings changes the value.
 */
#include "app/StateChecksum.h"

#include <bit>
#include <string>

#include "engine/Engine.h"
#include "platform/SceneObject.h"
#include "scenes/RunSummary.h"

namespace {
/// FNV-1a, 64 bits: fast, stable across compilers and processors, and plenty for telling two
/// runs apart (this is a drift detector, not a security hash).
class Fnv {
public:
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            hash_ ^= p[i];
            hash_ *= 0x100000001b3ull;
        }
    }
    // The terminating zero is hashed too, as a separator: "ab" then "c" gives other bytes than "a"
    // then "bc".
    void Text(const std::string& s) { Bytes(s.data(), s.size() + 1); }
    // Hashes the bit pattern, so 0.0 and -0.0 count as different.
    void Float(float v) {
        uint32_t bits = std::bit_cast<uint32_t>(v);
        Bytes(&bits, sizeof bits);
    }
    uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 0xcbf29ce484222325ull;
};

void Visit(Fnv& h, const SceneObject& o) {
    h.Text(o.name());
    const unsigned char active = o.activeSelf() ? 1 : 0;
    h.Bytes(&active, 1);
    const Vec3 p = o.localPosition();
    h.Float(p.x);
    h.Float(p.y);
    h.Float(p.z);
    const Vec3 s = o.localScale();
    h.Float(s.x);
    h.Float(s.y);
    for (const auto& c : o.children()) Visit(h, *c);
}
}  // namespace

uint64_t StateChecksum::Compute(const Engine& engine, int64_t frame) {
    Fnv h;
    h.Text(RunSummary::Build(frame).dump());
    for (const auto& root : engine.roots()) Visit(h, *root);
    return h.value();
}
