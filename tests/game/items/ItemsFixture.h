#pragma once
// A fresh run for the box views and the item popups (the game harness): its own managers and
// storage, the generated atlases, and helpers that put animals and items into the registries.
#include <gtest/gtest.h>

#include <memory>

#include "engine/json/Json.h"
#include "gameManager/ItemMgr.h"
#include "gameManager/VuviduData.h"
#include "gameManager/VuviduMgr.h"
#include "tests/support/GameHarness.h"

namespace itemstest {

inline eng::Json itemRow(int idx, int code, int grade, int lv, int p = 1, int e = 2, int s = 3) {
    return {{"idx", idx}, {"itemcode", code}, {"grade", grade}, {"lv", lv}, {"exp", 0},
            {"p_num", p}, {"e_num", e},       {"s_num", s},      {"regtime", 100}};
}

class ItemsFixture : public ::testing::Test, public test::GameHarness {
protected:
    void TearDown() override { eng::DisplayObject::flushDisposed(); }

    // An owned animal of this title's species in the registry.
    std::shared_ptr<vn::VuviduData> animal(int idx, int lv, int itemIdx = 0, int p = 10, int e = 20, int s = 30) {
        auto v = std::make_shared<vn::VuviduData>(idx, std::nullopt, itemIdx, 0, lv, 0, p, e, s, 0, 0, 0);
        vn::VuviduMgr::getInstance().inputMyVuviduData(v);
        return v;
    }
    std::shared_ptr<vn::ItemData> item(int idx, int code, int grade, int lv) {
        return vn::ItemMgr::getInstance().inputItemData(itemRow(idx, code, grade, lv));
    }
};

} // namespace itemstest
