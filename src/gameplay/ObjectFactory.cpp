#include "gameplay/ObjectFactory.h"

#include "core/Report.h"
#include "core/TruncateToInt.h"
#include "gameplay/ChairSpawnComponent.h"
#include "gameplay/ChairStackTracker.h"
#include "gameplay/CloudSpawnComponent.h"
#include "gameplay/CloudSpawnPoint.h"
#include "gameplay/CoinTossComponent.h"
#include "gameplay/PlayerControlComponent.h"
#include "gameplay/RelativeRotateComponent.h"
#include "objects/EventBus.h"
#include "objects/GameObject.h"
#include "objects/GameObjectCreateEvent.h"
#include "physics/BoxColliderComponent.h"
#include "physics/RigidBodyComponent.h"
#include "render/SpriteAnimationComponent.h"
#include "render/SpriteManager.h"
#include "render/SpriteRenderComponent.h"
#include "tiled/Property.h"

#include <string>

namespace kestrel
{

namespace
{

// Each player's pool of chairs, and the picture of one chair in the chair image.
constexpr int ChairCount = 50;
const sf::IntRect ChairPicture(0, 0, 32, 64);
constexpr int ChairMass = 2;
// The starting chair's collider is a chair's, whatever size the map object has.
const sf::FloatRect ChairCollider(0.f, 0.f, 32.f, 64.f);
// Clouds drift in front of the platforms and behind the objects, whatever layer the spawner is on.
const char* const CloudLayer = "Decoration";
// A spawn point sends a cloud every four seconds and only a handful are ever on screen; a larger
// pool is a typing error that would load one picture per cloud for minutes, or exhaust the memory.
constexpr int MaxCloudPool = 100;

// Objects are placed on whole pixels; a fraction from the editor is dropped. Far-out values are
// clamped to what float and int both hold, so that a position turned back into an int (the stack's
// top) stays defined.
int getX(const tiled::Object& object)
{
    return truncateToInt(object.getPosition().x);
}

int getY(const tiled::Object& object)
{
    return truncateToInt(object.getPosition().y);
}

int getWidth(const tiled::Object& object)
{
    return truncateToInt(object.getSize().x);
}

int getHeight(const tiled::Object& object)
{
    return truncateToInt(object.getSize().y);
}

void reportSkipped(const tiled::Object& object, const std::string& problem)
{
    Report::errorStreamLine("Skipping map object ", object.getName(), " (id ", object.getId(),
                            "): ", problem);
}

// A property of another Tiled type than the one expected makes no sense to the game (a colour is no
// picture, an object reference no player index): the object is skipped with a report.
void reportWrongType(const tiled::Object& object, const tiled::Property& property, const char* expectedType)
{
    const std::string actualType = tiled::toString(property.getType());
    reportSkipped(object, "property \"" + property.getName() + "\" is of type " +
                              (actualType.empty() ? std::string("unknown") : actualType) + ", expected " +
                              expectedType);
}

// Reads an int property into value; an absent one leaves value as it is. False, with a report, when
// the property is not a Tiled "int".
bool readInt(const tiled::Object& object, const char* name, int& value)
{
    const tiled::Property* property = object.getProperties().getProperty(name);
    if (property == nullptr)
    {
        return true;
    }
    const int* stored = property->getValueIf<int>();
    if (property->getType() != tiled::PropertyType::Int || stored == nullptr)
    {
        reportWrongType(object, *property, "int");
        return false;
    }
    value = *stored;
    return true;
}

// As readInt, but an absent property is a problem too: there is no sensible value to use instead.
bool readRequiredInt(const tiled::Object& object, const char* name, int& value)
{
    if (!object.getProperties().hasProperty(name))
    {
        reportSkipped(object, std::string("required int property \"") + name + "\" is missing");
        return false;
    }
    return readInt(object, name, value);
}

// Reads an image path, relative to the asset folder, into path; an absent one leaves path empty.
// Tiled's "file" type, which the editor offers for paths, is as good as a "string".
bool readPath(const tiled::Object& object, const char* name, const std::filesystem::path& assetDir,
              std::string& path)
{
    const tiled::Property* property = object.getProperties().getProperty(name);
    if (property == nullptr)
    {
        return true;
    }
    const std::string* stored = property->getValueIf<std::string>();
    const bool isPath = property->getType() == tiled::PropertyType::String ||
                        property->getType() == tiled::PropertyType::File;
    if (!isPath || stored == nullptr)
    {
        reportWrongType(object, *property, "string");
        return false;
    }
    path = (assetDir / *stored).string();
    return true;
}

std::shared_ptr<GameObject> makeObject(const tiled::Object& object)
{
    auto gameObject = std::make_shared<GameObject>(object.getName());
    gameObject->setPosition(static_cast<float>(getX(object)), static_cast<float>(getY(object)));
    return gameObject;
}

void announce(const std::shared_ptr<GameObject>& gameObject)
{
    EventBus::getInstance().fireEvent(std::make_shared<GameObjectCreateEvent>(gameObject));
}

// Initialises the object, reporting a failure after the object's own line, and announces it either way.
void finishReportingFailure(const std::shared_ptr<GameObject>& gameObject)
{
    if (!gameObject->init())
    {
        Report::errorStreamLine("Could not initialize go ", gameObject->getId(), " in TileMap ");
    }
    announce(gameObject);
}

// Initialises the object, leaving a failure to the object's own line, and announces it.
void finish(const std::shared_ptr<GameObject>& gameObject)
{
    gameObject->init();
    announce(gameObject);
}

// One spawn point from a "CloudSpawn" object; false, reported, when its properties cannot be used.
bool makeCloudSpawnPoint(const tiled::Object& object, CloudSpawnPoint& point)
{
    int direction = 1;
    int poolSize = 0;
    int minSprite = 0;
    int maxSprite = 0;
    if (!readInt(object, "Direction", direction) || !readInt(object, "PoolSize", poolSize) ||
        !readInt(object, "MinSprite", minSprite) || !readInt(object, "MaxSprite", maxSprite))
    {
        return false;
    }
    if (poolSize < 0)
    {
        reportSkipped(object, "property \"PoolSize\" is negative (" + std::to_string(poolSize) + ")");
        return false;
    }
    if (poolSize > MaxCloudPool)
    {
        reportSkipped(object, "property \"PoolSize\" is " + std::to_string(poolSize) + ", more than " +
                                  std::to_string(MaxCloudPool));
        return false;
    }
    point.clouds.resize(static_cast<std::size_t>(poolSize));
    point.position = sf::Vector2f(static_cast<float>(getX(object)), static_cast<float>(getY(object)));
    point.timer = 0.f;
    point.spawnInterval = 4.f;
    point.direction = direction;
    point.minSprite = minSprite;
    point.maxSprite = maxSprite;
    return true;
}

} // namespace

void loadObjectLayers(const tiled::Map& map, const std::filesystem::path& assetDir,
                      SpriteManager& spriteManager)
{
    for (const tiled::Layer& layer : map.getLayers())
    {
        if (!layer.isVisible())
        {
            continue;
        }
        for (const tiled::Object& object : layer.getObjects())
        {
            createObject(object, layer, assetDir, spriteManager);
        }
    }
}

void createObject(const tiled::Object& object, const tiled::Layer& layer,
                  const std::filesystem::path& assetDir, SpriteManager& spriteManager)
{
    // The creators announce their objects; the game object manager keeps them.
    const std::string& type = object.getType();
    if (type == "Player")
    {
        createPlayer(object, layer.getName(), assetDir, spriteManager);
    }
    else if (type == "CloudSpawner")
    {
        createCloudSpawner(object, layer.getObjects(), assetDir, spriteManager);
    }
    else if (type == "CameraFocus")
    {
        createCameraFocus(object);
    }
    else if (type == "SpriteAnimation")
    {
        createSpriteAnimation(object, layer.getName(), assetDir, spriteManager);
    }
    else if (type == "StartingChair")
    {
        createStartingChair(object, layer.getName(), assetDir, spriteManager);
    }
    else if (type == "Tree")
    {
        createTree(object, layer.getName(), assetDir, spriteManager);
    }
    // Anything else, the "CloudSpawn" points among them, is a marker for other objects.
}

std::shared_ptr<GameObject> createPlayer(const tiled::Object& object, const std::string& layerName,
                                         const std::filesystem::path& assetDir, SpriteManager& spriteManager)
{
    int playerIndex = 0;
    std::string texture;
    std::string chairTexture;
    if (!readInt(object, "PlayerIdx", playerIndex) || !readPath(object, "Texture", assetDir, texture) ||
        !readPath(object, "ChairTexture", assetDir, chairTexture))
    {
        return nullptr;
    }

    std::shared_ptr<GameObject> player = makeObject(object);
    player->addComponent<PlayerControlComponent>(playerIndex);
    auto sprite =
        player->addComponent<SpriteRenderComponent>(spriteManager.getRenderTarget(), texture, layerName);
    // The player swings about the bottom centre of its picture.
    const sf::Vector2f pivot(static_cast<float>(getWidth(object) / 2), static_cast<float>(getHeight(object)));
    player->addComponent<RelativeRotateComponent>(pivot, playerIndex);
    player->addComponent<ChairSpawnComponent>(spriteManager, chairTexture, layerName, ChairCount,
                                              ChairPicture, playerIndex);
    sprite->getSprite().setTextureRect(sf::IntRect(0, 0, getWidth(object), getHeight(object)));
    finishReportingFailure(player);
    return player;
}

std::shared_ptr<GameObject> createCloudSpawner(const tiled::Object& object,
                                               const std::vector<tiled::Object>& layerObjects,
                                               const std::filesystem::path& assetDir,
                                               SpriteManager& spriteManager)
{
    std::string texture;
    if (!readPath(object, "Texture", assetDir, texture))
    {
        return nullptr;
    }

    std::vector<CloudSpawnPoint> spawnPoints;
    for (const tiled::Object& candidate : layerObjects)
    {
        CloudSpawnPoint point;
        if (candidate.getName() == "CloudSpawn" && makeCloudSpawnPoint(candidate, point))
        {
            spawnPoints.push_back(std::move(point));
        }
    }

    std::shared_ptr<GameObject> spawner = makeObject(object);
    spawner->addComponent<CloudSpawnComponent>(spriteManager, texture, CloudLayer, std::move(spawnPoints));
    finishReportingFailure(spawner);
    return spawner;
}

std::shared_ptr<GameObject> createCameraFocus(const tiled::Object& object)
{
    std::shared_ptr<GameObject> focus = makeObject(object);
    finishReportingFailure(focus);
    return focus;
}

std::shared_ptr<GameObject> createSpriteAnimation(const tiled::Object& object, const std::string& layerName,
                                                  const std::filesystem::path& assetDir,
                                                  SpriteManager& spriteManager)
{
    int frameHeight = 0;
    int frameWidth = 0;
    int frameRate = 0;
    int frameCount = 0;
    int chairFrame = 0;
    int cloudFrame = 0;
    std::string texture;
    if (!readRequiredInt(object, "FrameHeight", frameHeight) ||
        !readRequiredInt(object, "FrameWidth", frameWidth) ||
        !readRequiredInt(object, "FrameRate", frameRate) ||
        !readRequiredInt(object, "NumFrames", frameCount) ||
        !readRequiredInt(object, "ChairFrame", chairFrame) || !readInt(object, "CloudFrame", cloudFrame) ||
        !readPath(object, "Texture", assetDir, texture))
    {
        return nullptr;
    }

    std::shared_ptr<GameObject> coin = makeObject(object);
    auto sprite =
        coin->addComponent<SpriteRenderComponent>(spriteManager.getRenderTarget(), texture, layerName);
    coin->addComponent<SpriteAnimationComponent>(frameRate, frameHeight, frameWidth, frameCount);
    coin->addComponent<CoinTossComponent>(chairFrame, cloudFrame);
    sprite->getSprite().setTextureRect(sf::IntRect(0, 0, frameWidth, frameHeight));
    finish(coin);
    return coin;
}

std::shared_ptr<GameObject> createStartingChair(const tiled::Object& object, const std::string& layerName,
                                                const std::filesystem::path& assetDir,
                                                SpriteManager& spriteManager)
{
    // Levels made before the chair had a "Texture" keep its picture beside them.
    std::string texture = (assetDir / "empty_chair.png").string();
    if (!readPath(object, "Texture", assetDir, texture))
    {
        return nullptr;
    }
    std::shared_ptr<GameObject> chair = makeObject(object);
    auto sprite =
        chair->addComponent<SpriteRenderComponent>(spriteManager.getRenderTarget(), texture, layerName);
    sprite->getSprite().setTextureRect(sf::IntRect(0, 0, getWidth(object), getHeight(object)));
    auto rigidBody = chair->addComponent<RigidBodyComponent>(ChairMass);
    auto collider = chair->addComponent<BoxColliderComponent>(*rigidBody, ChairCollider);
    chair->setActive(true);
    finish(chair);

    // The foot of the stack: its top is where the first throw has to land above.
    ChairStackTracker& tracker = ChairStackTracker::getInstance();
    tracker.addLandedChair(collider.get());
    tracker.setStackTop(static_cast<float>(tracker.updateStackTop(collider->getShape())));
    tracker.setPreviousStackTop(static_cast<float>(tracker.updateStackTop(collider->getShape())));
    return chair;
}

std::shared_ptr<GameObject> createTree(const tiled::Object& object, const std::string& layerName,
                                       const std::filesystem::path& assetDir, SpriteManager& spriteManager)
{
    int frameHeight = 0;
    int frameWidth = 0;
    int frameRate = 0;
    int frameCount = 0;
    std::string texture;
    if (!readRequiredInt(object, "FrameHeight", frameHeight) ||
        !readRequiredInt(object, "FrameWidth", frameWidth) ||
        !readRequiredInt(object, "FrameRate", frameRate) || !readInt(object, "NumFrames", frameCount) ||
        !readPath(object, "Texture", assetDir, texture))
    {
        return nullptr;
    }

    std::shared_ptr<GameObject> tree = makeObject(object);
    auto sprite =
        tree->addComponent<SpriteRenderComponent>(spriteManager.getRenderTarget(), texture, layerName);
    tree->addComponent<SpriteAnimationComponent>(frameRate, frameHeight, frameWidth, frameCount);
    sprite->getSprite().setTextureRect(sf::IntRect(0, 0, frameWidth, frameHeight));
    finish(tree);
    return tree;
}

} // namespace kestrel
