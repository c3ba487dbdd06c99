// The two templates as data: the template order is the tab order of the
// window, and the ids, kinds and styles are what the window's code and the
// exchange rely on.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "res/resource.h"
#include "ui/templates.h"

namespace {

// Collects the ids in the order the controls stand in the template, leaving out those without
// kTabStop, so comparing the result checks both which controls are stops and their order.
std::vector<int> TabStopIds(const tmpl::Dialog& dialog)
{
    std::vector<int> ids;
    for (const tmpl::Control& control : dialog.controls) {
        if (control.nStyle & tmpl::kTabStop)
            ids.push_back(control.nId);
    }
    return ids;
}

TEST(MainTemplate, TabStopsFollowTheCycleOfTheWindow)
{
    const std::vector<int> expected = {IDOK,       IDC_YOU,       IDC_PC,  IDC_MEANING, IDC_SCORE, IDC_DECIDE,
                                       IDC_TRANSLATE, IDC_LOG, IDC_NEXT, IDC_HIGHSCORE};
    std::vector<int> withCancel = expected;
    // Cancel goes in right after IDOK, so the full order is IDOK, IDCANCEL, IDC_YOU and onward,
    // eleven stops.
    withCancel.insert(withCancel.begin() + 1, IDCANCEL);
    EXPECT_EQ(TabStopIds(tmpl::MainDialog()), withCancel);
}

TEST(MainTemplate, LabelsAndPicturesHaveNoIdAndNoTabStop)
{
    for (const tmpl::Control& control : tmpl::MainDialog().controls) {
        const bool decoration = control.kind == tmpl::Kind::Label || control.kind == tmpl::Kind::Picture;
        // The comparison works both ways: a label or picture with an id of its own fails, and so
        // does an edit box or button that carries IDC_STATIC.
        EXPECT_EQ(decoration, control.nId == IDC_STATIC) << control.x << "," << control.y;
        if (decoration) {
            EXPECT_FALSE(control.nStyle & tmpl::kTabStop) << control.x << "," << control.y;
        }
        // Only labels start a group in the main window.
        EXPECT_EQ(control.kind == tmpl::Kind::Label, (control.nStyle & tmpl::kGroup) != 0)
            << control.x << "," << control.y;
    }
}

struct BoxCase {
    int nId;
    unsigned nStyle;  // the edit styles that decide wrapping, scrolling and alignment
};

TEST(MainTemplate, EditBoxesHaveTheirLineAndAlignmentStyles)
{
    // Only these bits are compared, and exactly: a missing one fails, and so does an extra one,
    // such as kVScroll on IDC_MEANING. Styles outside the mask, like kTabStop, do not affect the
    // result.
    const unsigned kLook = tmpl::kMultiline | tmpl::kAutoHScroll | tmpl::kAutoVScroll | tmpl::kVScroll | tmpl::kCenter;
    const BoxCase cases[] = {
        {IDC_YOU, tmpl::kAutoHScroll},
        {IDC_PC, tmpl::kAutoHScroll},
        {IDC_MEANING, tmpl::kMultiline | tmpl::kAutoHScroll},  // no wrap, no bars
        {IDC_SCORE, tmpl::kAutoHScroll | tmpl::kCenter},
        {IDC_LOG, tmpl::kMultiline | tmpl::kAutoVScroll | tmpl::kVScroll},  // wraps
        {IDC_NEXT, tmpl::kAutoHScroll | tmpl::kCenter},
        {IDC_HIGHSCORE, tmpl::kAutoHScroll | tmpl::kCenter},
    };
    for (const BoxCase& c : cases) {
        const tmpl::Control* found = nullptr;
        for (const tmpl::Control& control : tmpl::MainDialog().controls) {
            if (control.nId == c.nId)
                found = &control;
        }
        // Must end the test here on a missing box, since the checks below read through found.
        ASSERT_NE(found, nullptr) << c.nId;
        EXPECT_EQ(found->kind, tmpl::Kind::Edit) << c.nId;
        EXPECT_EQ(found->nStyle & kLook, c.nStyle) << c.nId;
        EXPECT_TRUE(found->nStyle & tmpl::kBorder) << c.nId;
    }
}

TEST(MainTemplate, FootprintsAlternateBetweenTheTwoPictures)
{
    // Pairs are gathered in template order, so a picture that is added, dropped, moved in the list
    // or given another bitmap or y fails the comparison; x is not checked.
    std::vector<std::pair<int, int>> pictures;  // bitmap, y
    for (const tmpl::Control& control : tmpl::MainDialog().controls) {
        if (control.kind == tmpl::Kind::Picture)
            pictures.emplace_back(control.nBitmap, control.y);
    }
    const std::vector<std::pair<int, int>> expected = {
        {IDB_FOOT_LEFT, 61}, {IDB_FOOT_RIGHT, 78}, {IDB_FOOT_LEFT, 60}, {IDB_FOOT_RIGHT, 77}, {IDB_TITLE, 113}};
    EXPECT_EQ(pictures, expected);
}

TEST(MainTemplate, OnlyOkIsTheDefaultButton)
{
    for (const tmpl::Control& control : tmpl::MainDialog().controls) {
        // Holds in both directions: IDOK must be a push button with kDefault, and no other push
        // button may have it. The bit on a control of another kind counts as not default.
        EXPECT_EQ(control.nId == IDOK, (control.nStyle & tmpl::kDefault) != 0 && control.kind == tmpl::Kind::PushButton)
            << control.nId;
    }
}

TEST(AboutTemplate, OkIsTheOnlyTabStopAndTheFirstLineShowsAmpersands)
{
    const tmpl::Dialog& about = tmpl::AboutDialog();
    EXPECT_EQ(about.nId, IDD_ABOUTBOX);
    EXPECT_EQ(about.nPointSize, 9);
    EXPECT_EQ(TabStopIds(about), std::vector<int>{IDOK});
    ASSERT_FALSE(about.controls.empty());
    // Wrapped in std::string so that the characters are compared, not the pointers.
    EXPECT_EQ(std::string(about.controls[0].pszText), "Yorvex Version 1.0");
    EXPECT_TRUE(about.controls[0].nStyle & tmpl::kNoPrefix);
}

}  // namespace
