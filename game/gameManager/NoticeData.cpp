/*
 * Copies one JSON row into a notice without judging its fields; whether the notice is shown is
 * decided later by appliesTo.
 */
#include "gameManager/NoticeData.h"

namespace vn {

NoticeData NoticeData::fromRow(const eng::Json& row) {
    NoticeData n;
    n.type = eng::getText(row, "type");
    n.sdate = eng::getInt(row, "sdate");
    n.edate = eng::getInt(row, "edate");
    n.desc_k = eng::getText(row, "desc_k");
    n.desc_e = eng::getText(row, "desc_e");
    n.data = eng::getText(row, "data");
    n.ver_min = eng::getReal(row, "ver_min");
    n.ver_max = eng::getReal(row, "ver_max");
    return n;
}

} // namespace vn
