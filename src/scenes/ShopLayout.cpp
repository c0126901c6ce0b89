#include "scenes/ShopLayout.h"

#include <algorithm>
#include <string>
#include <vector>

#include "economy/ProductItem.h"
#include "economy/ScoreUI.h"
#include "economy/Shop.h"
#include "economy/TypeProducts.h"
#include "platform/Color.h"
#include "platform/Device.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/Insets.h"
#include "screens/SfxClick.h"

namespace {
constexpr Color kText = Color::Hex(0xf4f6ff);
constexpr Color kAccent = Color::Hex(0x38e1ff);
constexpr Color kSoftText = Color::Hex(0xc3c9e6);
constexpr float kPanelMargin = 120;  // the panel's width is the canvas's less this
constexpr float kPagesMargin = 80;   // the pages' width is the panel's less this
constexpr float kTabsWidth = 2200;   // the four tabs' strip as laid out
constexpr float kCardGap = 16;       // at least, between two cards of a row

// The panel's width in canvas units on this screen (the canvas is 1440 units tall, scaled by
// height): the canvas's width less the margin, or the fixed width the shop takes on wide screens.
float PanelWidth() {
    const Device& d = Device::Current();
    if (d.ScreenHeight() <= 0) return 2560 - kPanelMargin;
    if (Shop::IsWideScreen(d.ScreenWidth(), d.ScreenHeight())) return Shop::wideScreenWidth;
    return 1440.0f * static_cast<float>(d.ScreenWidth()) / static_cast<float>(d.ScreenHeight()) -
           kPanelMargin;
}

// A one-line label that shrinks to its box instead of spilling (long Russian words).
Text* Fit(Text* t) {
    t->bestFit = true;
    t->singleLine = true;
    t->minFontSize = t->fontSize / 2;
    return t;
}

SceneObject* Place(SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 offset, Vec2 size) {
    return RectTransform::CreateAnchored(name, parent, anchor, offset, size);
}

Image* AddImage(SceneObject* o, const std::string& sprite, bool raycast = false) {
    auto* img = o->AddScript<Image>();
    img->sprite = sprite;
    img->raycastTarget = raycast;
    return img;
}

Text* Label(SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 offset, Vec2 size, int fontSize,
            bool bold = false, Color color = kText) {
    auto* t = Place(parent, name, anchor, offset, size)->AddScript<Text>();
    t->fontSize = fontSize;
    t->bold = bold;
    t->color = color;
    t->raycastTarget = false;
    return t;
}

Button* MakeButton(SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 offset, Vec2 size,
                   const std::string& sprite) {
    SceneObject* o = Place(parent, name, anchor, offset, size);
    Image* bg = AddImage(o, sprite, true);
    auto* btn = o->AddScript<Button>();
    btn->targetGraphic = bg;
    o->AddScript<SfxClick>();
    return btn;
}

// A button with an icon on its left and a caption (a term) beside it.
Button* CaptionButton(SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 offset, Vec2 size,
                      const std::string& sprite, const std::string& icon, const std::string& term,
                      int fontSize) {
    Button* btn = MakeButton(parent, name, anchor, offset, size, sprite);
    const float side = size.y * 0.62f;
    AddImage(Place(&btn->object(), "Icon", {0, 0.5f}, {size.y * 0.22f, 0}, {side, side}), icon);
    const float left = size.y * 0.22f + side;
    Fit(Label(&btn->object(), "Caption", {0, 0.5f}, {left, 0}, {size.x - left - size.y * 0.15f, size.y},
              fontSize, true))
        ->SetTerm(term);
    return btn;
}

// A balance with its icon, kept fresh by ScoreUI.
void Balance(SceneObject* parent, const char* name, float x, const char* icon, ScoreUI::TypeUIScore type) {
    SceneObject* row = Place(parent, name, {0, 1}, {x, -45}, {400, 110});
    AddImage(Place(row, "Icon", {0, 0.5f}, {0, 0}, {100, 100}), icon);
    Text* value = Fit(Label(row, "Value", {0, 0.5f}, {115, 0}, {285, 100}, 64, true));
    value->align = Text::Align::Left;
    auto* ui = row->AddScript<ScoreUI>();
    ui->type = type;
    ui->label = value;
}

struct PageDef {
    const char* name;
    const char* tabIcon;
    int columns;
    int rows;
};

// One card: frame, name, picture, level line, description, and the price button at the bottom.
// `scale` shrinks a card whose column is narrower than the card (six columns on a 4:3 screen).
ProductItem* Card(SceneObject* page, const std::string& name, TypeProducts product, Vec2 anchor, Vec2 size,
                  const std::string& picture, float scale) {
    SceneObject* o = Place(page, name, anchor, {0, 0}, size);
    // Cards sit centred on their anchor.
    o->GetScript<RectTransform>()->pivot = {0.5f, 0.5f};
    o->SetLocalScale({scale, scale, 1});
    AddImage(o, "ui/shop_card");
    auto* item = o->AddScript<ProductItem>();
    item->typeProduct = product;
    const float inner = size.x - 30;
    // Tall cards stack picture, level line and description; low cards (the skins, which have no
    // level line) give the description the level line's place.
    const bool tall = size.y > 600;
    const float pic = tall ? 230 : 130;
    item->nameProduct = Fit(Label(o, "Name", {0.5f, 1}, {0, -22}, {inner, 66}, 40, true));
    Image* img = AddImage(Place(o, "Picture", {0.5f, 1}, {0, -92}, {pic * 1.2f, pic}), picture);
    img->preserveAspect = true;
    item->imageProduct = img;
    item->lvl = Fit(Label(o, "Level", {0.5f, 1}, {0, -100 - pic}, {inner, 50}, 34, true, kAccent));
    item->description = Label(o, "Description", {0.5f, 1}, {0, tall ? -150 - pic : -96 - pic},
                              {inner, tall ? 120.0f : 96.0f}, tall ? 30 : 28, false, kSoftText);
    item->description->bestFit = true;  // wraps, and shrinks where the lines still overflow
    item->description->minFontSize = 18;

    const Vec2 buttonSize{size.x - 50, 104};
    Button* btn = MakeButton(o, "Buy", {0.5f, 0}, {0, 24}, buttonSize, "ui/button");
    item->button = btn;
    item->price = Fit(Label(&btn->object(), "Price", {0.5f, 0.5f}, {ProductItem::priceXWithIcon, 0},
                            {buttonSize.x - 30, 96}, 46, true));
    item->moneyImage =
        AddImage(Place(&btn->object(), "Money", {0.5f, 0.5f}, {buttonSize.x / 2 - 62, 0}, {76, 76}), "");
    btn->onClick.push_back([item] { item->BuyThis(); });
    return item;
}

// The cards of one page laid out in a grid: anchors spread them over the page's width
// (`pageWidth`, canvas units), and cards wider than their column are drawn smaller.
std::vector<ProductItem*> Page(SceneObject* page, const PageDef& def,
                               const std::vector<TypeProducts>& products,
                               const std::vector<std::string>& pictures, float pageWidth) {
    std::vector<ProductItem*> cards;
    const Vec2 size{def.columns == 6 ? ShopLayout::kCardWidthSix : ShopLayout::kCardWidthFive,
                    def.rows == 1 ? ShopLayout::kCardHeightTall : ShopLayout::kCardHeightLow};
    const float scale = std::min(1.0f, (pageWidth / static_cast<float>(def.columns) - kCardGap) / size.x);
    const size_t count = products.size();
    for (size_t i = 0; i < count; ++i) {
        const int row = static_cast<int>(i) / def.columns;
        const int col = static_cast<int>(i) % def.columns;
        const int inRow = std::min<int>(def.columns, static_cast<int>(count) - row * def.columns);
        // A short last row stays centred under the full one.
        const float x = (col + 0.5f + (def.columns - inRow) * 0.5f) / def.columns;
        const float y = def.rows == 1 ? 0.5f : (row == 0 ? 0.755f : 0.245f);
        cards.push_back(Card(page, std::string(def.name) + std::to_string(i), products[i], {x, y}, size,
                             pictures[i], scale));
    }
    return cards;
}
}  // namespace

Shop* ShopLayout::Build(SceneObject* menuCanvas) {
    SceneObject* canvas = SceneObject::Create("ShopCanvas");
    canvas->AddScript<Canvas>()->sortingOrder = 50;

    SceneObject* root = RectTransform::CreateStretched("ShopWindow", canvas);
    auto* shop = root->AddScript<Shop>();
    SceneObject* blocker = RectTransform::CreateStretched("BlockingArea", root);
    // Nearly opaque, unlike other windows: the menu's own balances would show through under the shop's.
    Image* backdrop = AddImage(blocker, "ui/shop_backdrop", true);
    backdrop->color = Color::White(0.94f);
    backdrop->envelopeAspect = true;  // covers the screen at the picture's own shape, cropped

    // The panel spans the screen's width with a margin; very wide screens get a fixed width (Shop).
    SceneObject* panel = SceneObject::Create("Window", root);
    auto* panelRect = panel->AddScript<RectTransform>();
    panelRect->anchorMin = {0, 0.5f};
    panelRect->anchorMax = {1, 0.5f};
    panelRect->sizeDelta = {-kPanelMargin, 1360};
    AddImage(panel, "ui/panel", true);
    shop->window = panel;
    shop->blockingArea = blocker;

    Label(panel, "Title", {0.5f, 1}, {0, -40}, {900, 120}, 84, true)->SetTerm("Shop/title");
    Balance(panel, "Money", 50, "ui/icon_coin", ScoreUI::TypeUIScore::money);
    Balance(panel, "Crystal", 470, "ui/icon_crystal", ScoreUI::TypeUIScore::crystal);
    Button* close = MakeButton(panel, "Close", {1, 1}, {-40, -30}, {140, 140}, "ui/button_round");
    AddImage(Place(&close->object(), "Icon", {0.5f, 0.5f}, {0, 0}, {84, 84}), "ui/icon_close");
    close->onClick.push_back([shop] { shop->Hide(); });

    SceneObject* pages = SceneObject::Create("Pages", panel);
    auto* pagesRect = pages->AddScript<RectTransform>();
    pagesRect->anchorMin = {0, 0};
    pagesRect->anchorMax = {1, 1};
    pagesRect->sizeDelta = {-kPagesMargin, -360};
    const float pageWidth = PanelWidth() - kPagesMargin;
    pages->SetLocalPosition({0, -160, 0});

    const PageDef defs[4] = {{"Upgrade", "ui/icon_upgrade", 6, 1},
                             {"Skin", "ui/icon_cat", 6, 2},
                             {"Gold", "ui/icon_coin", 5, 1},
                             {"Crystal", "ui/icon_crystal", 5, 1}};
    SceneObject* tabs = Place(panel, "Tabs", {0.5f, 1}, {0, -190}, {kTabsWidth, 124});
    const float tabsScale = std::min(1.0f, pageWidth / kTabsWidth);
    tabs->SetLocalScale({tabsScale, tabsScale, 1});
    auto* insets = tabs->AddScript<Insets>();
    insets->activeSprite = "ui/button";
    insets->nonActiveSprite = "ui/button_dark";
    std::vector<SceneObject*> pageObjects;
    for (int i = 0; i < 4; ++i) {
        SceneObject* page = RectTransform::CreateStretched(std::string(defs[i].name) + "Page", pages);
        pageObjects.push_back(page);
        Button* tab =
            CaptionButton(tabs, "Tab" + std::to_string(i), {(i + 0.5f) / 4, 0.5f}, {0, 0}, {520, 124},
                          "ui/button_dark", defs[i].tabIcon, "Shop/tab" + std::to_string(i), 46);
        tab->object().GetScript<RectTransform>()->pivot = {0.5f, 0.5f};  // centred on its quarter
        tab->onClick.push_back([insets, i] { insets->SetActiveInset(i); });
        insets->inset.push_back({tab, page});
    }

    using P = TypeProducts;
    shop->upgrades = Page(pageObjects[0], defs[0],
                          {P::health, P::multiply, P::magnit, P::invulnerability, P::slowtime, P::delayGun},
                          {"ui/icon_heart", "ui/shop_multiply", "ui/icon_magnit", "ui/icon_shield",
                           "ui/icon_slowtime", "ui/icon_shot"},
                          pageWidth);
    std::vector<P> skinProducts;
    std::vector<std::string> skinPictures;
    for (int n = 0; n <= 10; ++n) {
        skinProducts.push_back(static_cast<P>(static_cast<int>(P::skin0) + n));
        skinPictures.push_back("world/cat" + std::to_string(n) + "_run0");
    }
    shop->skins = Page(pageObjects[1], defs[1], skinProducts, skinPictures, pageWidth);
    shop->golds = Page(pageObjects[2], defs[2], {P::gold0, P::gold1, P::gold2, P::gold3, P::gold4},
                       {"ui/shop_gold0", "ui/shop_gold1", "ui/shop_gold2", "ui/shop_gold3", "ui/shop_gold4"},
                       pageWidth);
    shop->crystals =
        Page(pageObjects[3], defs[3], {P::cry0, P::cry1, P::cry2, P::cry3, P::cry4},
             {"ui/shop_cry0", "ui/shop_cry1", "ui/shop_cry2", "ui/shop_cry3", "ui/shop_cry4"}, pageWidth);

    // Hidden from the start, as the window hides itself when first enabled: a touch in the scene's
    // first frame must not land on an invisible blocking area.
    panel->SetLocalScale({0.2f, 0.2f, 1});
    panel->SetActive(false);
    blocker->SetActive(false);

    Button* open = CaptionButton(menuCanvas, "ShopButton", {0, 0}, {60, 60}, {520, 200}, "ui/button",
                                 "ui/icon_shop", "Shop/title", 56);
    open->onClick.push_back([shop] { shop->Show(); });
    return shop;
}
