#pragma once
// One animal: owned (this title's species), a helper from another title, or a contest rival.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/json/Json.h"
#include "net/ConnPorts.h"

namespace vn {

class VuviduData : public ConnAnimal {
public:
    // itemcode -1 marks an owned animal, whose item code follows its item id through the
    // inventory; a helper or rival gives its code and totals directly.
    VuviduData(int idx, std::optional<std::string> fcode, int item_idx, int skin, int lv, int exp, int p_num,
               int e_num, int s_num, int64_t goldT, int64_t condt, int64_t regtime, int itemcode = -1,
               int total_p_num = 0, int total_e_num = 0, int total_s_num = 0);

    int idx() const { return idx_; }
    const std::string& fcode() const { return fcode_; }
    int item_idx() const { return item_idx_; }
    int skin() const { return skin_; }
    int lv() const { return lv_; }
    int exp() const { return exp_; }
    int p_num() const { return p_num_; }
    int e_num() const { return e_num_; }
    int s_num() const { return s_num_; }
    int64_t goldT() const { return goldT_; }
    int64_t condt() const { return condt_; }
    int64_t regtime() const { return regtime_; }
    int itemcode() const { return itemcode_; }
    int total_p_num() const { return total_p_num_; }
    int total_e_num() const { return total_e_num_; }
    int total_s_num() const { return total_s_num_; }
    int64_t ts() const { return ts_; }
    bool isOwnSpecies() const;

    // For this title's species the item code follows the inventory's item with that id (0 without).
    void setItem_idx(int v);
    void setLv(int v) { lv_ = v; }
    void setExp(int v) { exp_ = v; }
    void setP_num(int v) { p_num_ = v; }
    void setE_num(int v) { e_num_ = v; }
    void setS_num(int v) { s_num_ = v; }
    void setGoldT(int64_t v) { goldT_ = v; }
    void setCondt(int64_t v) { condt_ = v; }

    // [power, energy, speed] with the item included.
    std::array<int64_t, 3> getTotalStatus() const;
    int64_t getSumStatus() const;
    void setTotalStatus() { ts_ = getSumStatus(); }
    // Seconds of contest rest left; above 0 the animal still rests.
    int64_t getLeftT() const;
    // {item_idx, skin, lv} as the server takes it.
    eng::Json getSaveObj() const;
    int64_t animalIdx() const override { return idx_; }
    eng::Json animalSaveObj() const override { return getSaveObj(); }

private:
    int idx_;
    std::string fcode_;
    int item_idx_ = 0;
    int skin_, lv_, exp_, p_num_, e_num_, s_num_;
    int64_t goldT_, condt_, regtime_;
    int itemcode_;
    int total_p_num_, total_e_num_, total_s_num_;
    int64_t ts_ = 0;
};

} // namespace vn
