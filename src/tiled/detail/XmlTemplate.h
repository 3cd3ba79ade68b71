#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace kestrel::tiled
{

enum class XmlTemplateResult
{
    Ok,
    NotXml,       // the text is not well-formed XML
    NotATemplate, // well-formed, but no <template> with an <object>
};

// Turns the text of an XML object template (.tx) into the JSON a .tj of the same template holds:
// {"type":"template","tileset":{"firstgid":…,"source":…},"object":{…,"properties":[…]}}, so that the
// map reader checks both with the same rules and messages. Values that do not fit their field stay
// strings for that reader to report. On failure, error says what is wrong. A DOCTYPE is skipped and
// its entities never expanded. Never throws but for std::bad_alloc.
XmlTemplateResult readXmlTemplate(std::string_view text, nlohmann::json& root, std::string& error);

} // namespace kestrel::tiled
