#pragma once

namespace kestrel::tiled
{

// Whether a map could be read, and if not, what kind of problem stopped it.
enum class ParseStatus
{
    OK,
    FileNotFound, // the map file, or an external tileset or object template it names, is missing or
                  // cannot be opened
    NotJson,      // the file (or a tileset or template) exists but its text is not valid JSON (or, for an
                  // XML map, tileset or template, not well-formed XML)
    NotAMap,      // valid JSON, but not a Tiled map (or tileset, or object template): a required field is
                  // missing or has the wrong JSON type
    Unsupported,  // a Tiled feature this reader refuses: unknown data encodings or compressions,
                  // oversized layers, chunks or files
    CorruptData,  // tile data that cannot be decoded: bad base64, a broken compressed stream, values that
                  // are not tile ids, chunks that overlap or whose data does not fill them
};

// The enumerator's name, e.g. "NotJson".
const char* toString(ParseStatus status);

} // namespace kestrel::tiled
