// wobbleton-sim: whole matches between two computer players, without a window, sound or trace.
#include "app/SimCommand.h"
#include "core/Report.h"
#include "gameplay/ComputerPlayer.h"
#include "gameplay/LevelLoader.h"
#include "gameplay/MatchRunner.h"

#include <ctime>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    using namespace kestrel;
    std::string problem;
    // The program's name is dropped, so parse sees only the arguments after it.
    const auto command = SimCommand::parse(std::vector<std::string>(argv + 1, argv + argc), problem);
    if (!command)
    {
        Report::standardErrorLine(problem);
        // Exit code 2 means unusable arguments, 1 an unreadable level and 0 a printed report.
        return 2;
    }
    MatchRunner runner(levelFile());
    if (!runner.isReady())
    {
        Report::standardErrorLine("Cannot read the level ", levelFile(), ": ", runner.getProblem());
        return 1;
    }
    // std::clock counts this process's processor time, not wall time, and describe reports it as
    // processor time per match.
    const std::clock_t start = std::clock();
    const SeriesResult series =
        runner.playSeries(command->seed, command->matches, MatchRunner::computerPlayers(command->playerOne),
                          MatchRunner::computerPlayers(command->playerTwo));
    const double cpuSeconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    std::cout << command->describe(series, cpuSeconds) << std::flush;
    return 0;
}
