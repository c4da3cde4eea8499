#pragma once
// Finds what the stage draws cut or out of place: a text field whose laid-out lines overflow its
// box, that wraps although its box is less than two lines high, or whose text runs past the stage.
// Objects the engine does not know (a counter on its badge) are looked at by rules of their owner.
// Headless runs look at each screenshot's stage and print what they found.
#include "engine/core/Geometry.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class DisplayObject;
class Stage;

struct FitProblem {
    std::string text;      // what is shown
    std::string problem;   // what is wrong with it
};

struct FitReport {
    std::string screen, owner, text, problem;
    std::string seenIn;    // the first screenshot that showed it
    // One line naming all of it.
    std::string line() const;
};

// Whether inner lies inside outer but for a point of rounding on each side.
bool fitsInside(const Rect& inner, const Rect& outer);
// "(x, y, wxh)" in whole points.
std::string describeRect(const Rect& r);

class TextFitCheck {
public:
    // A rule looks at one visible object; std::nullopt when it has nothing to say of it.
    using Rule = std::function<std::optional<FitProblem>(const DisplayObject&)>;
    void addRule(Rule rule) { rules_.push_back(std::move(rule)); }
    // Names what the player is on (a screen); empty when not set.
    void setScreenName(std::function<std::string()> name) { screenName_ = std::move(name); }

    // Looks at what the stage shows now; each new finding is kept once (by screen, owner, text and
    // problem) and returned.
    std::vector<FitReport> inspect(Stage& stage, const std::string& seenIn = "");
    const std::vector<FitReport>& reports() const { return reports_; }

    // The nearest ancestor's type outside the engine, e.g. the popup a label belongs to.
    static std::string ownerOf(const DisplayObject& o);
    // The problem of one text field, or std::nullopt; area = the stage, clip = the window it is
    // shown through, in stage points.
    static std::optional<FitProblem> textProblem(const DisplayObject& o, const Rect& area,
                                                 const std::optional<Rect>& clip = std::nullopt);

private:
    void walk(DisplayObject& o, std::optional<Rect> clip, const Rect& area, const std::string& screen,
              const std::string& seenIn, std::vector<FitReport>& found);

    std::vector<Rule> rules_;
    std::function<std::string()> screenName_;
    std::vector<FitReport> reports_;
};

} // namespace eng
