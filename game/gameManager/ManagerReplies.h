/*
 * Declares the concrete receiver the server client calls once a reply has been read. It has no
 * fields, so nothing is carried from one step to the next: what a step needs comes in its
 * arguments or from the singletons. Most steps return nothing; the few results go straight back to
 * the client.
 */
#pragma once
// The server client's success steps as the managers implement them: each step goes to the
// manager that owns the state it changes, with the views the client was bound to.
#include "net/ConnReplies.h"

namespace vn {

class ManagerReplies final : public ConnReplies {
public:
    void applyVersion(const VersionReply& r) override;
    void startAdsoo() override;
    std::string wifiState() override;
    void setAdfree() override;
    void applyGameInfo(const GameInfoReply& r) override;
    void applyUserThumb(const std::string& thumb) override;

    void applyAttend(const AttendReply& r) override;
    // An empty optional is a valid argument and is not the same as a balance of 0.
    void applyRuby(std::optional<int64_t> ruby) override;
    void applyBuyVuvidu(const BuyVuviduReply& r) override;
    // Takes its reply by non-const reference, unlike the other steps, so the reply object must
    // outlive the call and may differ afterwards.
    void applyOpenBoxRuby(OpenBoxReply& r) override;
    void applySaveOneVuvidu(const AnimalStatusReply& r) override;
    void applySellVuvidu(const SellVuviduReply& r) override;
    void applyEvolVuvidu(const EvolVuviduReply& r) override;
    void applyChargeFeedGold(const ChargeReply& r) override;

    void applyDrawItem(const DrawReply& r) override;
    void applyDrawRefused(const DrawReply& r) override;
    void applySaveVuviduItem(const WearReply& r) override;
    void applySellItem(const SellItemReply& r) override;
    void applyExtendSlot(const SlotReply& r) override;
    void applyUpgradeItem(const UpgradeItemReply& r) override;

    void applyBuyPowerup(const PowerupReply& r) override;
    void applyStartContest(const eng::Json& rows) override;
    void applyEndContest(const EndContestReply& r) override;
    void applyRemoveLimit(const RemoveLimitReply& r) override;
    void applyGetRank(const eng::Json& result) override;

    // These two return a bool to the client, so an override has to pass the manager's result on.
    bool applyLogout() override;
    bool applyReset() override;
    void applyDataCode(const std::string& code) override;
    void applyEndTutorial(const TutorialReply& r) override;
    void applyUpRuby(const UpRubyReply& r) override;

    void applyRandRuby(int64_t ruby) override;
    void applyRandPower(int64_t powerup) override;
    void applyContestVideo(int64_t aidx) override;
    void applyBoxVideo(std::optional<int64_t> idx, const std::any& context) override;
    void applyDoubleVideo(const std::any& context) override;
};

} // namespace vn
