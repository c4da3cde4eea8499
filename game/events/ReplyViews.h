#pragma once
// What the replies' steps tell the popups and the contest screen, one small interface per view.
// The host's registry hands each out by key; a hidden popup takes the call all the same.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "events/ViewListener.h"

namespace vn {

// The check-in popup opens with the day's figures.
class AttendView : public virtual ViewListener {
public:
    virtual void init(int64_t attendCnt, int64_t attendRuby, bool evtFlag, int64_t premiumRuby) = 0;
};

// The transfer-code popup shows the code the server made.
class DataCodeView : public virtual ViewListener {
public:
    virtual void showCode(const std::string& code) = 0;
};

class SetupView : public virtual ViewListener {
public:
    virtual void afterLogout() = 0;
    virtual void afterReset() = 0;
};

class DrawView : public virtual ViewListener {
public:
    virtual void updateBtn() = 0;
};

// The animal-info popup's item side. The records have changed already; each call names the
// request it answers.
class MyItemsView : public virtual ViewListener {
public:
    // The animal now wears the item (0: nothing).
    virtual void setNowItem(int vuviduIdx, int itemIdx) = 0;
    virtual void afterSellItem(int itemIdx) = 0;
    virtual void afterUpgradeSlot() = 0;
};

// The item holds the server's result already; usedMats are the materials the request named,
// gone from the inventory.
class UpgradeView : public virtual ViewListener {
public:
    virtual void afterUpgradeItem(int itemIdx, int lv, int exp, int p, int e, int s, const std::vector<int>& usedMats) = 0;
};

class EvolView : public virtual ViewListener {
public:
    virtual void afterAni() = 0;
};

// The contest-entry popup.
class ContestEntryView : public virtual ViewListener {
public:
    virtual void updatePowerup() = 0;
    virtual void readyContest(const eng::Json& rows) = 0;
    virtual void actRemoveLimitContest(int64_t aidx) = 0;
};

class ContestShopView : public virtual ViewListener {
public:
    virtual void updateTimer() = 0;
};

// The contest screen: drawn once its content is loaded, its result shown after the report.
class ContestView : public virtual ViewListener {
public:
    virtual void drawGame() = 0;
    virtual void showContestResult(const eng::Json& info) = 0;
};

} // namespace vn
