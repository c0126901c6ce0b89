#pragma once

#include <cstdint>
#include <string>

#include "platform/Multicast.h"
#include "platform/Script.h"

class Text;

/// A label that shows a stored value (best distance, coins or crystals). It does not poll:
/// whoever changes a balance invokes UpdateMoney and every live label re-reads its key.
class ScoreUI : public Script {
public:
    enum class TypeUIScore : int32_t { distance = 0, money = 1, crystal = 2 };

    TypeUIScore type = TypeUIScore::money;  // layout value
    Text* label = nullptr;                  // layout value
    std::string prefName;                   // store key chosen from `type` at creation

    /// Balances changed: every live label re-reads its key.
    static inline Multicast<> UpdateMoney;

    /// Shows the int stored under prefName (default 0).
    void GetAndSetValue();
    /// Adds to the stored value and shows it; other labels are not told.
    void AddValue(int32_t added);

    /// Creation: join UpdateMoney, choose the key, show the value.
    void OnCreate() override;
    /// Destruction: leave UpdateMoney.
    void OnDestroy() override;
    ~ScoreUI() override;

private:
    int listenerId_ = 0;
};
