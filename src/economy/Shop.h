#pragma once

#include <cstdint>

#include "screens/ModalWindow.h"

/// The shop window. The grant operations are static: the result window and the reward cards pay
/// out through them.
class Shop : public ModalWindow {
public:
    static inline Shop* instance = nullptr;

    /// Adds to the stored coin balance (saturating) and refreshes every currency label.
    static void AddGold(int32_t added);
    /// Adds to the stored crystal balance (saturating) and refreshes every currency label.
    static void AddCry(int32_t added);
};
