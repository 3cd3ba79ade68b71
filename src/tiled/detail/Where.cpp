/*
 * Turns a chain of Where parts into text for messages, innermost part first, and writes file paths
 * in quotes for the same messages.
 */
#include "tiled/detail/Where.h"

#include "base/ShortText.h"

#include <sstream>

namespace kestrel::tiled
{

std::string Where::describe() const
{
    std::string text;
    for (const Where* where = this; where != nullptr; where = where->parent)
    {
        if (!text.empty())
        {
            text += " in ";
        }
        text += where->kind;
        if (where->name != nullptr && !where->name->empty())
        {
            text += " " + quotedShortText(*where->name);
        }
        else
        {
            // Parts with no name, or an empty one, are counted from 1, so index 0 shows as #1.
            text += " #" + std::to_string(where->index + 1);
        }
    }
    return text;
}

std::string quotedPath(const std::filesystem::path& path)
{
    std::ostringstream stream;
    stream << path;
    return stream.str();
}

} // namespace kestrel::tiled
