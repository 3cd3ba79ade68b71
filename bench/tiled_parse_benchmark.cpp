// What reading the game's level costs the Tiled reader, with its tile layers as Tiled can store
// them (JSON arrays as shipped, base64 compressed with zlib or zstd), next to nlohmann-json's own
// tree parse of the same text. Timings drift between processes on these machines: compare the rows
// of one run, not runs.
#include "tiled/MapParser.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <unistd.h>
#include <zlib.h>
#include <zstd.h>

namespace
{

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kLevel = fs::path(WOBBLETON_ASSETS_DIR) / "levels" / "game_tilemap.tmj";

std::string readText(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string base64(const std::string& bytes)
{
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 3)
    {
        std::uint32_t group = std::uint32_t(std::uint8_t(bytes[i])) << 16;
        if (i + 1 < bytes.size())
        {
            group |= std::uint32_t(std::uint8_t(bytes[i + 1])) << 8;
        }
        if (i + 2 < bytes.size())
        {
            group |= std::uint8_t(bytes[i + 2]);
        }
        text.push_back(alphabet[(group >> 18) & 63]);
        text.push_back(alphabet[(group >> 12) & 63]);
        text.push_back(i + 1 < bytes.size() ? alphabet[(group >> 6) & 63] : '=');
        text.push_back(i + 2 < bytes.size() ? alphabet[group & 63] : '=');
    }
    return text;
}

std::string compress(const std::string& bytes, const std::string& method)
{
    if (method == "zlib")
    {
        uLongf size = compressBound(static_cast<uLong>(bytes.size()));
        std::string out(size, '\0');
        compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                  static_cast<uLong>(bytes.size()), Z_DEFAULT_COMPRESSION);
        out.resize(size);
        return out;
    }
    std::string out(ZSTD_compressBound(bytes.size()), '\0');
    out.resize(ZSTD_compress(out.data(), out.size(), bytes.data(), bytes.size(), 3));
    return out;
}

// The level with every tile layer's ids stored as base64 compressed with method, written next to the
// original so that its external files (if any) resolve the same way.
fs::path writeCompressedLevel(const std::string& method)
{
    json level = json::parse(readText(kLevel));
    for (json& layer : level["layers"])
    {
        if (layer.value("type", "") != "tilelayer")
        {
            continue;
        }
        std::string bytes;
        for (const json& gid : layer["data"])
        {
            std::uint32_t value = gid.get<std::uint32_t>();
            for (int shift = 0; shift < 32; shift += 8)
            {
                bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
            }
        }
        layer["encoding"] = "base64";
        layer["compression"] = method;
        layer["data"] = base64(compress(bytes, method));
    }
    fs::path path = fs::temp_directory_path() /
                    ("wobbleton-tiled-bench-" + std::to_string(::getpid()) + "-" + method + ".tmj");
    std::ofstream(path) << level.dump(1);
    return path;
}

void parseRepeatedly(benchmark::State& state, const fs::path& path)
{
    for (auto _ : state)
    {
        std::unique_ptr<kestrel::tiled::Map> map = kestrel::tiled::parseMap(path);
        if (map->getStatus() != kestrel::tiled::ParseStatus::OK)
        {
            state.SkipWithError(map->getStatusMessage().c_str());
            break;
        }
        benchmark::DoNotOptimize(map);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(path)));
}

void BM_ParseLevelArrays(benchmark::State& state)
{
    parseRepeatedly(state, kLevel);
}
BENCHMARK(BM_ParseLevelArrays)->Unit(benchmark::kMillisecond);

void BM_ParseLevelZlib(benchmark::State& state)
{
    fs::path path = writeCompressedLevel("zlib");
    parseRepeatedly(state, path);
    fs::remove(path);
}
BENCHMARK(BM_ParseLevelZlib)->Unit(benchmark::kMillisecond);

void BM_ParseLevelZstd(benchmark::State& state)
{
    fs::path path = writeCompressedLevel("zstd");
    parseRepeatedly(state, path);
    fs::remove(path);
}
BENCHMARK(BM_ParseLevelZstd)->Unit(benchmark::kMillisecond);

// The yardstick: nlohmann-json building its tree of the same text, which the reader avoids for tiles.
void BM_NlohmannTreeOfLevel(benchmark::State& state)
{
    std::string text = readText(kLevel);
    for (auto _ : state)
    {
        json tree = json::parse(text);
        benchmark::DoNotOptimize(tree);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_NlohmannTreeOfLevel)->Unit(benchmark::kMillisecond);

} // namespace
