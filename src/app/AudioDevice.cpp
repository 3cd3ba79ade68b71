/*
 * Opens and closes OpenAL's default device once, on the first call, and keeps whether it could be
 * opened.
 */
#include "app/AudioDevice.h"

#include <AL/alc.h>

namespace kestrel
{
namespace
{

bool probeDevice()
{
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device)
        return false;
    alcCloseDevice(device);
    return true;
}

} // namespace

bool AudioDevice::isAvailable()
{
    // A function-local static: later calls return the first answer, even if devices appear or
    // vanish afterwards.
    static const bool available = probeDevice();
    return available;
}

} // namespace kestrel
