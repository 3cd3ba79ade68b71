#pragma once

#include <array>
#include <cstddef>

namespace kestrel
{

// The game's short sounds, one for each moment of a throw, the end of a match and the menu.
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
};

constexpr std::size_t SoundEffectCount = 9;

constexpr std::array<SoundEffect, SoundEffectCount> AllSoundEffects = {
    SoundEffect::SwingCreak,      SoundEffect::ReleaseWhoosh, SoundEffect::ChairClack,
    SoundEffect::ChairClackScore, SoundEffect::PointChime,    SoundEffect::MissWhistle,
    SoundEffect::WinFanfare,      SoundEffect::DrawPhrase,    SoundEffect::MenuClick,
};

// The effect's name, which is also its file's name in the sounds folder without ".wav".
const char* toString(SoundEffect effect);

} // namespace kestrel
