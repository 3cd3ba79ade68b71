#pragma once

#include "tiled/detail/XmlFileReader.h"

namespace kestrel::tiled
{

// Turns the text of an XML object template (.tx) into the JSON a .tj of the same template holds:
// {"type":"template","tileset":{"firstgid":…,"source":…},"object":{…,"properties":[…]}}, so that the
// map reader checks both with the same rules and messages. Values that do not fit their field stay
// strings for that reader to report.
class XmlTemplateReader : public XmlFileReader
{
public:
    XmlTemplateReader() : XmlFileReader("template") {}

    // An <object> element, of a template or of a map's object layer, as the JSON object of a .tj or
    // .tmj: its attributes and properties. What it shows (ellipse, point, polygon, text) is left out,
    // as the map reader leaves it out of JSON.
    static nlohmann::json readObject(const pugi::xml_node& element);

private:
    XmlReadResult convert(const pugi::xml_node& element, nlohmann::json& root) override;
};

} // namespace kestrel::tiled
