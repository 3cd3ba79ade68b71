#pragma once

#include "tiled/detail/XmlDocument.h"

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace kestrel::tiled
{

// Turns the text of an XML object template (.tx) into the JSON a .tj of the same template holds:
// {"type":"template","tileset":{"firstgid":…,"source":…},"object":{…,"properties":[…]}}, so that the
// map reader checks both with the same rules and messages. Values that do not fit their field stay
// strings for that reader to report. Never throws but for std::bad_alloc.
class XmlTemplateReader
{
public:
    XmlReadResult read(std::string_view text, nlohmann::json& root);
    // Why the last read failed, to follow "is not well-formed XML: " or "is not a Tiled object template: ".
    const std::string& getError() const { return m_error; }

private:
    std::string m_error;
};

} // namespace kestrel::tiled
