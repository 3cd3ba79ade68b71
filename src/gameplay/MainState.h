#pragma once

#include "core/GameState.h"
#include "gameplay/ControllerHints.h"
#include "objects/GameObjectManager.h"
#include "render/SpriteManager.h"

#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
#include <memory>

namespace kestrel
{

// The match: on every entry it loads the gameplay screen, the level and the camera and starts the
// coin toss; every frame it runs the engine parts in a fixed order and checks for the match's end.
class MainState : public GameState
{
public:
    MainState(GameStateManager* gameStateManager, Game* game);

    void init() override;
    void exit() override;
    void update(float deltaTime) override;
    void draw() override;

    // False when the screen or the level lacked what a match needs; the state then only shows
    // what it has and Escape still returns to the menu.
    bool isMatchRunning() const { return m_matchRunning; }

private:
    bool loadScreen();
    void playCoinSound();
    void buildCamera(const std::shared_ptr<GameObject>& focus);

    SpriteManager m_spriteManager;
    GameObjectManager m_gameObjectManager;
    std::shared_ptr<sf::SoundBuffer> m_coinSpinBuffer;
    std::shared_ptr<sf::Sound> m_coinSpinSound;
    bool m_matchRunning = false;
    ControllerHints m_controllerHints;
};

} // namespace kestrel
