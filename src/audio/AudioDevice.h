#pragma once

namespace kestrel
{

// Tells whether the machine has a sound device. Without one, a playing stream makes the audio
// library report errors endlessly from its own thread, so the game stays silent instead.
class AudioDevice
{
public:
    static bool isAvailable();
};

} // namespace kestrel
