#pragma once
// Stand-in for the device-services extension: the screen measure the banner band is sized by.
namespace vn {

class ContactMgr {
public:
    static ContactMgr& getInstance();
    int getDp() const { return dp_; }
    void setDp(int dp) { dp_ = dp; }

private:
    friend class GameContext;
    ContactMgr() = default;
    int dp_ = 0;
};

} // namespace vn
