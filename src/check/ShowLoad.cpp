#include "check/ShowLoad.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <string_view>

#include "app/Configuration.h"
#include "app/ProcessState.h"
#include "show/ObjectFactory.h"
#include "toolkit/sound/ofSoundPlayer.h"
#include "toolkit/utils/ofFileBuffer.h"
#include "toolkit/xml/ofxXmlSettings.h"
#include "type/VectorFont.h"

namespace {
constexpr const char* fontPath = "data/fonts/font.vec";  // as the production's set-up names it

// Holds one object of the analysis pass: its own load runs in full, and a failure is noted instead of ending the
// scene, so every later object and scene is read as well.
class AnalysedObject : public Object {
public:
    explicit AnalysedObject(std::unique_ptr<Object> inner) : inner(std::move(inner)) {}
    bool load(ofxXmlSettings& reader, int index) override {
        which = index;
        loaded = inner->load(reader, index);
        return true;
    }
    void draw(float) override {}

    std::unique_ptr<Object> inner;
    int which = -1;
    bool loaded = false;
};

std::unique_ptr<Object> createAnalysedObject(const std::string& type) {
    std::unique_ptr<Object> object = createObject(type);
    if (!object) return nullptr;
    return std::make_unique<AnalysedObject>(std::move(object));
}

// The same steps as testApp::setup, minus everything that needs GL (noise, frame buffers, shaders).
// Lines logged while the document is opened belong where parsing failed, when it did.
int openingLineOf(const ScriptOutline& outline) { return outline.readable ? 0 : outline.errorLine; }

void runProductionPass(LoadedShow& show, int musicLine) {
    LoadRecorder recorder;
    resetProcessState();
    recorder.atLine(0);
    show.content = std::make_unique<ShowContent>();
    show.content->font = std::make_unique<VectorFont>(fontPath);
    recorder.atLine(openingLineOf(show.outline));
    loadConfiguration(*show.content);
    recorder.atLine(musicLine);
    ofSoundPlayer music;
    show.musicFile = show.content->settings.audioFilename;
    show.musicLoaded = music.loadSound(show.musicFile, false);
    show.musicSeconds = music.getDurationSeconds();
    recorder.finish();
    show.reads = recorder.reads();
    show.warnings = recorder.warnings();
}

// Every object of every scene, loaded on its own; returns the warnings of this pass.
std::vector<Finding> runAnalysisPass(LoadedShow& show) {
    LoadRecorder recorder;
    recorder.atLine(openingLineOf(show.outline));
    ofxXmlSettings reader;
    reader.loadFile("config.xml");
    show.analysedScenes = std::make_unique<SceneList>();
    show.analysedScenes->load(reader, createAnalysedObject);
    recorder.finish();
    mergeReads(show.reads, recorder.reads());
    return recorder.warnings();
}

// Adds the warnings of the analysis pass that the production pass did not give (each given one counted once).
// Counted by line and message, so that tens of thousands of warnings take no longer than reading them.
void addUnreachedWarnings(std::vector<Finding>& warnings, const std::vector<Finding>& analysis) {
    std::map<std::pair<int, std::string_view>, size_t> given;
    for (const Finding& finding : warnings) ++given[{finding.line, finding.message}];
    std::vector<Finding> added;
    for (const Finding& finding : analysis) {
        auto same = given.find({finding.line, finding.message});
        if (same != given.end() && same->second > 0) --same->second;
        else added.push_back(finding);
    }
    warnings.insert(warnings.end(), std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
}

void linkAnalysedObjects(LoadedShow& show) {
    const auto& scenes = show.analysedScenes->scenes;
    for (size_t i = 0; i < show.outline.scenes.size() && i < scenes.size(); ++i) {
        // A start in bars and beats, or "after" the scene before, is the scene loader's to place.
        show.outline.scenes[i].startTime = scenes[i]->startTime;
        for (const auto& held : scenes[i]->objects) {
            const auto* analysed = dynamic_cast<const AnalysedObject*>(held.get());
            if (!analysed) continue;
            auto& objects = show.outline.scenes[i].objects;
            if (analysed->which < 0 || analysed->which >= static_cast<int>(objects.size())) continue;
            objects[static_cast<size_t>(analysed->which)].object = analysed->inner.get();
            objects[static_cast<size_t>(analysed->which)].loaded = analysed->loaded;
        }
    }
}

int musicLineOf(const ScriptOutline& outline) {
    return outline.miscLine != 0 ? outline.miscLine : outline.appSettingsLine;
}
}  // namespace

LoadedShow loadShow() {
    LoadedShow show;
    show.outline = readScriptOutline();
    ofBuffer font;
    show.fontFileRead = font.load(fontPath) && font.size() > 0;
    runProductionPass(show, musicLineOf(show.outline));
    // Objects of the analysis look up markers and measure text in the show as the production loaded it.
    const LiveShowContent loaded(show.content.get());
    addUnreachedWarnings(show.warnings, runAnalysisPass(show));
    linkAnalysedObjects(show);
    return show;
}
