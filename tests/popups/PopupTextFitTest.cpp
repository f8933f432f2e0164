#include "PopupFixture.h"
#include "data/LanguageTable.h"
#include "engine/text/Font.h"
#include "engine/text/TextRunCache.h"
#include "engine/ui/Image.h"
#include "popups/PopupCloudData.h"
#include "popups/PopupCommon.h"
#include "popups/PopupGameClear.h"
#include "popups/PopupLack.h"
#include "popups/PopupShop.h"
#include "popups/PopupShopView.h"
#include "services/InAppPurchaser.h"

#include <algorithm>

namespace {

using Fit = popup_test::PopupFixture;

/// A rectangle in the popup root's space.
struct Box {
    float left, bottom, right, top;
    [[nodiscard]] bool Holds(const Box& inner_) const {
        constexpr float kSlack = 0.5f;
        return inner_.left >= left - kSlack && inner_.right <= right + kSlack &&
               inner_.bottom >= bottom - kSlack && inner_.top <= top + kSlack;
    }
};

Box BoxOf(const eng::Transform& transform_, const eng::Transform& root_) {
    eng::Vector2 centre{0, 0};
    for (const eng::Transform* at = &transform_; at != &root_; at = at->parent()) {
        const eng::Vector3 local = at->localPosition();
        centre = centre + eng::Vector2{local.x, local.y};
    }
    const eng::Vector2 half = transform_.sizeDelta() * 0.5f;
    return {centre.x - half.x, centre.y - half.y, centre.x + half.x, centre.y + half.y};
}

/// The panel a label lies on: the picture it is a child of (a ribbon), else the nearest ancestor's
/// "Panel" child, or the ancestor button's face.
const eng::Transform* PanelOf(const eng::Transform& label_) {
    if (label_.parent()->gameObject()->GetComponent<eng::Image>()) {
        return label_.parent();
    }
    for (const eng::Transform* at = label_.parent(); at; at = at->parent()) {
        if (const eng::Transform* panel = at->Find("Panel")) {
            return panel;
        }
        if (const eng::Transform* face = at->Find("Face")) {
            return face;
        }
    }
    return nullptr;
}

/// Every shown label of the popup lays out inside its own box at the size it would draw, and its box lies
/// inside the panel or button under it.
void ExpectFits(const AbstractPopup& popup_, const std::string& strWhere_) {
    const eng::Transform& root = *popup_.transform();
    for (LocalizationText* label : popup_.gameObject()->GetComponentsInChildren<LocalizationText>()) {
        if (label->text().empty()) {
            continue;
        }
        const std::string where =
            strWhere_ + " " + label->gameObject()->name() + " \"" + label->text() + "\"";
        ASSERT_NE(label->font(), nullptr) << where;
        const eng::Vector2 box = label->transform()->sizeDelta();
        const eng::TextRun run =
            eng::TextRunCache::Render(*label->font(), label->text(), label->fontSize, box, label->lineSpacing,
                                      label->alignment, label->bestFit, 1.0f);
        EXPECT_LE(run.size.x, box.x + 0.5f) << where;
        EXPECT_LE(run.size.y, box.y + 0.5f) << where;
        EXPECT_TRUE(label->font()->Covers(label->text())) << where << " draws boxes";
        const eng::Transform* panel = PanelOf(*label->transform());
        ASSERT_NE(panel, nullptr) << where;
        EXPECT_TRUE(BoxOf(*panel, root).Holds(BoxOf(*label->transform(), root)))
            << where << " leaves its panel";
    }
}

/// The messages the common popup is shown with: the service and purchase texts and the notices.
std::vector<int> CommonMessages() {
    std::vector<int> ids;
    for (const Table_stringtableRow& row : TableManager::Instance()->All<Table_stringtableRow>()) {
        if ((row.id >= 6 && row.id <= 13) || row.id >= 120000) {
            ids.push_back(row.id);
        }
    }
    return ids;
}

TEST_F(Fit, EveryPopupsTextStaysInsideItsPanelInEveryLanguage) {
    const std::vector<int> messages = CommonMessages();
    ASSERT_GT(messages.size(), 10u);
    PopupShop* tab = ObjectTemplate::Of<PopupShop>("ShopLobby", [](eng::Transform* parent_) {
                         return PopupShopView::Build(parent_, true);
                     }).Instantiate<PopupShop>();
    ASSERT_NE(tab, nullptr);
    for (const LanguageTable::Language& language : LanguageTable::All()) {
        Switch(language.code);
        const std::string tag = "[" + std::string(language.tag) + "]";
        for (E_Resource key : {E_Resource::PopupLanguage, E_Resource::PopupReview, E_Resource::PopupGameClear,
                               E_Resource::PopupGameFail, E_Resource::PopupGamePause}) {
            AbstractPopup* popup = ShowOpened(key);
            // The clear popup with three-digit amounts (a group is about 120 pixels).
            if (auto* clear = dynamic_cast<PopupGameClear*>(popup)) {
                clear->SetData({}, 999, 999.9f);
            }
            ExpectFits(*popup, tag);
            popups().HideImmediately(key);
        }
        for (const PopupLack::E_Type type : {PopupLack::E_Type::HEART, PopupLack::E_Type::COIN}) {
            PopupLack* lack = ShowOpened<PopupLack>(E_Resource::PopupLack);
            lack->SetData(type);
            ExpectFits(*lack, tag + (type == PopupLack::E_Type::HEART ? " hearts" : " coins"));
            popups().HideImmediately(E_Resource::PopupLack);
        }
        // The cloud popup signed out, then its signed-in panel with a long address.
        auto* cloud = ShowOpened<PopupCloudData>(E_Resource::PopupCloudData);
        ExpectFits(*cloud, tag + " signed out");
        cloud->goSingOut->SetActive(false);
        cloud->goSignIn->SetActive(true);
        cloud->textEmail->SetText("maximilian.mustermann-longname@players.example");
        cloud->textLastSynced->SetStringTableID(Table_stringtableRow::CLOUD_LAST_SYNCED, {"2026-12-24 13:05"});
        ExpectFits(*cloud, tag + " signed in");
        popups().HideImmediately(E_Resource::PopupCloudData);
        ExpectFits(*ShowOpened(E_Resource::PopupNextSection), tag);
        popups().HideImmediately(E_Resource::PopupNextSection);
        // The shop while it waits for the store, then with its offers (the table's prices, the longest
        // texts, once the store's time is up).
        auto* shop = popups().Show<PopupShop>(E_Resource::PopupShop);
        ExpectFits(*shop, tag + " loading");
        test.StepSeconds(InAppPurchaser::INITIALIZE_LIMIT_SECONDS + 0.1f);
        ASSERT_FALSE(shop->isLoading());
        ExpectFits(*shop, tag);
        popups().HideImmediately(E_Resource::PopupShop);
        // The lobby's tab differs by its title.
        tab->Show();
        test.StepSeconds(InAppPurchaser::INITIALIZE_LIMIT_SECONDS + 0.1f);
        ASSERT_FALSE(tab->isLoading());
        ExpectFits(*tab, tag + " tab");
        tab->Hide();
        for (const PopupCommon::E_Size size : {PopupCommon::E_Size::SMALL, PopupCommon::E_Size::LARGE}) {
            for (const int id : messages) {
                PopupCommon* popup = popups().Show<PopupCommon>(E_Resource::PopupCommon);
                popup->Set(size, PopupCommon::E_Button::CANCEL_RETRY, nullptr, nullptr, nullptr)
                    ->SetTextID(id);
                ExpectFits(*popup, tag + " message " + std::to_string(id));
                popup->Set(size, PopupCommon::E_Button::RETRY, nullptr, nullptr);
                ExpectFits(*popup, tag + " message " + std::to_string(id));
                popups().HideImmediately(E_Resource::PopupCommon);
            }
        }
    }
    // The shop started the purchaser, which lives as long as the process.
    InAppPurchaser::Instance()->Clear();
}

} // namespace
