#pragma once

#include "core/ComputerStrength.h"
#include "core/GameState.h"
#include "gameplay/ComputerMatch.h"
#include "gameplay/ControllerHints.h"
#include "gameplay/LevelReloader.h"
#include "gameplay/MatchSimulation.h"
#include "gameplay/OnlineMatch.h"
#include "gameplay/OnlineMatchScreen.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace kestrel
{

// The match: on every entry it loads the gameplay screen, the level and the camera and starts the
// coin toss; every frame it runs the engine parts in a fixed order and checks for the match's end.
// A level saved during the match (or F5) builds a new match from it, as entering would. Two players
// at one keyboard step by the frame's time; a match online or against the computer (asked of the
// game before entering) steps in fixed steps.
class MainState : public GameState
{
public:
    static constexpr const char* GameplayFormPath = "../assets/gameplayGui.txt";

    MainState(GameStateManager* gameStateManager, Game* game);

    void init() override;
    void exit() override;
    void update(float deltaTime) override;
    void draw() override;

    // False when the screen or the level lacked what a match needs; the state then only shows
    // what it has and Escape still returns to the menu.
    bool isMatchRunning() const { return m_match.isStarted(); }
    // Played with another game over the network, step by step.
    bool isOnline() const { return m_onlineMatch.isRunning(); }
    // Played against the computer, which plays player 2.
    bool isAgainstComputer() const { return m_computerMatch.isRunning(); }

private:
    // Builds a new match from the level given, or with none, from the game's level file.
    void buildMatch(std::unique_ptr<tiled::Map> level);
    // Rebuilds the match from the level file when it changed or F5 asks for it and it reads cleanly.
    void reloadChangedLevel();
    bool loadScreen();
    void beginOnlineMatch();
    // The host started another match on the connection: this one goes and the new one is built.
    void restartOnlineMatch();
    void updateOnline(float deltaTime);
    // Seeds the game's generator for a match against the computer, before it is built.
    void seedComputerMatch();
    // The computer takes player 2's side of the match just built, and its score card.
    void beginComputerMatch();
    // Once both games agree on the state the match ended in, its result is shown.
    void showAgreedResult();
    // The match's objects, pictures and stack go; the online session stays as it is.
    void takeDownMatch();

    MatchSimulation m_match;
    ControllerHints m_controllerHints;
    LevelReloader m_levelReloader;
    OnlineMatch m_onlineMatch;
    // The strength asked for as the state was entered; nothing for two players at one keyboard.
    std::optional<ComputerStrength> m_computerStrength;
    std::uint64_t m_computerSeed = 0;
    ComputerMatch m_computerMatch;
    OnlineMatchScreen m_onlineScreen;
    // The session's number of the match played here: a new one is a rematch.
    std::uint32_t m_onlineMatchNumber = 0;
};

} // namespace kestrel
