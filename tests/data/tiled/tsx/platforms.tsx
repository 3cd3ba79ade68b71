<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="platforms" tilewidth="32" tileheight="32" tilecount="480" columns="32">
 <image source="../platforms.png" width="1024" height="480"/>
</tileset>
