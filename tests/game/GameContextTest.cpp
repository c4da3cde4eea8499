/*
 * Two small managers, reached through the current GameContext, record their destruction in a
 * shared log. The test nests one context in another to see that each has managers of its own, that
 * they die in reverse order of creation, and that the outer ones come back untouched.
 */
#include "GameContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
std::vector<std::string> g_log;

class FirstMgr {
public:
    static FirstMgr& getInstance() { return vn::GameContext::current().get<FirstMgr>(); }
    int value = 0;
    ~FirstMgr() { g_log.push_back("first"); }
private:
    // The constructor is private, so the context needs friendship to create the manager.
    friend class vn::GameContext;
    FirstMgr() = default;
};

class SecondMgr {
public:
    static SecondMgr& getInstance() { return vn::GameContext::current().get<SecondMgr>(); }
    ~SecondMgr() { g_log.push_back("second"); }
private:
    friend class vn::GameContext;
    // Built on top of the first, so it must go before it.
    SecondMgr() { FirstMgr::getInstance().value += 1; }
};
} // namespace

TEST(GameContext, FreshManagersPerContextDestroyedInReverseOrder) {
    g_log.clear();
    {
        vn::GameContext outer;
        FirstMgr::getInstance().value = 7;
        {
            vn::GameContext inner;
            EXPECT_EQ(FirstMgr::getInstance().value, 0);
            SecondMgr::getInstance();
            // SecondMgr's constructor raised the inner FirstMgr from 0 to 1.
            EXPECT_EQ(FirstMgr::getInstance().value, 1);
            EXPECT_EQ(&SecondMgr::getInstance(), &SecondMgr::getInstance());
        }
        EXPECT_EQ((std::vector<std::string>{"second", "first"}), g_log);
        EXPECT_EQ(FirstMgr::getInstance().value, 7);
    }
}
