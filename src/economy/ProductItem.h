#pragma once

#include <cstdint>
#include <string_view>

#include "economy/Prices.h"
#include "economy/TypeMoney.h"
#include "economy/TypeProducts.h"
#include "economy/TypeStatusProduct.h"
#include "platform/Script.h"

class Button;
class Image;
class Text;

/// One card of the shop. The page draw (Shop::InitProducts) fills it from the price tables and the
/// store; a tap on its button (BuyThis) selects an owned skin or charges for the product and has
/// the shop grant it.
class ProductItem : public Script {
public:
    // Layout values.
    TypeProducts typeProduct = TypeProducts::gold0;  // what the card sells; never changed by code
    Text* nameProduct = nullptr;
    Image* imageProduct = nullptr;  // set in the layout only
    Text* lvl = nullptr;            // level line; shown on the upgrades page only
    Text* description = nullptr;
    Button* button = nullptr;  // its press calls BuyThis
    Text* price = nullptr;
    Image* moneyImage = nullptr;  // currency icon beside the price

    // State of the current row, written by the page draw.
    int32_t value = 0;                                       // price in typeMoney
    TypeMoney typeMoney = TypeMoney::gold;                   // how the row is paid
    TypeStatusProduct typeStatus = TypeStatusProduct::sale;  // skins only; sale elsewhere

    static constexpr float priceXWithIcon = -47;  // local x of the price label beside an icon
    static constexpr float priceXCentred = 0;     // local x of the price label alone

    /// The tap: selects an owned skin, ignores the worn one, buys anything on sale.
    void BuyThis();
    /// Shows `goods` as the price and enables the button when the player can pay it now.
    void SetPrice(const Prices::Goods& goods);
    /// Shows an owned skin's status in place of a price.
    void SetStatusSkin(TypeStatusProduct status);
    /// Moves the price label to local x (layout units), keeping its y.
    void SetPriceX(float x);

private:
    /// Charges for the card (balance, video or nothing) and has the shop grant the product.
    void Buy();
    /// Pays `value` from the balance under `key` and grants; does nothing when it is short.
    void PayAndGrant(std::string_view key);
};
