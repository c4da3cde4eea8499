/*
 * Turns one JSON row into an inventory record, passing the int fields through sat32 while regtime
 * stays a 64-bit value.
 */
#include "gameManager/ItemData.h"

#include "util/Saturate.h"

namespace vn {

ItemData ItemData::fromRow(const eng::Json& row) {
    const auto f = [&](const char* key) { return sat32(eng::getInt(row, key)); };
    return ItemData(f("idx"), f("itemcode"), f("grade"), f("lv"), f("exp"), f("p_num"), f("e_num"), f("s_num"),
                    eng::getInt(row, "regtime"));
}

} // namespace vn
