#pragma once
// A fresh phone over a bare stage (the game harness): storage in a temp folder, the silent sound
// driver and the generated assets; time moves in fixed 1/60 s frames.
#include <gtest/gtest.h>

#include "AppLinks.h"
#include "Game.h"
#include "GameContext.h"
#include "Main.h"
#include "engine/anim/Juggler.h"
#include "engine/device/Device.h"
#include "engine/display/Stage.h"
#include "engine/input/TouchEvent.h"
#include "tests/support/GameHarness.h"

namespace shelltest {

using test::kFrame;

class ShellFixture : public ::testing::Test, public test::GameHarness {};

} // namespace shelltest
