<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="collection" tilewidth="48" tileheight="32" tilecount="2" columns="0">
 <tileoffset x="0" y="8"/>
 <tile id="0" type="Crate">
  <image width="32" height="32" source="../images/crate.png"/>
 </tile>
 <tile id="1">
  <properties>
   <property name="Rolls" type="bool" value="true"/>
  </properties>
  <image width="48" height="16" source="../images/barrel.png"/>
 </tile>
</tileset>
