#pragma once
// Power, energy and speed of an animal or an item, each with an optional change: an up arrow with
// the gain or a down arrow with the loss that a choice would bring. In a row on its background
// (evolution, enhancement) or stacked in a column (my items).
#include <array>
#include <string>

#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"

namespace vn {

class NumObj;

class StatusObj : public eng::Sprite {
public:
    static inline const std::string TYPE_ROW = "type_row", TYPE_COL = "type_col";
    static constexpr int P = 0, E = 1, S = 2;
    static constexpr double COL_STEP = 33;

    explicit StatusObj(const std::string& layout = TYPE_ROW);

    const std::string& layout() const { return layout_; }
    // The three values, every arrow and change hidden.
    void init(int p, int e, int s);
    // Each change as an arrow and its magnitude; zero shows nothing.
    void initSub(int dp, int de, int ds);

    // Parts of a stat, for checks.
    NumObj* value(int stat) const { return parts_.at(static_cast<size_t>(stat)).value; }
    eng::MovieClip* arrow(int stat) const { return parts_.at(static_cast<size_t>(stat)).arrow; }
    NumObj* up(int stat) const { return parts_.at(static_cast<size_t>(stat)).up; }
    NumObj* down(int stat) const { return parts_.at(static_cast<size_t>(stat)).down; }

private:
    struct Stat {
        NumObj* value = nullptr;
        eng::MovieClip* arrow = nullptr;
        NumObj* up = nullptr;
        NumObj* down = nullptr;
        double x = 0, y = 0;
    };
    void hideSubs();
    // The arrow and the change follow the value's shown digits.
    void place(Stat& st);

    std::string layout_;
    std::array<Stat, 3> parts_{};
};

// The count bar of the collection book: count / maximum over a full bar.
class NumBarObj : public eng::Sprite {
public:
    NumBarObj();
    // Kept for the book; the bar stays full and the counts at 0.
    void setBar(double ratio);

    NumObj* count() const { return count_; }
    NumObj* maximum() const { return max_; }
    eng::DisplayObject* bar() const { return bar_; }
    eng::DisplayObject* slash() const { return slash_; }

private:
    NumObj* count_ = nullptr;
    NumObj* max_ = nullptr;
    eng::DisplayObject* bar_ = nullptr;
    eng::DisplayObject* slash_ = nullptr;
};

} // namespace vn
