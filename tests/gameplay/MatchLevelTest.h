#pragma once

#include "../level/LevelTestSupport.h"
#include "gameplay/ChairStackTracker.h"

namespace kestrel::leveltest
{

// A level test whose chairs join a fresh stack tracker, as they do in a match.
class MatchLevelTest : public LevelTest
{
protected:
    void SetUp() override
    {
        ChairStackTracker::getInstance().shutdown();
        LevelTest::SetUp();
        ChairStackTracker::getInstance().init();
    }

    void TearDown() override
    {
        LevelTest::TearDown();
        ChairStackTracker::getInstance().shutdown();
    }
};

} // namespace kestrel::leveltest
