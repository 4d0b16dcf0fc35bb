// The groups of checks that lumaret-check runs over a loaded data folder, in the order their findings are added.
// Each adds what the production would silently forgive, as an error when it loses scenes; the production's own
// warnings are added before them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "check/Finding.h"
#include "check/LoadRecorder.h"
#include "check/ShowLoad.h"

class VectorFont;
class ImageLibrary;
class MarkerSet;
class SceneList;
class Object;

struct CheckContext {
    const LoadedShow& show;
    const VectorFont& font;
    const ImageLibrary& images;
    const MarkerSet& markers;
    const SceneList& playedScenes;  // the script as the production plays it
};

// Scenes that never play or have no length, objects that never show, moments where no scene is active (the show
// ends there).
void checkTimes(const CheckContext& context, FindingList& findings);
// Keywords that are not keywords, markers and images that are not defined or not used, the logo's drawing,
// flights that make their scene fail, attributes that nothing reads.
void checkNames(const CheckContext& context, FindingList& findings);
// Numbers that do not read as numbers, or only in part; whole-number attributes given with a fraction; flight and
// scale times that are not above 0; flight sizes below 0.
void checkNumbers(const CheckContext& context, FindingList& findings);
// The font file, texts without text, characters that the font does not have.
void checkTexts(const CheckContext& context, FindingList& findings);
// A script that runs past the end of the music.
void checkMusic(const CheckContext& context, FindingList& findings);
// Tags that nothing reads, and a document that the production cannot read at all.
void checkDocument(const CheckContext& context, FindingList& findings);
// The vector image files: lines that are not read as points, lines and outlines that are lost.
void checkImageFiles(const CheckContext& context, FindingList& findings);
// Frame effects that do not take: a shake with no camera after it, a zoom that is not above 0.
void checkEffects(const CheckContext& context, FindingList& findings);
// Shader files that cannot be read, or whose programs do not compile or link on the desktop or in the browser's
// build: errors (the picture is lost), at the lines the compiler blames.
void checkShaders(FindingList& findings);

// Times written in the music's bars and beats, and what they cannot say without a tempo; scenes that follow
// ("after") where nothing goes before; landings a hair off the beat; stretches where nothing is drawn.
void checkMusicTimes(const CheckContext& context, FindingList& findings);

// Gives the production's warning of an unknown object type the type that was meant (or the list of types); false
// for any other warning, which is left alone.
bool adviseUnknownType(Finding& warning, const ScriptOutline& outline);

// The moment the production ends the show: the first value of the script clock at which no scene is active.
float showEnd(const SceneList& played);

// Helpers shared by the checks.
// The reads that the loaders made of `key`'s element (empty when none).
const std::vector<AttributeRead>& readsOf(const ReadRecord& reads, const ElementKey& key);
// The read of `attribute` among `reads`, or nullptr.
const AttributeRead* findRead(const std::vector<AttributeRead>& reads, const std::string& attribute);
// The script-time window [first, second) in which an object of a scene is active, or nothing when it never is.
std::optional<std::pair<double, double>> scriptWindow(const OutlineScene& scene, const Object& object);
// Whether `attribute` of `key`'s element holds a moment: seconds, a "BAR:BEAT", or a keyword ("after", "end").
bool isTimeAttribute(const ElementKey& key, std::string_view attribute);
// "text "Title"" or "launch": the object's type, and its name when the script gives one.
std::string describeObject(const OutlineObject& object);
// "scene "Intro"" or "scene".
std::string describeScene(const OutlineScene& scene);
