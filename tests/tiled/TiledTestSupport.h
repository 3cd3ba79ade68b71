#pragma once

#include "support/ScratchFolder.h"
#include "tiled/MapParser.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestrel::tiled::test
{

inline std::filesystem::path fixture(const std::string& name)
{
    return std::filesystem::path(WOBBLETON_TEST_DATA_DIR) / "tiled" / name;
}

// The gids every data_*.tmj fixture stores (tools/make_tiled_fixtures.py writes them).
inline const std::vector<std::uint32_t>& fixtureGids()
{
    static const std::vector<std::uint32_t> Gids = {
        1,
        2,
        3,
        4,
        5,
        6, //
        0,
        0,
        7,
        8,
        0,
        0, //
        9,
        10,
        0,
        0,
        2147483649u,
        0, //
        0x40000000u | 3u,
        0,
        0,
        0,
        0,
        1, //
    };
    return Gids;
}

using kestrel::test::ScratchFolder;

// A small finite map around the given layers and tilesets (JSON text of the two arrays' contents).
inline std::string mapJson(const std::string& layers, const std::string& tilesets = "",
                           const std::string& extraFields = "")
{
    return R"({"type":"map","orientation":"orthogonal","width":3,"height":2,"tilewidth":32,"tileheight":32,)"
           R"("infinite":false,)" +
           extraFields + R"("layers":[)" + layers + R"(],"tilesets":[)" + tilesets + "]}";
}

// A visible 3 x 2 tile layer named "Ground" with the given data fields.
inline std::string tileLayerJson(const std::string& dataFields, int width = 3, int height = 2)
{
    return R"({"type":"tilelayer","name":"Ground","visible":true,"opacity":1,"width":)" +
           std::to_string(width) + R"(,"height":)" + std::to_string(height) + "," + dataFields + "}";
}

// An object layer named "Objects" holding one object with the given fields.
inline std::string objectLayerJson(const std::string& objectFields)
{
    return R"({"type":"objectgroup","name":"Objects","visible":true,"opacity":1,"objects":[{)" +
           objectFields + "}]}";
}

inline std::unique_ptr<Map> parseText(const std::string& text)
{
    return parseMapFromMemory(text, "memory.tmj");
}

} // namespace kestrel::tiled::test
