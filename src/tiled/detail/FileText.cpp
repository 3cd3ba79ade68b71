/*
 * Reads a file's whole contents into a string and, when that fails, turns the cause into a status
 * and a message. readFileText calls readWholeFile, which checks the path's status and refuses
 * anything that is not a regular file or is over MaxFileBytes. It then reads the file with stdio.
 * On any outcome but Ok, describeFailure words the cause one way for the map itself (kind null)
 * and another way for a file the map names.
 */
#include "tiled/detail/FileText.h"

#include "tiled/detail/Where.h"

#include <cstdint>
#include <cstdio>
#include <memory>

namespace kestrel::tiled
{

namespace fs = std::filesystem;

namespace
{

// Far beyond any level, small enough that a hostile file cannot exhaust memory.
constexpr std::uintmax_t MaxFileBytes = std::uintmax_t(256) * 1024 * 1024;

enum class FileReadResult
{
    Ok,
    Missing,
    NotAFile,
    Unreadable,
    TooLarge,
};

FileReadResult readWholeFile(const fs::path& path, std::string& text)
{
    std::error_code error;
    fs::file_status status = fs::status(path, error);
    // Checked before error because a missing path shows up in both the status and the error code;
    // the early return keeps Missing apart from Unreadable.
    if (status.type() == fs::file_type::not_found)
    {
        return FileReadResult::Missing;
    }
    if (error)
    {
        return FileReadResult::Unreadable;
    }
    if (!fs::is_regular_file(status))
    {
        return FileReadResult::NotAFile;
    }
    std::uintmax_t size = fs::file_size(path, error);
    if (error)
    {
        return FileReadResult::Unreadable;
    }
    if (size > MaxFileBytes)
    {
        return FileReadResult::TooLarge;
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file)
    {
        return FileReadResult::Unreadable;
    }
    // One byte more than the size lets a single read see the end of the file.
    text.resize(static_cast<std::size_t>(size) + 1);
    std::size_t length = 0;
    // Loops again only if the file grew after its size was taken. A 10-byte file fills 10 of the
    // 11 bytes and stops at once; a completely filled buffer doubles, until it passes
    // MaxFileBytes.
    while (true)
    {
        length += std::fread(&text[length], 1, text.size() - length, file.get());
        if (length < text.size())
        {
            break;
        }
        if (text.size() > MaxFileBytes)
        {
            return FileReadResult::TooLarge;
        }
        text.resize(text.size() * 2);
    }
    // A short read means either end of file or an error, and ferror tells the two apart.
    if (std::ferror(file.get()))
    {
        return FileReadResult::Unreadable;
    }
    // Trims text to the bytes actually read, dropping the spare one.
    text.resize(length);
    return FileReadResult::Ok;
}

// The map's own message names it already; a file it names is named in the message.
ReadFailure describeFailure(FileReadResult result, const fs::path& file, const char* kind)
{
    // A null kind means the map itself: its messages start bare and follow the map's name, such as
    // "file not found" or "could not be read".
    const bool isMap = kind == nullptr;
    const std::string named = isMap ? "" : quotedPath(file) + " ";
    const std::string kindFile = isMap ? "" : std::string("the ") + kind + " file " + named;
    switch (result)
    {
    case FileReadResult::Ok:
        break;
    case FileReadResult::Missing:
        return {ParseStatus::FileNotFound, isMap ? "file not found" : kindFile + "was not found"};
    case FileReadResult::NotAFile:
        return {ParseStatus::FileNotFound, named + "is not a regular file"};
    case FileReadResult::Unreadable:
        return {ParseStatus::FileNotFound, kindFile + "could not be read"};
    case FileReadResult::TooLarge:
        // The only outcome reported as Unsupported rather than FileNotFound; for the map it reads
        // "is larger than 268435456 bytes".
        return {ParseStatus::Unsupported,
                isMap ? "is larger than " + std::to_string(MaxFileBytes) + " bytes" : named + "is too large"};
    }
    // Reached only for Ok or for a value outside the enum, which readFileText never passes here.
    return {ParseStatus::FileNotFound, named + "could not be read"};
}

} // namespace

bool readFileText(const fs::path& file, const char* kind, std::string& text, ReadFailure& failure)
{
    const FileReadResult result = readWholeFile(file, text);
    if (result == FileReadResult::Ok)
    {
        return true;
    }
    // failure is written only here; on success it keeps whatever the caller gave.
    failure = describeFailure(result, file, kind);
    return false;
}

} // namespace kestrel::tiled
