/*
 * Keeps contexts as a chain through g_current, each restoring its predecessor when destroyed, so
 * they must end in reverse order of creation.
 */
#include "GameContext.h"

namespace vn {
namespace {
GameContext* g_current = nullptr;
} // namespace

GameContext::GameContext() : previous_(g_current) { g_current = this; }

GameContext::~GameContext() {
    while (!owned_.empty()) owned_.pop_back();
    g_current = previous_;
}

RunSettings& RunSettings::current() { return GameContext::current().settings(); }

GameContext& GameContext::current() {
    if (!g_current) {
        // The constructor itself sets g_current.
        static GameContext fallback;
        (void)fallback;
    }
    return *g_current;
}

} // namespace vn
