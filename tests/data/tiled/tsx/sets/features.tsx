<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="features" tilewidth="16" tileheight="16" tilecount="4" columns="2">
 <tileoffset x="3" y="-5"/>
 <properties>
  <property name="Layer" value="Decoration"/>
  <property name="Note">two
lines &amp; &lt;more&gt;</property>
 </properties>
 <image source="../images/features.png" width="32" height="32"/>
 <tile id="1" type="Spike">
  <properties>
   <property name="Damage" type="float" value="2.5"/>
   <property name="Deadly" type="bool" value="true"/>
   <property name="Hits" type="int" value="-7"/>
   <property name="Sound" type="file" value="hit.wav"/>
   <property name="Target" type="object" value="3"/>
   <property name="Tint" type="color" value="#ff00ff00"/>
  </properties>
 </tile>
 <tile id="3" type="Coin"/>
</tileset>
