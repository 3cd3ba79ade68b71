#pragma once

#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <string_view>

namespace kestrel::tiled
{

// Tiled writes the same things to XML files (.tsx tilesets, .tx templates) and JSON files, only
// with every value as text. These turn the XML form into the JSON form Tiled would have written, so
// that one set of rules (types, ranges, defaults and messages) reads both.

// The <properties> child of owner as the JSON array of a .tmj/.tsj: one {"name", "type", "value"}
// object per <property>, in file order. The value comes from the "value" attribute, else from the
// element's text (how Tiled writes multi-line strings); it becomes a JSON number for "int",
// "float" and "object", true or false for "bool", and a string for "string", "color", "file" and
// types this reader does not know. Text that does not fit the type stays a string, so the property
// reader reports it. A "class" property gets no value: its members mean nothing without the
// Tiled project. A property without "type" is a string, as in Tiled; one without any value has no "value".
// Returns null when owner has no <properties>. Never throws but for std::bad_alloc.
nlohmann::json readXmlProperties(const pugi::xml_node& owner);

// An attribute's text as the JSON value Tiled writes for a number: an integer when the whole text
// is one, else a finite floating-point number, else the text as a string (which the field reader
// then reports as the wrong type).
nlohmann::json xmlNumber(std::string_view text);

// A flag as TMX writes it, 0 or 1, as a JSON bool; any other text stays a string.
nlohmann::json xmlBool(std::string_view text);

} // namespace kestrel::tiled
