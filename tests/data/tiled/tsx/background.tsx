<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="background" tilewidth="32" tileheight="32" tilecount="1056" columns="32">
 <image source="../background.png" width="1024" height="1056"/>
</tileset>
