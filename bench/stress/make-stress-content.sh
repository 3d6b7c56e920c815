#!/usr/bin/env bash
# Builds the stress content folder: a copy of assets/ whose level graph holds only the stress
# level (scenes/levels/Stress.scene.json, made from bench/stress/Stress.design.json with
# korvane-tool make-level, or from stress-design.sh OBJECTS when --objects is given), with a
# stress HUD in the level: 25 texts and 25 bars bound to the carrier's progress along the track
# (TrackProgressPublisher, new values every frame) and 200 pulsing icons, each a looping tween.
#   bench/stress/make-stress-content.sh OUT [--objects N] [--tool KORVANE_TOOL]
#   battery-hole --assets OUT --headless --autoplay --fixed-dt 0.0166667 --frames 600
# OUT is replaced. KORVANE_TOOL defaults to the bench build's, then the dev and release builds'.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
usage() { echo "usage: make-stress-content.sh OUT [--objects N] [--tool KORVANE_TOOL]" >&2; exit 2; }
(($# >= 1)) || usage
out=$1; shift
objects=""
tool=${KORVANE_TOOL:-}
while (($#)); do
  case $1 in
    --objects) (($# >= 2)) || usage; objects=$2; shift 2 ;;
    --tool) (($# >= 2)) || usage; tool=$2; shift 2 ;;
    *) usage ;;
  esac
done
if [[ -z "$tool" ]]; then
  for candidate in build/bench build/dev build/release; do
    if [[ -x "$root/$candidate/apps/korvane-tool/korvane-tool" ]]; then
      tool=$root/$candidate/apps/korvane-tool/korvane-tool; break
    fi
  done
fi
[[ -n "$tool" ]] || { echo "make-stress-content.sh: no korvane-tool built" >&2; exit 2; }

rm -rf "$out"
mkdir -p "$out"
cp -r "$root/assets/." "$out/"
design=$out/levels/designs/Stress.design.json
if [[ -n "$objects" ]]; then
  "$here/stress-design.sh" "$objects" > "$design"
else
  cp "$here/Stress.design.json" "$design"
fi
scene=$out/scenes/levels/Stress.scene.json
"$tool" make-level "$design" --out "$scene" --assets "$out" > /dev/null

# The stress HUD's model: the two values the publisher writes every frame.
jq -n '{
  type: "DataModel", guid: "5d1c7a40-3e8b-4f62-9a15-0c7e2b9d4f31", name: "StressHud",
  _guid: {_guid: "8e2f4b61-7a3c-4d95-b0e8-1f6c3a5d7b92", _userDefinedId: "NO_ID", _usingUserDefinedId: false},
  _members: ["#distance", "#share"],
  subAssets: [
    {id: "distance", guid: "1"}, {id: "share", guid: "2"}
  ] | map({id, type: "FloatProperty",
           _guid: {_guid: ("6b3e9d20-4c7f-4a18-8e5b-2d9f0a7c6e1" + .guid), _userDefinedId: "NO_ID", _usingUserDefinedId: false},
           _model: "5d1c7a40-3e8b-4f62-9a15-0c7e2b9d4f31", _saveState: false, _value: 0, _defaultValue: 0})
}' > "$out/models/StressHud.asset.json"

# The HUD: a canvas of 5 columns; texts and bars bound to the model, icons that pulse for ever.
jq -n '
  def rect($x; $y; $w; $h): {type: "RectTransform", anchorMin: [0, 1], anchorMax: [0, 1], pivot: [0, 1],
                             anchoredPosition: [$x, $y], sizeDelta: [$w, $h]};
  def property($name): {_property: ("models/StressHud.asset.json#" + $name)};
  [range(25) | {name: "StressText\(.)", id: "stressText\(.)",
     components: [rect(40 + (. % 5) * 200; -320 - ((. / 5) | floor) * 60; 190; 50),
       {type: "Text", text: "{d} m", fontSize: 36, color: "#FFFFFF", raycastTarget: false},
       {type: "TextApplicator", _text: "#stressText\(.)",
        _textParts: [{property: property("distance"), wildcard: "{d}"}]}]}] as $texts
  | [range(25) | {name: "StressBar\(.)", id: "stressBar\(.)",
     components: [rect(40 + (. % 5) * 200; -620 - ((. / 5) | floor) * 40; 190; 30),
       {type: "Image", color: "#060912", raycastTarget: false},
       {type: "ProgressBarApplicator", _mode: 1, _image: "#stressBar\(.)/Fill", _value: property("share")}],
     children: [{name: "Fill", components: [
       {type: "RectTransform", anchorMin: [0, 0], anchorMax: [1, 1], sizeDelta: [-8, -8]},
       {type: "Image", color: "#4CD964", imageType: 3, fillMethod: 0, fillOrigin: 0, raycastTarget: false}]}]}] as $bars
  | [range(200) | {name: "StressIcon\(.)", id: "stressIcon\(.)",
     components: [rect(40 + (. % 20) * 50; -840 - ((. / 20) | floor) * 50; 40; 40),
       {type: "Image", color: "#FFD23F", raycastTarget: false},
       {type: "TweenRunner", _enableBehaviour: 4, _tweenSource: 1, _blackboard: {transformTarget: "#stressIcon\(.)"},
        _inlineTween: {_baseData: {duration: (0.5 + (. % 7) * 0.1), loopType: 1, maxLoopsCount: -1},
                       _tweenModules: [{type: "ScaleModule", _scale: [1.3, 1.3, 1]}]}}]}] as $icons
  | [{name: "StressHud", components: [{type: "RectTransform"}, {type: "Canvas", sortingOrder: 5},
       {type: "CanvasScaler", uiScaleMode: 1, referenceResolution: [1080, 1920], matchWidthOrHeight: 0.5}],
      children: ($texts + $bars + $icons)},
     {name: "StressProgress", components: [{type: "TrackProgressPublisher", _movement: "#carrier",
       _distance: property("distance"), _share: property("share")}]}]' > "$scene.hud"
jq --slurpfile hud "$scene.hud" '.objects += $hud[0]' "$scene" > "$scene.new"
mv "$scene.new" "$scene" && rm "$scene.hud"

# The stress level's handle, and a level graph and build list that hold only it.
jq '.guid = "c4a7e2d9-6b1f-4e38-a5c0-9d2f7b3e1a64" | .name = "Stress"
    | ._guid._guid = "f1b8d3a6-2c9e-4f70-8d4b-6a0e5c7f3b29"
    | ._buildPath = "scenes/levels/Stress.scene.json"
    | .subAssets[0]._handle = .guid' \
  "$out/levels/handles/Level10.asset.json" > "$out/levels/handles/Stress.asset.json"
entry=levels/handles/Stress.asset.json#entry
jq --arg entry "$entry" '._entryNode._connection = $entry
    | ._nodes = [{_sceneHandle: "levels/handles/Stress.asset.json",
                  _connections: [{_from: $entry, _to: $entry}]}]' \
  "$out/levels/Levels.asset.json" > "$out/levels/Levels.asset.json.new"
mv "$out/levels/Levels.asset.json.new" "$out/levels/Levels.asset.json"
jq '.scenes = [.scenes[] | select(test("scenes/levels/Level[0-9]+") | not)] + ["scenes/levels/Stress.scene.json"]' \
  "$out/build.json" > "$out/build.json.new" && mv "$out/build.json.new" "$out/build.json"
rm -f "$out"/scenes/levels/Level[0-9]*.scene.json "$out"/levels/handles/Level[0-9]*.asset.json
echo "make-stress-content.sh: $out ($(grep -c '"kind": "\(batteries\|negatives\)"' "$design") rows of objects)"
