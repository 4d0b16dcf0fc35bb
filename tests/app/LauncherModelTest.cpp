// The start-up dialog's reactions and layout, without a display.
#include <gtest/gtest.h>

#include <string>

#include "app/LauncherModel.h"

namespace {
// The centre of text line `i`, in dialog units.
struct Point {
    // The coordinates are fractional so that tests can aim inside a unit, close to an edge.
    double x, y;
};
Point centreOfLine(int i) {
    DialogRect r = launcherLayout::textLine(i);
    return {r.x + r.w / 2.0, r.y + r.h / 2.0};
}
}  // namespace

TEST(LauncherModel, StartsWithTheBoxMarkedAndNoStart) {
    LauncherModel model;
    EXPECT_TRUE(model.isOpen());
    EXPECT_TRUE(model.fullscreenMarked());
    EXPECT_FALSE(model.answers().start);

    // The box follows the caller's choice; a start the caller carried in is not kept.
    LauncherModel fromWindowed(LauncherChoice{true, false});
    EXPECT_FALSE(fromWindowed.fullscreenMarked());
    EXPECT_FALSE(fromWindowed.answers().start);
}

TEST(LauncherModel, TheCheckBoxTogglesEachTime) {
    LauncherModel model;
    // The box starts marked, so the first toggle gives false and every odd one after it does too.
    // Five steps show that it keeps alternating and does not stop after one round trip.
    const bool expected[] = {false, true, false, true, false};
    for (bool marked : expected) {
        model.toggleFullscreen();
        EXPECT_EQ(model.fullscreenMarked(), marked);
        EXPECT_TRUE(model.isOpen());
        EXPECT_FALSE(model.answers().start);
    }
}

TEST(LauncherModel, DemoOrDieClosesWithTheirAnswers) {
    struct Case {
        const char* name;
        // Number of times the box is toggled before the dialog is closed. An odd number leaves it
        // unmarked, an even number marked.
        int toggles;
        bool demo;
        LauncherChoice expected;
    };
    // Quitting clears only the start answer; the box's state is still reported. Hence "Escape at
    // once" expects {false, true}, not two falses.
    const Case cases[] = {
        {"Enter at once: full screen", 0, true, {true, true}},
        {"box unmarked, Demo: window", 1, true, {true, false}},
        {"box marked twice, Demo", 2, true, {true, true}},
        {"Escape at once", 0, false, {false, true}},
        {"box unmarked, Die", 1, false, {false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh model, because a closed one ignores further calls.
        LauncherModel model;
        for (int i = 0; i < c.toggles; ++i) model.toggleFullscreen();
        if (c.demo) model.start();
        else model.quit();
        EXPECT_FALSE(model.isOpen());
        EXPECT_EQ(model.answers().start, c.expected.start);
        EXPECT_EQ(model.answers().fullscreen, c.expected.fullscreen);
    }
}

TEST(LauncherModel, NothingChangesOnceClosed) {
    LauncherModel model;
    // After quitting, the answers are {false, true}. The two late calls would turn both around if
    // they were accepted, so each expectation below catches one of them.
    model.quit();
    model.start();
    model.toggleFullscreen();
    EXPECT_FALSE(model.answers().start);
    EXPECT_TRUE(model.answers().fullscreen);
}

TEST(LauncherModel, TheLinesAreTheEventTheDatesTheAddressesAndTheCredit) {
    const auto& lines = linkLines();
    EXPECT_EQ(lines[0].text, "Corvessa 2012");
    EXPECT_EQ(lines[1].text, LUMARET_EVENT_DATES);
    EXPECT_EQ(lines[2].text, LUMARET_EVENT_URL);
    EXPECT_EQ(lines[3].text, "");
    EXPECT_EQ(lines[4].text, "Lumaret by Vesmar");
    EXPECT_EQ(lines[5].text, LUMARET_GROUP_URL);
    // Plain lines share id 0 and the two links have ids of their own, so the id is non-zero
    // exactly where the line is a link.
    const int ids[] = {0, 0, 1, 0, 0, 2};
    const bool links[] = {false, false, true, false, false, true};
    // Both arrays have six entries and are indexed by the list's own size, so they must grow along
    // with linkLines().
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].id, ids[i]) << "line " << i;
        EXPECT_EQ(lines[i].isLink, links[i]) << "line " << i;
    }
}

TEST(LauncherModel, OnlyTheTwoAddressLinesShowTheHandAndOpenOnPress) {
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(::testing::Message() << "line " << i);
        LauncherModel model;
        model.toggleFullscreen();  // answers that a click must leave as they are
        Point p = centreOfLine(i);
        // These indices repeat the places of the two addresses in linkLines(); if the lines are
        // reordered, they must change too.
        const bool link = i == 2 || i == 5;
        EXPECT_EQ(model.cursorAt(p.x, p.y), link ? LauncherModel::Cursor::Hand : LauncherModel::Cursor::Arrow);
        auto opened = model.press(p.x, p.y);
        // This has to be an ASSERT: it ends the test before an empty optional could be
        // dereferenced below.
        ASSERT_EQ(opened.has_value(), link);
        if (link) {
            // What opens is the very text the line shows, so the visible address and the target
            // cannot differ.
            EXPECT_EQ(*opened, linkLines()[static_cast<size_t>(i)].text);
        }
        EXPECT_TRUE(model.isOpen());
        EXPECT_FALSE(model.answers().start);
        // The toggle above left the box unmarked, so a click that reset the model to its marked
        // start would show here.
        EXPECT_FALSE(model.answers().fullscreen);
    }
}

TEST(LauncherModel, ALinkLineEndsAtItsRightAndBottomEdges) {
    LauncherModel model;
    // Line 2 spans x 10..120 and y 25..35 (left and top inside, right and bottom outside).
    struct Case {
        double x, y;
        bool hand;
    };
    for (Case c : {Case{10, 25, true}, Case{119.9, 34.9, true}, Case{120, 30, false}, Case{60, 35, false},
                   Case{9.9, 30, false}, Case{60, 24.9, false}, Case{60, 55, true}, Case{60, 65, false},
                   Case{45, 80, false}, Case{30, 95, false}}) {
        // The cursor and the press are checked at the same point, because a hand must appear
        // exactly where a press opens something.
        EXPECT_EQ(model.cursorAt(c.x, c.y) == LauncherModel::Cursor::Hand, c.hand) << c.x << ", " << c.y;
        EXPECT_EQ(model.press(c.x, c.y).has_value(), c.hand) << c.x << ", " << c.y;
    }
}

TEST(LauncherLayout, ScaleFollowsTheFontAndWidensUntilEveryTextFits) {
    struct Case {
        const char* name;
        double charWidth, lineHeight, pixelsPerChar;
    };
    // pixelsPerChar: how wide the fake font draws each character of a text.
    for (Case c : {Case{"narrow font", 6, 13, 6}, Case{"wide font", 9, 18, 9}, Case{"wide address glyphs", 6, 13, 14}}) {
        SCOPED_TRACE(c.name);
        auto measure = [&](const std::string& text) { return text.size() * c.pixelsPerChar; };
        const double checkMark = 20;
        DialogScale scale = launcherScale(c.charWidth, c.lineHeight, checkMark, measure);
        // A dialog unit is a quarter of the character width and an eighth of the line height.
        // These are lower bounds, not equalities, since fitting the texts may only enlarge the
        // scale.
        EXPECT_GE(scale.x, c.charWidth / 4);
        EXPECT_GE(scale.y, c.lineHeight / 8);
        for (int i = 0; i < 6; ++i) {
            DialogRect box = scale.toPixels(launcherLayout::textLine(i));
            EXPECT_GE(box.w, measure(linkLines()[static_cast<size_t>(i)].text)) << "line " << i;
            EXPECT_GE(box.h, c.lineHeight) << "line " << i;
        }
        DialogRect box = scale.toPixels(launcherLayout::fullscreenBox);
        // The check mark takes its share of the box's width, so the text alone fitting is not
        // enough.
        EXPECT_GE(box.w, measure(launcherLayout::fullscreenText) + checkMark);
        EXPECT_GE(scale.toPixels(launcherLayout::startButton).w, measure(launcherLayout::startText));
        EXPECT_GE(scale.toPixels(launcherLayout::quitButton).w, measure(launcherLayout::quitText));
        // Nothing spills out of the dialog.
        DialogRect dialog = scale.toPixels({0, 0, launcherLayout::dialogWidth, launcherLayout::dialogHeight});
        DialogRect quit = scale.toPixels(launcherLayout::quitButton);
        EXPECT_LE(quit.x + quit.w, dialog.w);
        EXPECT_LE(quit.y + quit.h, dialog.h);
    }
}

TEST(LauncherLayout, AFontThatFitsKeepsTheDialogUnitsOfItsCharacterSize) {
    // 8 by 16 pixels per character: 2 pixels per unit both ways, if the texts fit at 2 pixels per character.
    DialogScale scale = launcherScale(8, 16, 10, [](const std::string& text) { return text.size() * 2.0; });
    EXPECT_DOUBLE_EQ(scale.x, 2.0);
    EXPECT_DOUBLE_EQ(scale.y, 2.0);
    DialogRect line = scale.toPixels(launcherLayout::textLine(3));
    EXPECT_EQ(line.x, 20);
    EXPECT_EQ(line.y, 70);
    EXPECT_EQ(line.w, 220);
    EXPECT_EQ(line.h, 20);
}

TEST(LauncherLayout, TheDialogIsCentredWithHalvesTruncated) {
    struct Case {
        DialogRect screen;
        int w, h, left, top;
    };
    // In the second case (1281 - 260) / 2 = 510.5 gives 510. The third adds the screen's own
    // origin: 100 + (800 - 301) / 2 = 349.5 gives 349. In the last the dialog is larger than the
    // screen: (200 - 261) / 2 = -30.5 gives -30, so halves go towards zero, where rounding down
    // would give -31.
    for (Case c : {Case{{0, 0, 1280, 1024}, 260, 220, 510, 402}, Case{{0, 0, 1281, 1025}, 260, 220, 510, 402},
                   Case{{100, 50, 800, 600}, 301, 201, 349, 249}, Case{{0, 0, 200, 100}, 261, 221, -30, -60}}) {
        // No case expects -1, so a result that was never written fails the test.
        int left = -1, top = -1;
        centredOrigin(c.screen, c.w, c.h, left, top);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(top, c.top);
    }
}
