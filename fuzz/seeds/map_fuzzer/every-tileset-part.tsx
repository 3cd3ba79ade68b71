<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE tileset [<!ENTITY note "never expanded">]>
<tileset version="1.8" tiledversion="1.8.2" name="every &amp; part" tilewidth="16" tileheight="16" spacing="1" margin="2" tilecount="4" columns="2">
 <tileoffset x="-3" y="5"/>
 <properties>
  <property name="Note">two
lines &note; <![CDATA[<raw>]]></property>
  <property name="Hits" type="int" value="7"/>
  <property name="Speed" type="float" value="0.5"/>
  <property name="On" type="bool" value="true"/>
  <property name="Tint" type="color" value="#ff00ff00"/>
  <property name="Art" type="file" value="art.png"/>
  <property name="Target" type="object" value="3"/>
  <property name="Door" type="class" propertytype="Door"><properties><property name="Open" type="bool" value="true"/></properties></property>
 </properties>
 <image source="images/features.png" width="32" height="32"/>
 <tile id="1" type="Spike"><properties><property name="Damage" type="float" value="2.5"/></properties></tile>
 <tile id="2" class="Coin"><image source="images/crate.png" width="32" height="32"/></tile>
</tileset>
