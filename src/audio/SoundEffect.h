#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace kestrel
{

// The game's short sounds, one for each moment of a throw, the coin toss, the end of a match and
// the menu.
enum class SoundEffect
{
    SwingCreak,      // a push of the swing
    ReleaseWhoosh,   // the chair let go
    ChairClack,      // a chair landing on the stack
    ChairClackScore, // a chair landing higher than the stack's old top
    PointChime,      // a point
    MissWhistle,     // a chair falling into the chasm
    WinFanfare,      // a match won
    DrawPhrase,      // a match drawn
    MenuClick,       // a menu button
    CoinSpin,        // the coin toss that opens a match
};

constexpr std::size_t SoundEffectCount = 10;

constexpr std::array<SoundEffect, SoundEffectCount> AllSoundEffects = {
    SoundEffect::SwingCreak,      SoundEffect::ReleaseWhoosh, SoundEffect::ChairClack,
    SoundEffect::ChairClackScore, SoundEffect::PointChime,    SoundEffect::MissWhistle,
    SoundEffect::WinFanfare,      SoundEffect::DrawPhrase,    SoundEffect::MenuClick,
    SoundEffect::CoinSpin,
};

const char* toString(SoundEffect effect);
// The effect's file in the sounds folder: its name with ".wav", or ".ogg" for the coin, whose ring
// needs more of the high band than the others.
std::string fileNameOf(SoundEffect effect);

} // namespace kestrel
