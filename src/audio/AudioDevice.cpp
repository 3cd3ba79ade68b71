/*
 * Opens the default audio device once to learn whether any exists, closes it at once, and reports
 * when none opens.
 */
#include "audio/AudioDevice.h"

#include "core/Report.h"

#include <AL/alc.h>

namespace kestrel
{
namespace
{

bool probeDevice()
{
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device)
    {
        Report::errorStreamLine("No audio output device: sound is off");
        return false;
    }
    alcCloseDevice(device);
    return true;
}

} // namespace

bool AudioDevice::isAvailable()
{
    // A function-local static, so the probe runs on the first call only and every later call
    // returns its answer.
    static const bool available = probeDevice();
    return available;
}

} // namespace kestrel
