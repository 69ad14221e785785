#!/usr/bin/env bash
# Lays out a demo installation in the folder given as the only argument:
#   Games/Tessaril Karvosk/   a small game folder (game.cfg, expansion with two
#                             MOD folders, cache)
#   Documents/Morl/           the level editor's data folder with its morl.cfg
#   maps/                     three sample maps with their scripts
#   registry.reg              the game's install key, pointing at the folder
# Start Brask_6 with BRASK_REGISTRY=<target>/registry.reg and
# BRASK_DOCUMENTS=<target>/Documents (tools/run.sh does).
set -euo pipefail
if [ $# -ne 1 ] || [ -z "$1" ]; then
  echo "usage: $0 <target folder>" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$1"
target=$(cd "$1" && pwd)
game="$target/Games/Tessaril Karvosk"
morl="$target/Documents/Morl"

crlf() { sed 's/$/\r/'; }

mkdir -p "$game/expansion/Varnhold_Missions" "$game/expansion/Desert_Storm" "$game/cache" "$morl" "$target/maps"

crlf > "$game/game.cfg" <<CFG
// Tessaril: Karvosk configuration
game_res = 7
gamma = 1.0
mpattrib = 0
antialias_mode = 2
reduce_mouselag = 1
lock_framerate = 0
enable_keyboardtips = 1
enable_gameplaytips = 1
audio_channels = 2
audio_rate = 44100
windows_volume = 200
music_volume = 180
SFXLevel = 220
DialogueLevel = 200
rotor_volume = 160
terrain_polydetail = 2
terrain_texdetail = 2
object_polydetail = 2
object_texdetail = 2
water_quality = 1
shadow_quality = 2
particle_density = 1
texfilter_level = 2
fbeffects_level = 2
shader_usage_level = 1
texcompression_level = 1
xhair_spread = 1
game_name = "Demo Server"
servermsg = "Welcome"
mphostgamepassword = ""
mphostsidepassworda = ""
mphostsidepasswordb = ""
mphostspectatorpassword = ""
mpmaxplayers = "16"
CFG

printf 'PFF demo archive\r\n' > "$game/expansion/Varnhold_Missions/missions.pff"
printf 'weapons\r\n' > "$game/expansion/Varnhold_Missions/weapon.sav"
printf 'PFF demo archive\r\n' > "$game/expansion/Desert_Storm/desert.pff"
printf 'cached shader\r\n' > "$game/cache/shader0001.tmp"
printf 'cached texture\r\n' > "$game/cache/tex0001.tmp"
printf 'player\r\n' > "$game/player.sav"
printf 'weapons\r\n' > "$game/weapon.sav"

crlf > "$morl/morl.cfg" <<CFG
[GENERAL]
Root Resource Directory=$game
Mod Resource Directory=$game/expansion/Varnhold_Missions
Screen Width=1024
Screen Height=768

[LAUNCH_TOOL_0]
exe=C:\\Tools\\TerrainPainter\\TerrainPainter.exe
dir=C:\\Tools\\TerrainPainter
param=
flags=0
desc=Terrain Painter

[LAUNCH_TOOL_1]
exe=C:\\Tools\\ZrcCheck\\ZrcCheck.exe
dir=C:\\Tools\\ZrcCheck
param=-quiet
flags=0
desc=ZRC Syntax Check
CFG
crlf > "$morl/kelvo.cfg" <<CFG
[VIEW]
Grid=1
CFG

cp "$here"/maps/*.ktv "$here"/maps/*.zrc "$target/maps/"

# .reg strings escape "\" and the double quote.
reg_escape() { printf '%s' "$1" | sed -e 's/\\/\\\\/g' -e 's/"/\\"/g'; }
crlf > "$target/registry.reg" <<REG
Windows Registry Editor Version 5.00

[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quendra\\Tessaril: Karvosk\\1.00.0000]
"Path"="$(reg_escape "$game")"
REG
echo "Demo installation ready in $target"
