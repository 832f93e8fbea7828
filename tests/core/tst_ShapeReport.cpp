// The lines of quillmark-check --boxes: the part of each shape, its line,
// the language and its box, with at most one decimal.

#include "layout/ShapeReport.h"

#include "ExeBuilder.h"
#include "LayoutTextMap.h"
#include "layout/MenuLayout.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using qm::fixtures::MakeItem;

TEST(UnitsTextTest, HasAtMostOneDecimal)
{
    EXPECT_EQ(qm::UnitsText(199), "199");
    EXPECT_EQ(qm::UnitsText(282.6), "282.6");
    EXPECT_EQ(qm::UnitsText(74.39999), "74.4");
    EXPECT_EQ(qm::UnitsText(12.25), "12.3"); // half away from zero
    EXPECT_EQ(qm::UnitsText(-12.5), "-12.5");
    EXPECT_EQ(qm::UnitsText(-0.04), "0");
    EXPECT_EQ(qm::UnitsText(0), "0");
    EXPECT_EQ(qm::UnitsText(65564), "65564");
    EXPECT_EQ(qm::UnitsText(std::numeric_limits<double>::quiet_NaN()), "0");
}

TEST(ShapeReportLineTest, NamesEachPartOfAMenu)
{
    const qm::MenuScreenRecord record =
        qm::fixtures::MakeMenu("TOPTS", 0, 0,
                               {MakeItem("TPARA", 1, 0, 0, 0, 0, 0), MakeItem("TLONG", 4, 0, 0, 320, 200, 3),
                                MakeItem("TSUB", 10, 0, 0, 160, 260, 1), MakeItem("TMUSIC", 13, 0, 0, 160, 300, 1)});
    const qm::LayoutTexts texts = qm::fixtures::LayoutTextMap({{"TOPTS", "Options"},
                                                               {"TPARA", "Choose."},
                                                               {"TLONG", "WWWWWWWWWW WWWWWWWWWW WWWWWWWWWW WWWWWWWWWW"},
                                                               {"TSUB", "Subtitles"},
                                                               {"TMUSIC", "Music"},
                                                               {"FEM_ON", "On"},
                                                               {"FEM_OFF", "Off"}});
    std::vector<std::string> lines;
    for (const qm::DrawnShape& shape : qm::LayOutMenu(27, record, texts).shapes) {
        const std::string line = qm::ShapeReportLine(27, shape, "american.gxt");
        if (!line.empty())
            lines.push_back(line);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "menu 27 title TOPTS line 1 (american.gxt): left 505 top 10 width 125 height 40",
                         "menu 27 label TPARA line 1 (american.gxt): left 100 top 97 width 67.2 height 24",
                         "menu 27 item 2 TLONG line 1 (american.gxt): left 0 top 200 width 640 height 20",
                         "menu 27 item 2 TLONG line 2 (american.gxt): left 224 top 218 width 192 height 20",
                         "menu 27 item 3 TSUB line 1 (american.gxt): left 160 top 260 width 96 height 20",
                         "menu 27 value 3 line 1 (american.gxt): left 569.4 top 260 width 30.6 height 20",
                         "menu 27 item 4 TMUSIC line 1 (american.gxt): left 160 top 300 width 57 height 20",
                         "menu 27 slider 4 (american.gxt): left 500 top 70 width 100 height 25",
                     }));
}

TEST(ShapeReportLineTest, MenuNumbersHaveTwoDigits)
{
    qm::DrawnShape shape;
    shape.part = qm::ShapePart::Item;
    shape.slot = 11;
    shape.line = 3;
    shape.key = qm::TextKey::FromName("ABCDEFGH");
    shape.box = qm::LayoutBox{-20.25, 400.04, 0.06, 20};
    EXPECT_EQ(qm::ShapeReportLine(5, shape, "german.gxt"),
              "menu 05 item 12 ABCDEFGH line 3 (german.gxt): left -20.3 top 400 width 0.1 height 20");
    shape.part = qm::ShapePart::Logo;
    EXPECT_EQ(qm::ShapeReportLine(5, shape, "german.gxt"), "");
}

} // namespace
