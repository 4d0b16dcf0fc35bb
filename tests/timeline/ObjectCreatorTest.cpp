/*
 * Turns the object tags of a small XML scene into objects and checks which tags yield one, which
 * are skipped with a log line and which stop the loading. The tests hand a script to loadObjects,
 * which enters the scene and passes tag after tag to loadSceneObject with the test factory.
 * Objects then hold the results in document order, while LogCapture or the recorder's counter
 * shows the side effects.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/TestSupport.h"
#include "timeline/ObjectCreator.h"
#include "timeline/RecordingObjects.h"
#include "toolkit/xml/ofxXmlSettings.h"

namespace {

// Loads every object tag of the first scene of `xml` into `objects`, as the scene loader does.
bool loadObjects(const std::string& xml, std::vector<std::unique_ptr<Object>>& objects, std::vector<DrawCall>& calls) {
    ofxXmlSettings reader;
    // EXPECT rather than ASSERT, because a GoogleTest ASSERT returns without a value and compiles
    // only in void functions.
    EXPECT_TRUE(reader.loadFromString(xml));
    EXPECT_TRUE(reader.pushTag("scene"));
    for (int j = 0; j < reader.getNumTags("object"); ++j) {
        // The first failure ends the loop: with recorder, failing, recorder it returns at j = 1
        // and index 2 is never asked for.
        if (!loadSceneObject(reader, j, objects, testObjectCreator(calls))) return false;
    }
    return true;
}

TEST(LoadSceneObject, UnknownTypesAreSkippedWithAWarningAndLoadingGoesOn) {
    LogCapture log;
    std::vector<std::unique_ptr<Object>> objects;
    std::vector<DrawCall> calls;
    EXPECT_TRUE(loadObjects(R"(<scene>
        <object type="Camera" name="a"/>
        <object type="shake" name="b"/>
        <object name="c"/>
        <object type="TEXT" name="d"/>
        <object type="fade" name="e"/>
        <object type="%s%n 100%" name="f"/>
        <object type="camera " name="g"/>
    </scene>)",
                            objects, calls));
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0]->name, "b");
    EXPECT_EQ(objects[1]->name, "e");
    // Types match exactly, by case and by trailing space, and a missing type is reported as
    // 'none'. The percent signs must come out as written, so the type may not serve as a format
    // string.
    const std::vector<std::string> expected = {
        "OF: OF_LOG_WARNING: Unknown scene object 'Camera', ignoring",
        "OF: OF_LOG_WARNING: Unknown scene object 'none', ignoring",
        "OF: OF_LOG_WARNING: Unknown scene object 'TEXT', ignoring",
        "OF: OF_LOG_WARNING: Unknown scene object '%s%n 100%', ignoring",
        "OF: OF_LOG_WARNING: Unknown scene object 'camera ', ignoring",
    };
    EXPECT_EQ(log.lines(), expected);
}

TEST(LoadSceneObject, KnownTypesLoadSilentlyAndSameNamesAreAllowed) {
    LogCapture log;
    std::vector<std::unique_ptr<Object>> objects;
    std::vector<DrawCall> calls;
    EXPECT_TRUE(loadObjects(R"(<scene>
        <object type="camera" name="twin" startTime="1"/>
        <object type="camera" name="twin" startTime="2"/>
    </scene>)",
                            objects, calls));
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0]->startTime, 1);
    EXPECT_EQ(objects[1]->startTime, 2);
    EXPECT_TRUE(log.lines().empty());
}

TEST(LoadSceneObject, AFailedLoadDestroysTheObjectAndAddsNothing) {
    std::vector<std::unique_ptr<Object>> objects;
    std::vector<DrawCall> calls;
    // The counter is static and shared by the whole process, so only the difference from this
    // value means something.
    const int aliveBefore = RecordingObject::alive;
    EXPECT_FALSE(loadObjects(R"(<scene>
        <object type="recorder" name="kept"/>
        <object type="failing" name="broken"/>
        <object type="recorder" name="never read"/>
    </scene>)",
                             objects, calls));
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0]->name, "kept");
    // Only recorders are counted: the one left over is "kept".
    EXPECT_EQ(RecordingObject::alive, aliveBefore + 1);
}

}  // namespace
