/*
 * Checks both outcomes of createObject: a known keyword gives a new object of exactly the matching
 * class with the base defaults intact, and near misses give null.
 */
#include <gtest/gtest.h>

#include <memory>
#include <typeindex>
#include <typeinfo>

#include "map/Image.h"
#include "map/Launch.h"
#include "map/ScalingImage.h"
#include "map/VesmarLogo.h"
#include "show/ObjectFactory.h"
#include "timeline/Camera.h"
#include "timeline/Fade.h"
#include "timeline/Shake.h"
#include "type/Text.h"

namespace {

TEST(CreateObject, EachKeywordMakesItsClass) {
    const struct {
        const char* type;
        // A std::type_info cannot be copied, so the table holds the copyable std::type_index made
        // from it.
        std::type_index expected;
    } cases[] = {
        {"vesmarLogo", typeid(VesmarLogo)}, {"camera", typeid(Camera)}, {"fade", typeid(Fade)},
        {"image", typeid(Image)},           {"launch", typeid(Launch)}, {"scalingImage", typeid(ScalingImage)},
        {"shake", typeid(Shake)},           {"text", typeid(Text)},
    };
    for (const auto& c : cases) {
        std::unique_ptr<Object> object = createObject(c.type);
        // Fatal, because the lines below dereference the pointer; a null ends the test and later
        // rows go unchecked.
        ASSERT_NE(object, nullptr) << c.type;
        const Object& made = *object;  // typeid of a plain reference: nothing evaluated inside it
        // Compares the exact dynamic class, so a subclass of the expected one fails too; this
        // relies on Object being polymorphic.
        EXPECT_EQ(std::type_index(typeid(made)), c.expected) << c.type;
        // New objects carry the constructor defaults of the base.
        EXPECT_EQ(object->name, "not set") << c.type;
        EXPECT_EQ(object->startTime, 0) << c.type;
        EXPECT_EQ(object->endTime, 999) << c.type;
    }
}

TEST(CreateObject, MatchesWholeTextExactlyWithLetterCase) {
    for (const char* type : {"Camera", "CAMERA", "camera ", " camera", "cam", "cameras", "scalingimage", "ScalingImage",
                             "vesmarlogo", "VesmarLogo", "Text", "", "none", "image\t", "fade\n"}) {
        // The quotes make stray spaces and the empty text visible in a failure message.
        EXPECT_EQ(createObject(type), nullptr) << "'" << type << "'";
    }
}

}  // namespace
