#pragma once

#include "gameplay/ChairMoveComponent.h"
#include "gameplay/ChairStackTracker.h"
#include "gameplay/RelativeRotateComponent.h"
#include "gameplay/TurnManager.h"
#include "gui/Widget.h"
#include "input/InputManager.h"
#include "objects/BoxColliderCreateEvent.h"
#include "objects/EventBus.h"
#include "objects/GameObject.h"
#include "physics/BoxColliderComponent.h"
#include "physics/RigidBodyComponent.h"
#include "support/Display.h"
#include "support/OutputCapture.h"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Err.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace kestrel::throwtest
{

using kestrel::test::OutputCapture;

inline int countOf(const std::string& text, const std::string& piece)
{
    int count = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size()))
    {
        ++count;
    }
    return count;
}

// A pool chair without its picture, so that it needs no graphics context: the same components
// in the same order as the chair spawner's, minus the sprite.
inline std::shared_ptr<GameObject> makeChair(const std::string& id, int playerIndex = 0)
{
    auto chair = std::make_shared<GameObject>(id);
    auto rigidBody = chair->addComponent<RigidBodyComponent>(2);
    chair->addComponent<ChairMoveComponent>();
    chair->addComponent<RelativeRotateComponent>(sf::Vector2f(16.f, 64.f), playerIndex);
    chair->addComponent<BoxColliderComponent>(*rigidBody, sf::FloatRect(0.f, 0.f, 32.f, 64.f));
    return chair;
}

// Puts the object at the transform and brings its collider up to date, as its update would.
inline void place(GameObject& object, sf::Vector2f position, sf::Vector2f origin, float rotation)
{
    object.setOrigin(origin);
    object.setPosition(position);
    object.setRotation(rotation);
    object.getComponent<BoxColliderComponent>()->update(0.f);
}

// Makes the chair the tracker's chair in play, the way the chair spawner does.
inline void putInPlay(GameObject& chair)
{
    EventBus::getInstance().fireEvent(
        std::make_shared<BoxColliderCreateEvent>(*chair.getComponent<BoxColliderComponent>()));
}

// The level's starting chair: drawn at (x, y) to (x + 32, y + 64), made the base of the stack
// the way the level loader does.
inline std::shared_ptr<GameObject> makeStartingChair(sf::Vector2f position)
{
    auto chair = std::make_shared<GameObject>("StartingChair");
    chair->setPosition(position);
    auto rigidBody = chair->addComponent<RigidBodyComponent>(2);
    auto collider =
        chair->addComponent<BoxColliderComponent>(*rigidBody, sf::FloatRect(0.f, 0.f, 32.f, 64.f));
    ChairStackTracker& tracker = ChairStackTracker::getInstance();
    tracker.addLandedChair(collider.get());
    tracker.setStackTop(static_cast<float>(tracker.updateStackTop(collider->getShape())));
    tracker.setPreviousStackTop(static_cast<float>(tracker.updateStackTop(collider->getShape())));
    return chair;
}

// Feeds the input manager as the window would and advances it one frame.
inline void frameWithKeys(const std::vector<sf::Keyboard::Key>& keysDown)
{
    InputManager& input = InputManager::getInstance();
    for (int key = 0; key < InputManager::KeyCount; ++key)
    {
        input.handleKeyEvent(key, false);
    }
    for (sf::Keyboard::Key key : keysDown)
    {
        input.handleKeyEvent(key, true);
    }
    input.update();
}

// Every test starts from a quiet bus, the game's key bindings, a listening tracker with no
// stack, and a turn manager past its first turn with player 0 to throw and nothing attached.
// What the code under test prints to std::cout is captured in out.
class ThrowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        OutputCapture err(sf::err());
        EventBus::getInstance().reset();
        InputManager& input = InputManager::getInstance();
        input.reset();
        input.bind("Impulse", sf::Keyboard::S, 0);
        input.bind("ReleaseChair", sf::Keyboard::D, 0);
        input.bind("Impulse", sf::Keyboard::L, 1);
        input.bind("ReleaseChair", sf::Keyboard::K, 1);

        ChairStackTracker& tracker = ChairStackTracker::getInstance();
        tracker.shutdown();
        tracker.init();
        tracker.setPreviousStackTop(0.f);

        resetTurns();
        {
            OutputCapture quiet(std::cout);
            TurnManager::getInstance().startNewTurn();
        }
        out = std::make_unique<OutputCapture>(std::cout);
    }

    void TearDown() override
    {
        out.reset();
        OutputCapture err(sf::err());
        OutputCapture quiet(std::cout);
        ChairStackTracker::getInstance().shutdown();
        resetTurns();
        InputManager::getInstance().reset();
        EventBus::getInstance().reset();
    }

    // No widgets or players attached, player 0 to throw.
    static void resetTurns()
    {
        TurnManager& turns = TurnManager::getInstance();
        turns.setWidgets(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr);
        turns.setPlayers(nullptr, nullptr);
        turns.reset();
        turns.setCurrentPlayer(0);
    }

    std::unique_ptr<OutputCapture> out;
};

// Starts a match as the coin toss leaves it: player 1 throws first and both players are switched on.
inline void beginMatch(const std::shared_ptr<GameObject>& playerOne,
                       const std::shared_ptr<GameObject>& playerTwo)
{
    TurnManager& turns = TurnManager::getInstance();
    turns.reset();
    turns.setPlayers(playerOne, playerTwo);
    turns.setCurrentPlayer(0);
    turns.startNewTurn();
    turns.setPlayersActive(true);
}

// Those of `names` whose widgets are visible, in the order of `names`.
template<typename Names>
std::vector<std::string> visibleWidgets(const std::map<std::string, std::shared_ptr<gui::Widget>>& widgets,
                                        const Names& names)
{
    std::vector<std::string> visible;
    for (const char* name : names)
    {
        if (widgets.at(name)->isVisible())
            visible.push_back(name);
    }
    return visible;
}

} // namespace kestrel::throwtest
