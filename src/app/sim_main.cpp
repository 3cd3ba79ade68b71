// wobbleton-sim: whole matches between computer players or key scripts, without a window, sound or trace.
#include "app/SimCommand.h"
#include "core/Report.h"
#include "gameplay/ComputerPlayer.h"
#include "gameplay/LevelLoader.h"
#include "gameplay/MatchRunner.h"

#include <algorithm>
#include <ctime>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    using namespace kestrel;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (std::find(arguments.begin(), arguments.end(), "--help") != arguments.end())
    {
        std::cout << SimCommand::Help << "Usage: wobbleton-sim " << SimCommand::Usage << "\n";
        return 0;
    }
    std::string problem;
    auto command = SimCommand::parse(arguments, problem);
    if (!command)
    {
        Report::standardErrorLine(problem);
        return 2;
    }
    if (!command->loadKeyScripts(problem))
    {
        Report::standardErrorLine(problem);
        return 1;
    }
    MatchRunner runner(levelFile());
    if (!runner.isReady())
    {
        Report::standardErrorLine("Cannot read the level ", levelFile(), ": ", runner.getProblem());
        return 1;
    }
    const std::clock_t start = std::clock();
    int played = 0;
    MatchRunner::MatchListener reportEach;
    if (command->hasKeyScripts())
    {
        reportEach = [&played](std::uint64_t seed, const MatchResult& match)
        {
            std::cout << SimCommand::describeMatch(++played, seed, match);
        };
    }
    const SeriesResult series = runner.playSeries(command->seed, command->matches, command->playerMaker(0),
                                                  command->playerMaker(1), reportEach);
    const double cpuSeconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    std::cout << command->describe(series, cpuSeconds) << std::flush;
    return 0;
}
