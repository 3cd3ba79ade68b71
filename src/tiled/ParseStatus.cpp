/*
 * Turns each ParseStatus into its enumerator's name as a constant string, for logs and messages.
 */
#include "tiled/ParseStatus.h"

namespace kestrel::tiled
{

const char* toString(ParseStatus status)
{
    switch (status)
    {
    case ParseStatus::OK:
        return "OK";
    case ParseStatus::FileNotFound:
        return "FileNotFound";
    case ParseStatus::NotJson:
        return "NotJson";
    case ParseStatus::NotAMap:
        return "NotAMap";
    case ParseStatus::Unsupported:
        return "Unsupported";
    case ParseStatus::CorruptData:
        return "CorruptData";
    }
    // A value outside the enumeration, such as one cast from an integer, gets "Unknown".
    return "Unknown";
}

} // namespace kestrel::tiled
