#pragma once
// One equipment item the player holds. Id, kind, grade and obtain time never change.
#include <cstdint>

#include "engine/json/Json.h"

namespace vn {

class ItemData {
public:
    ItemData(int idx, int itemcode, int grade, int lv, int exp, int p_num, int e_num, int s_num, int64_t regtime)
        : idx_(idx), itemcode_(itemcode), grade_(grade), lv_(lv), exp_(exp), p_num_(p_num), e_num_(e_num),
          s_num_(s_num), regtime_(regtime) {}
    // A row of the server's item list; missing or non-numeric fields count as 0.
    static ItemData fromRow(const eng::Json& row);

    int idx() const { return idx_; }
    int itemcode() const { return itemcode_; }
    int grade() const { return grade_; }
    int lv() const { return lv_; }
    int exp() const { return exp_; }
    int p_num() const { return p_num_; }
    int e_num() const { return e_num_; }
    int s_num() const { return s_num_; }
    int64_t regtime() const { return regtime_; }
    bool newF() const { return newF_; }

    void setLv(int v) { lv_ = v; }
    void setExp(int v) { exp_ = v; }
    void setP_num(int v) { p_num_ = v; }
    void setE_num(int v) { e_num_ = v; }
    void setS_num(int v) { s_num_ = v; }
    void setNewF(bool v) { newF_ = v; }

private:
    int idx_, itemcode_, grade_, lv_, exp_, p_num_, e_num_, s_num_;
    int64_t regtime_;
    bool newF_ = false;
};

} // namespace vn
