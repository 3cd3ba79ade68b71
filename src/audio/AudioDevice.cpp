#include "audio/AudioDevice.h"

#include <AL/alc.h>
#include <SFML/System/Err.hpp>
#include <ostream>

namespace kestrel
{
namespace
{

bool probeDevice()
{
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device)
    {
        sf::err() << "No audio output device: sound is off" << std::endl;
        return false;
    }
    alcCloseDevice(device);
    return true;
}

} // namespace

bool AudioDevice::isAvailable()
{
    static const bool available = probeDevice();
    return available;
}

} // namespace kestrel
