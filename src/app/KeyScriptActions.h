#pragma once

#include "app/KeyScript.h"
#include "app/KeyScriptPlayer.h"
#include "gameplay/IActionSource.h"
#include "input/InputManager.h"

#include <cstdint>

namespace kestrel
{

// A player's actions from a key script, played without a window: step k of the match takes the
// script's frame k, as an online game or a game against the computer given the script with --keys
// plays it. Its keys of either layout and its controllers drive this player alone: they go to an
// input manager of its own, so that two scripts in one match never press each other's keys.
class KeyScriptActions : public IActionSource
{
public:
    explicit KeyScriptActions(KeyScript script);

    std::uint32_t actionsFor(std::uint64_t step, PlayerView& view) override;

private:
    KeyScriptPlayer m_player;
    InputManager m_input;
};

} // namespace kestrel
