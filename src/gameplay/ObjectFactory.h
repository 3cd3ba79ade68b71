#pragma once

#include "tiled/Layer.h"
#include "tiled/Map.h"
#include "tiled/Object.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace kestrel
{

class GameObject;
class SpriteManager;

// Turns the objects of a level's visible layers into game objects, by their Tiled type:
//
//   "Player"          PlayerControlComponent, SpriteRenderComponent, RelativeRotateComponent,
//                     ChairSpawnComponent
//   "CloudSpawner"    CloudSpawnComponent with the layer's "CloudSpawn" points
//   "CameraFocus"     no components: the point the camera looks at
//   "SpriteAnimation" SpriteRenderComponent, SpriteAnimationComponent, CoinTossComponent (the coin)
//   "StartingChair"   SpriteRenderComponent, RigidBodyComponent, BoxColliderComponent; the foot of
//                     the stack; its picture is its "Texture", else empty_chair.png beside the map
//   "Tree"            SpriteRenderComponent, SpriteAnimationComponent
//
// Other types create nothing. Every created object is announced with a GameObjectCreateEvent: the
// game object manager keeps it. Image properties are paths relative to assetDir.
//
// An object whose properties cannot be used (a required one missing, or one of the wrong Tiled
// type) is skipped with one line on sf::err() naming the object and the property; the rest of the
// level loads.

// Creates the objects of every visible layer, in file order. Layers inside group layers are not
// visited.
void loadObjectLayers(const tiled::Map& map, const std::filesystem::path& assetDir,
                      SpriteManager& spriteManager);

// Creates the game object for one map object of layer, if its type is one of the above.
void createObject(const tiled::Object& object, const tiled::Layer& layer,
                  const std::filesystem::path& assetDir, SpriteManager& spriteManager);

// The creators return the new object, already announced, or an empty pointer for a skipped one.
std::shared_ptr<GameObject> createPlayer(const tiled::Object& object, const std::string& layerName,
                                         const std::filesystem::path& assetDir, SpriteManager& spriteManager);
// Every "CloudSpawn" object among layerObjects becomes a spawn point of this spawner.
std::shared_ptr<GameObject> createCloudSpawner(const tiled::Object& object,
                                               const std::vector<tiled::Object>& layerObjects,
                                               const std::filesystem::path& assetDir,
                                               SpriteManager& spriteManager);
std::shared_ptr<GameObject> createCameraFocus(const tiled::Object& object);
std::shared_ptr<GameObject> createSpriteAnimation(const tiled::Object& object, const std::string& layerName,
                                                  const std::filesystem::path& assetDir,
                                                  SpriteManager& spriteManager);
// Also makes the chair the base of the stack tracker's stack.
std::shared_ptr<GameObject> createStartingChair(const tiled::Object& object, const std::string& layerName,
                                                const std::filesystem::path& assetDir,
                                                SpriteManager& spriteManager);
std::shared_ptr<GameObject> createTree(const tiled::Object& object, const std::string& layerName,
                                       const std::filesystem::path& assetDir, SpriteManager& spriteManager);

} // namespace kestrel
