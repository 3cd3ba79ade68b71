/*
 * Names each effect; the name is also the stem of its file, whose extension depends on the effect.
 */
#include "audio/SoundEffect.h"

namespace kestrel
{

const char* toString(SoundEffect effect)
{
    switch (effect)
    {
    case SoundEffect::SwingCreak:
        return "swingCreak";
    case SoundEffect::ReleaseWhoosh:
        return "releaseWhoosh";
    case SoundEffect::ChairClack:
        return "chairClack";
    case SoundEffect::ChairClackScore:
        return "chairClackScore";
    case SoundEffect::PointChime:
        return "pointChime";
    case SoundEffect::MissWhistle:
        return "missWhistle";
    case SoundEffect::WinFanfare:
        return "winFanfare";
    case SoundEffect::DrawPhrase:
        return "drawPhrase";
    case SoundEffect::MenuClick:
        return "menuClick";
    case SoundEffect::CoinSpin:
        return "coinSpin";
    }
    // Reached only by a value outside the listed cases, such as one cast from an out-of-range
    // integer.
    return "unknown";
}

std::string fileNameOf(SoundEffect effect)
{
    // E.g. CoinSpin gives "coinSpin.ogg" and MenuClick gives "menuClick.wav".
    return std::string(toString(effect)) + (effect == SoundEffect::CoinSpin ? ".ogg" : ".wav");
}

} // namespace kestrel
