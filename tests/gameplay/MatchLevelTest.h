#pragma once

#include "../level/LevelTestSupport.h"
#include "gameplay/ChairStackTracker.h"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace kestrel::leveltest
{

// One line per object a level load built: its id, place, origin and whether it is active.
inline std::vector<std::string> describeObjects(const std::vector<std::shared_ptr<GameObject>>& objects)
{
    std::vector<std::string> lines;
    for (const std::shared_ptr<GameObject>& object : objects)
    {
        std::ostringstream line;
        line << object->getId() << " at " << object->getPosition().x << "," << object->getPosition().y
             << " origin " << object->getOrigin().x << "," << object->getOrigin().y
             << (object->isActive() ? " active" : " inactive");
        lines.push_back(line.str());
    }
    return lines;
}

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
