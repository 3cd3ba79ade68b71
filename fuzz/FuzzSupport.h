#pragma once

#include <SFML/Graphics/Image.hpp>
#include <SFML/System/Err.hpp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <streambuf>
#include <string>
#include <unistd.h>

// What the fuzzers share: the display check, quiet output streams and a scratch folder beside which
// the readers find the pictures and tilesets a fuzzed file names.
namespace kestrel::fuzz
{

// Accepts every character and keeps none, so the streams stay good and the readers run as in the game.
class DiscardBuffer : public std::streambuf
{
protected:
    int_type overflow(int_type character) override { return traits_type::not_eof(character); }
};

// Drawing and textures need an X display: without one the fuzzer stops at once, saying so.
inline void requireDisplay(const char* message)
{
    if (std::getenv("DISPLAY") == nullptr)
    {
        std::fprintf(stderr, "%s\n", message);
        std::exit(1);
    }
}

// The readers report every flaw of a damaged file; millions of reports would only slow the fuzzer.
// WOBBLETON_FUZZ_VERBOSE=1 keeps them, to see what one input does.
inline void silenceGameOutput()
{
    if (std::getenv("WOBBLETON_FUZZ_VERBOSE") != nullptr)
    {
        return;
    }
    static DiscardBuffer discard;
    std::cout.rdbuf(&discard);
    std::cerr.rdbuf(&discard);
    sf::err().rdbuf(&discard);
}

// A fresh folder under the system's temporary folder, removed when the fuzzer ends.
inline const std::filesystem::path& scratchFolder()
{
    static const std::filesystem::path folder = []
    {
        const std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("wobbleton-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        std::atexit(
            []
            {
                std::error_code ignored;
                std::filesystem::remove_all(scratchFolder(), ignored);
            });
        return path;
    }();
    return folder;
}

// Writes a one-colour picture of the same size as the original: the readers cut and measure it as
// they would the real one, and decoding it costs little.
inline void writeFlatCopy(const std::filesystem::path& original, const std::filesystem::path& copy,
                          unsigned divisor = 1)
{
    sf::Image image;
    if (!image.loadFromFile(original.string()))
    {
        return;
    }
    const unsigned width = std::max(1u, image.getSize().x / divisor);
    const unsigned height = std::max(1u, image.getSize().y / divisor);
    sf::Image flat;
    flat.create(width, height, sf::Color(120, 90, 60, 255));
    std::filesystem::create_directories(copy.parent_path());
    flat.saveToFile(copy.string());
}

// Flat copies of every PNG directly inside from, written into to.
inline void writeFlatCopies(const std::filesystem::path& from, const std::filesystem::path& to,
                            unsigned divisor = 1)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(from, error))
    {
        if (entry.path().extension() == ".png")
        {
            writeFlatCopy(entry.path(), to / entry.path().filename(), divisor);
        }
    }
}

inline void copyFile(const std::filesystem::path& from, const std::filesystem::path& to)
{
    std::error_code ignored;
    std::filesystem::create_directories(to.parent_path(), ignored);
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ignored);
}

inline void writeFile(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

} // namespace kestrel::fuzz
