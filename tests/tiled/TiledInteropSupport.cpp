/*
 * Test support for checking the reader against Tiled itself and for comparing two parsed maps.
 * tiledIsInstalled reports whether the tiled command can be found by the shell. exportWithTiled
 * stages a map, together with the files it refers to, in a scratch folder and runs Tiled's
 * offscreen JSON export on it. expectSameMap then walks two Maps field by field: layers, nested
 * layers, objects, tilesets, tiles and properties. Each level adds a SCOPED_TRACE so that a
 * failure names where it happened.
 */
#include "TiledInteropSupport.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace kestrel::tiled::test
{

bool tiledIsInstalled()
{
    // std::system runs the shell's command -v, which exits with 0 only when tiled is found; all
    // output is discarded.
    return std::system("command -v tiled > /dev/null 2>&1") == 0;
}

std::filesystem::path exportWithTiled(const ScratchFolder& scratch, const std::filesystem::path& map,
                                      const std::string& options,
                                      const std::vector<std::filesystem::path>& alsoBeside)
{
    // The map goes one folder down, as in assets/levels/, so that what it names from its folder's
    // parent ("../background.png") is there too.
    const std::filesystem::path folder = scratch.path() / "map";
    std::filesystem::create_directory(folder);
    // Links each entry of from into to, skipping the map itself and the map's own folder. A name
    // that is already linked is left in place, so on name clashes the earlier calls win.
    auto linkEntries = [&map](const std::filesystem::path& from, const std::filesystem::path& to)
    {
        for (const auto& entry : std::filesystem::directory_iterator(from))
        {
            std::filesystem::path link = to / entry.path().filename();
            if (entry.path() != map && entry.path() != map.parent_path() && !std::filesystem::exists(link))
            {
                std::filesystem::create_symlink(entry.path(), link);
            }
        }
    };
    // The map's siblings go into scratch/map beside its copy; the alsoBeside folders, then the
    // map's grandparent folder, fill the scratch root, which is where "../" names resolve.
    linkEntries(map.parent_path(), folder);
    for (const std::filesystem::path& beside : alsoBeside)
    {
        linkEntries(beside, scratch.path());
    }
    // absolute gives the path a real grandparent even when map is a short relative path.
    linkEntries(std::filesystem::absolute(map).parent_path().parent_path(), scratch.path());
    std::filesystem::path input = folder / map.filename();
    // The map is copied, not linked. copy_file fails by default if the target exists, so each
    // scratch folder takes only one export of a given map name.
    std::filesystem::copy_file(map, input);
    std::filesystem::path output = folder / ("tiled-export-" + map.filename().string());
    // QT_QPA_PLATFORM=offscreen lets Tiled run without a display, and the single quotes keep paths
    // with spaces intact for the shell.
    std::string command = "QT_QPA_PLATFORM=offscreen tiled --export-map json " + options + " '" +
                          input.string() + "' '" + output.string() + "' > /dev/null 2>&1";
    // EXPECT rather than ASSERT: a failed export is recorded, and the output path is still
    // returned.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return output;
}

namespace
{

void expectSameProperties(const PropertyCollection& expected, const PropertyCollection& actual)
{
    // Properties are compared by index, which relies on both collections being sorted by name. An
    // ASSERT here returns only from this helper, so the caller goes on comparing.
    ASSERT_EQ(expected.size(), actual.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        const Property& want = expected.get()[i];
        const Property& got = actual.get()[i];
        SCOPED_TRACE("property " + want.getName());
        EXPECT_EQ(want.getName(), got.getName());
        ASSERT_EQ(want.getType(), got.getType());
        // With matching std::any types, whenever want's getValueIf finds a value, got's finds one
        // too, so the dereferences below are valid. Values of other kinds, such as an empty any,
        // are compared only by type.
        ASSERT_EQ(want.getValue().type(), got.getValue().type());
        if (want.getValueIf<int>() != nullptr)
        {
            EXPECT_EQ(*want.getValueIf<int>(), *got.getValueIf<int>());
        }
        else if (want.getValueIf<float>() != nullptr)
        {
            EXPECT_EQ(*want.getValueIf<float>(), *got.getValueIf<float>());
        }
        else if (want.getValueIf<bool>() != nullptr)
        {
            EXPECT_EQ(*want.getValueIf<bool>(), *got.getValueIf<bool>());
        }
        else if (want.getValueIf<std::string>() != nullptr)
        {
            EXPECT_EQ(*want.getValueIf<std::string>(), *got.getValueIf<std::string>());
        }
    }
}

void expectSameLayers(const std::vector<Layer>& expected, const std::vector<Layer>& actual)
{
    ASSERT_EQ(expected.size(), actual.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        const Layer& want = expected[i];
        const Layer& got = actual[i];
        SCOPED_TRACE("layer " + want.getName());
        EXPECT_EQ(want.getName(), got.getName());
        EXPECT_EQ(want.getType(), got.getType());
        EXPECT_EQ(want.getId(), got.getId());
        EXPECT_EQ(want.isVisible(), got.isVisible());
        EXPECT_EQ(want.getOpacity(), got.getOpacity());
        EXPECT_EQ(want.getSize(), got.getSize());
        EXPECT_EQ(want.getStart(), got.getStart());
        EXPECT_EQ(want.getData(), got.getData());
        EXPECT_EQ(want.getImage(), got.getImage());
        expectSameProperties(want.getProperties(), got.getProperties());
        ASSERT_EQ(want.getObjects().size(), got.getObjects().size());
        for (std::size_t j = 0; j < want.getObjects().size(); ++j)
        {
            const Object& wantObject = want.getObjects()[j];
            const Object& gotObject = got.getObjects()[j];
            SCOPED_TRACE("object " + wantObject.getName());
            EXPECT_EQ(wantObject.getId(), gotObject.getId());
            EXPECT_EQ(wantObject.getName(), gotObject.getName());
            EXPECT_EQ(wantObject.getType(), gotObject.getType());
            EXPECT_EQ(wantObject.getPosition(), gotObject.getPosition());
            EXPECT_EQ(wantObject.getSize(), gotObject.getSize());
            EXPECT_EQ(wantObject.getRotation(), gotObject.getRotation());
            EXPECT_EQ(wantObject.isVisible(), gotObject.isVisible());
            EXPECT_EQ(wantObject.getGid(), gotObject.getGid());
            EXPECT_EQ(wantObject.getFlipFlags(), gotObject.getFlipFlags());
            expectSameProperties(wantObject.getProperties(), gotObject.getProperties());
        }
        // Recurses into the child layers, so nested layers are compared to any depth.
        expectSameLayers(want.getLayers(), got.getLayers());
    }
}

void expectSameTiles(const std::vector<Tile>& expected, const std::vector<Tile>& actual)
{
    ASSERT_EQ(expected.size(), actual.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE("tile " + std::to_string(expected[i].getId()));
        EXPECT_EQ(expected[i].getId(), actual[i].getId());
        EXPECT_EQ(expected[i].getType(), actual[i].getType());
        EXPECT_EQ(expected[i].getImage(), actual[i].getImage());
        EXPECT_EQ(expected[i].getImageSize(), actual[i].getImageSize());
        expectSameProperties(expected[i].getProperties(), actual[i].getProperties());
    }
}

} // namespace

void expectSameMap(const Map& expected, const Map& actual, Sources sources)
{
    ASSERT_EQ(expected.getStatus(), ParseStatus::OK) << expected.getStatusMessage();
    // Both maps must have parsed; otherwise nothing else is compared.
    ASSERT_EQ(actual.getStatus(), ParseStatus::OK) << actual.getStatusMessage();
    EXPECT_EQ(expected.getSize(), actual.getSize());
    EXPECT_EQ(expected.getTileSize(), actual.getTileSize());
    expectSameProperties(expected.getProperties(), actual.getProperties());
    expectSameLayers(expected.getLayers(), actual.getLayers());
    ASSERT_EQ(expected.getTilesets().size(), actual.getTilesets().size());
    for (std::size_t i = 0; i < expected.getTilesets().size(); ++i)
    {
        const Tileset& want = expected.getTilesets()[i];
        const Tileset& got = actual.getTilesets()[i];
        SCOPED_TRACE("tileset " + want.getName());
        EXPECT_EQ(want.getName(), got.getName());
        EXPECT_EQ(want.getFirstgid(), got.getFirstgid());
        EXPECT_EQ(want.getTileCount(), got.getTileCount());
        EXPECT_EQ(want.getTileSize(), got.getTileSize());
        EXPECT_EQ(want.getColumns(), got.getColumns());
        EXPECT_EQ(want.getMargin(), got.getMargin());
        EXPECT_EQ(want.getSpacing(), got.getSpacing());
        EXPECT_EQ(want.getImage(), got.getImage());
        EXPECT_EQ(want.getImageSize(), got.getImageSize());
        EXPECT_EQ(want.getTileOffset(), got.getTileOffset());
        // Tileset sources are compared only when the caller passes Sources::Compared.
        if (sources == Sources::Compared)
        {
            EXPECT_EQ(want.getSource(), got.getSource());
        }
        expectSameProperties(want.getProperties(), got.getProperties());
        expectSameTiles(want.getTiles(), got.getTiles());
    }
}

} // namespace kestrel::tiled::test
